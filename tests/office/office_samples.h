// What the office's tests share: a real package of each award type (made once
// per test program), the damaged packages a clerk meets, and running qelm.
#pragma once

#include "office/package_verifier.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace qelm::office::testing {

// The package of a complete nomination of the award type; the first call for
// each type makes it (about a second).
const QByteArray& Sample(const QString& award);

const QStringList& AwardTypes();

struct Damaged {
  const char* what;
  QByteArray package;
  const char* reason;  // what the refusal's line says
};
// Packages that read but must not be accepted: the four a new user met
// (stored entries, a lone surrogate, a document of five bytes, an FMJ data
// file packed with an HZJ nomination) and their near relatives.
std::vector<Damaged> DamagedPackages();

// The worker the import starts: the qelm built with the tests.
VerifierCommand Verifier();

struct CommandRun {
  int exitCode = -1;
  QString out;
  QString err;
};
CommandRun Qelm(const QStringList& args);

void WriteFile(const QString& path, const QByteArray& bytes);

}  // namespace qelm::office::testing
