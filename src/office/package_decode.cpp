/*
 * Reads a package file, writes its two files into a folder and then verifies them, turning every
 * failure into a verdict and a one-line message rather than an exception. The package is read and
 * unzipped before the folder is touched, so an unreadable package writes nothing. Only after both
 * files are written does the data and document check run, against the SHA-256 of the whole package
 * file.
 */
#include "office/package_decode.h"

#include "office/package_verification.h"
#include "submit/submission_zip.h"
#include "word/automation_error.h"
#include "word/docx/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qelm::office {

namespace {

// Writes one file of the package into the folder; a link standing at its name
// is replaced, never followed (the atomic writer renames over it).
void WriteInto(const QDir& dir, const char* name, const QByteArray& bytes) {
  word::docx::WriteFileAtomically(dir.filePath(QLatin1String(name)), bytes);
}

// A refusal's kind picks both the verdict and its word. An Unreadable refusal of /in/a.kvxd with
// reason R gives Unreadable and "/in/a.kvxd: unreadable: R".
DecodeResult Refused(const QString& packagePath, const PackageRefused& e) {
  const bool unreadable = e.kind == PackageRefused::Kind::Unreadable;
  return {
      unreadable ? PackageVerdict::Unreadable : PackageVerdict::Invalid,
      QStringLiteral("%1: %2: %3")
          .arg(packagePath, unreadable ? QStringLiteral("unreadable") : QStringLiteral("invalid"),
               e.reason)};
}

}  // namespace

DecodeResult DecodePackageInto(const QString& packagePath, const QString& dir,
                               const PackageSettings& settings) {
  QByteArray package;
  SubmissionFiles files;
  try {
    package = ReadPackageBytes(packagePath);
    files = ReadPackageFiles(package, settings);
  } catch (const PackageRefused& e) {
    return Refused(packagePath, e);
  }
  const QDir out(dir);
  // mkpath(".") creates the folder and any missing parents, and succeeds when it exists already; a
  // failure counts as Unreadable, not Invalid.
  if (!out.mkpath(QStringLiteral(".")))
    return {PackageVerdict::Unreadable,
            QStringLiteral("%1: cannot create the folder %2").arg(packagePath, dir)};
  try {
    WriteInto(out, kSubmitJsonName, files.json);
    WriteInto(out, kSubmitDocName, files.doc);
  } catch (const word::AutomationError& e) {
    return {PackageVerdict::Unreadable, QStringLiteral("%1: %2").arg(packagePath, e.message())};
  }
  try {
    // The files are moved in only here, after being written, since the writes above still read
    // them.
    const VerifiedPackage verified = VerifyPackageFiles(std::move(files), PackageSha256(package));
    return {PackageVerdict::Valid,
            QStringLiteral("%1: valid: %2 nomination of %3, %4 parts with data, submit.json and "
                           "submit.doc in %5")
                .arg(packagePath, verified.awardCode)
                .arg(verified.awardYear)
                .arg(verified.parts)
                .arg(QDir::toNativeSeparators(out.absolutePath()))};
  } catch (const PackageRefused& e) {
    return Refused(packagePath, e);
  }
}

}  // namespace qelm::office
