// `qelm decode PACKAGE DIR`: one package verified as the import verifies it,
// its two files written into a folder of the reader's choosing.
#pragma once

#include "submit/package_settings.h"

#include <QString>

namespace qelm::office {

// What a package turned out to be; the values are the exit codes of `qelm decode`.
enum class PackageVerdict { Valid = 0, Invalid = 1, Unreadable = 3 };

struct DecodeResult {
  PackageVerdict verdict = PackageVerdict::Unreadable;
  QString line;  // the one-line verdict, naming the package file
};

// Reads the package file; when its zip is sound, writes submit.json and
// submit.doc into dir (created when missing; nothing is written anywhere else,
// and nothing at all for an unreadable package), then verifies the two files.
DecodeResult DecodePackageInto(const QString& packagePath, const QString& dir,
                               const PackageSettings& settings);

}  // namespace qelm::office
