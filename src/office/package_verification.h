// The award office's verification of a submission package, shared by
// `qelm decode` and `qelm office import`: the package's header and transform,
// the zip with exactly its two entries, in order, compressed with Deflate
// (submit/submission_zip.h); submit.json as strict JSON of a known award type
// with every part present (submit/submission_data_check.h); and submit.doc as
// that award type's nomination, protected as submitted, whose parts, read back
// and checked by the nominator's own check, give exactly the data of
// submit.json (submitted_document_check.h).
#pragma once

#include "submit/package_settings.h"
#include "submit/submission_zip.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonObject>
#include <QString>

#include <stdexcept>

namespace qelm::office {

// Larger files are not read as packages.
inline constexpr qint64 kMaxPackageSize = qint64(512) << 20;

// Why a package is refused. Unreadable: no submission package can be read
// from the file (header, transform, zip, entries). Invalid: the package reads,
// but its data or document are not a sound submitted nomination.
class PackageRefused : public std::runtime_error {
 public:
  enum class Kind { Unreadable, Invalid };
  PackageRefused(Kind kind, const QString& reason);
  Kind kind;
  QString reason;  // one line, naming the file inside the package where there is one
};

struct VerifiedPackage {
  QString sha256;  // of the package file, lowercase hexadecimal
  QString awardCode;
  int awardYear = 0;  // as the nomination records it
  QByteArray json;    // submit.json as submitted
  QByteArray doc;     // submit.doc as submitted
  QJsonObject root;   // the parts of submit.json
  int parts = 0;      // parts with data
};

// The two files of a package, read and checked as a zip. Raises
// PackageRefused (Unreadable).
SubmissionFiles ReadPackageFiles(QByteArrayView package, const PackageSettings& settings);

// Judges the two files of a package whose SHA-256 is sha256. Raises
// PackageRefused (Invalid).
VerifiedPackage VerifyPackageFiles(SubmissionFiles files, const QString& sha256);

// The parts of a submit.json that passed the check (its "root" object).
QJsonObject DataRoot(const QByteArray& json);

// The SHA-256 of a package, lowercase hexadecimal: the package's identity.
QString PackageSha256(QByteArrayView package);

// Verifies the bytes of a package file: the three above. Raises PackageRefused.
VerifiedPackage VerifyPackage(QByteArrayView package, const PackageSettings& settings);

// The bytes of a package file (at most maxSize). Raises PackageRefused
// (Unreadable) when it cannot be read or is larger.
QByteArray ReadPackageBytes(const QString& path, qint64 maxSize = kMaxPackageSize);

}  // namespace qelm::office
