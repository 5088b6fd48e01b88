#include "submit/submission_package.h"

#include "files/atomic_file.h"
#include "submit/package_transform.h"
#include "submit/submission_data_check.h"
#include "word/automation_error.h"
#include "word/docx/package.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qelm {

namespace {

DecodeResult Unreadable(const QString& why) {
  return {PackageVerdict::Unreadable, QStringLiteral("unreadable: ") + why};
}

// Writes one file of the package into the folder; a link standing at its name
// is replaced, never followed.
bool WriteInto(const QDir& dir, const char* name, const QByteArray& bytes, QString& error) {
  const QString path = dir.filePath(QLatin1String(name));
  if (QFileInfo(path).isSymLink() && !QFile::remove(path)) {
    error = QStringLiteral("cannot replace the link %1").arg(path);
    return false;
  }
  try {
    files::WriteFileAtomically(path, bytes);
  } catch (const files::FileWriteError& e) {
    error = e.message();
    return false;
  }
  return true;
}

}  // namespace

SubmissionFiles ReadSubmissionPackage(QByteArrayView package, const PackageSettings& settings,
                                      const SubmissionZipLimits& limits) {
  return ReadSubmissionZip(DecodePackage(package, settings), limits);
}

DecodeResult DecodeSubmissionPackage(const QString& packagePath, const QString& dir,
                                     const PackageSettings& settings, qint64 maxPackageSize) {
  QFile file(packagePath);
  if (!file.open(QIODevice::ReadOnly))
    return Unreadable(QStringLiteral("cannot open %1: %2").arg(packagePath, file.errorString()));
  if (file.size() > maxPackageSize)
    return Unreadable(QStringLiteral("%1 is too large for a submission package (%2 bytes)")
                          .arg(packagePath)
                          .arg(file.size()));
  const QByteArray package = file.readAll();
  SubmissionFiles files;
  try {
    files = ReadSubmissionPackage(package, settings);
  } catch (const std::exception& e) {
    return Unreadable(QString::fromUtf8(e.what()));
  }
  // The document passes the checks every nomination meets when it is opened.
  try {
    word::docx::Package::FromBytes(files.doc, QLatin1String(kSubmitDocName));
  } catch (const word::AutomationError& e) {
    return Unreadable(e.message());
  }

  const QDir out(dir);
  if (!out.mkpath(QStringLiteral(".")))
    return Unreadable(QStringLiteral("cannot create the folder %1").arg(dir));
  QString error;
  if (!WriteInto(out, kSubmitJsonName, files.json, error) ||
      !WriteInto(out, kSubmitDocName, files.doc, error))
    return Unreadable(error);

  const SubmissionDataVerdict data = CheckSubmissionData(files.json);
  if (!data.valid)
    return {PackageVerdict::Invalid,
            QStringLiteral("invalid: %1%2")
                .arg(data.awardCode.isEmpty() ? QString()
                                              : data.awardCode + QStringLiteral(" nomination, "),
                     data.problem)};
  return {
      PackageVerdict::Valid,
      QStringLiteral("valid: %1 nomination, %2 parts with data, submit.json and submit.doc in %3")
          .arg(data.awardCode)
          .arg(data.parts)
          .arg(QDir::toNativeSeparators(out.absolutePath()))};
}

}  // namespace qelm
