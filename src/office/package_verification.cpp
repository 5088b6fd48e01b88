/*
 * Turns a package file into a VerifiedPackage or a PackageRefused, step by step. ReadPackageBytes
 * reads the file under a size limit. ReadPackageFiles unzips it, mapping format and zip errors to
 * Unreadable. VerifyPackageFiles checks the data and then the document, with Invalid for failures.
 * PackageSha256 hashes the raw bytes as the package's identity. VerifyPackage chains the last
 * three, and callers may also call them one by one, so they can hash before verifying.
 */
#include "office/package_verification.h"

#include "office/submitted_document_check.h"
#include "submit/package_transform.h"
#include "submit/submission_data_check.h"
#include "submit/submission_package.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>

namespace qelm::office {

// The reason is kept as a QString beside what(), so callers need not convert it back.
PackageRefused::PackageRefused(Kind kind, const QString& reason)
    : std::runtime_error(reason.toStdString()), kind(kind), reason(reason) {}

SubmissionFiles ReadPackageFiles(QByteArrayView package, const PackageSettings& settings) {
  try {
    return ReadSubmissionPackage(package, settings);
  } catch (const PackageFormatError& e) {
    throw PackageRefused(PackageRefused::Kind::Unreadable, QString::fromUtf8(e.what()));
  } catch (const SubmissionZipError& e) {
    throw PackageRefused(PackageRefused::Kind::Unreadable, QString::fromUtf8(e.what()));
  }
}

VerifiedPackage VerifyPackageFiles(SubmissionFiles files, const QString& sha256) {
  const SubmissionDataVerdict data = CheckSubmissionData(files.json);
  // When the award type is known it leads the reason, as in "FMJ nomination, " followed by the
  // problem.
  if (!data.valid)
    throw PackageRefused(PackageRefused::Kind::Invalid,
                         data.awardCode.isEmpty()
                             ? data.problem
                             : data.awardCode + QStringLiteral(" nomination, ") + data.problem);
  VerifiedPackage verified;
  verified.sha256 = sha256;
  verified.root = DataRoot(files.json);
  verified.awardCode = data.awardCode;
  verified.parts = data.parts;
  // The document is checked against the parsed root, so root must be set first; the award year
  // comes from the document, not from submit.json.
  verified.awardYear = CheckSubmittedDocument(files.doc, data.awardCode, verified.root);
  // Both byte arrays are moved only after the checks above have read them.
  verified.json = std::move(files.json);
  verified.doc = std::move(files.doc);
  return verified;
}

QJsonObject DataRoot(const QByteArray& json) {
  // A leading UTF-8 byte-order mark is dropped; text that is not a JSON object, or has no "root"
  // object, yields an empty object.
  const QByteArray text = json.startsWith("\xEF\xBB\xBF") ? json.mid(3) : json;
  return QJsonDocument::fromJson(text).object().value(u"root").toObject();
}

QString PackageSha256(QByteArrayView package) {
  return QString::fromLatin1(QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex());
}

VerifiedPackage VerifyPackage(QByteArrayView package, const PackageSettings& settings) {
  return VerifyPackageFiles(ReadPackageFiles(package, settings), PackageSha256(package));
}

QByteArray ReadPackageBytes(const QString& path, qint64 maxSize) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw PackageRefused(PackageRefused::Kind::Unreadable,
                         QStringLiteral("cannot open the file: %1").arg(file.errorString()));
  // The size is checked before readAll, so a file over the limit (by default 512 << 20 = 536870912
  // bytes) is never loaded.
  if (file.size() > maxSize)
    throw PackageRefused(
        PackageRefused::Kind::Unreadable,
        QStringLiteral("too large for a submission package (%1 bytes)").arg(file.size()));
  QByteArray bytes = file.readAll();
  // readAll gives no failure by itself, so the device's error is checked after it.
  if (file.error() != QFileDevice::NoError)
    throw PackageRefused(PackageRefused::Kind::Unreadable,
                         QStringLiteral("cannot read the file: %1").arg(file.errorString()));
  return bytes;
}

}  // namespace qelm::office
