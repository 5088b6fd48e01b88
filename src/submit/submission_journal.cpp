/*
 * Keeps a small journal next to the nomination and uses it to finish or undo a submission that
 * stopped half-way. Write stores the package path, the zip path and the zip's hash as compact
 * JSON, and Read accepts the journal only when all three keys are there. RecoverSubmission decodes
 * the package at the recorded path and compares its zip's SHA-256 with the recorded hash. A match
 * lets the staged copy replace the nomination; otherwise the staged copy is removed. Then the
 * leftover files go, and the journal goes last.
 */
#include "submit/submission_journal.h"

#include "files/atomic_file.h"
#include "host/diagnostics_log.h"
#include "host/host_context.h"
#include "profile/json/json_reader.h"
#include "profile/json/json_writer.h"
#include "submit/package_transform.h"
#include "submit/submission_workflow.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace qelm {

namespace {

// Gives a hidden sibling in the document's absolute folder. For example, "/d/a.docx" with ".x"
// gives "/d/.a.docx.x".
QString Beside(const QString& document, const QString& suffix) {
  const QFileInfo info(document);
  return QDir(info.absolutePath()).filePath(u'.' + info.fileName() + suffix);
}

// True when the file at `package` is a package of the zip with that hash.
bool PackageHolds(const QString& package, const QByteArray& zipSha256) {
  QFile file(package);
  // An empty hash means the journal was written before the zip was hashed, so nothing can match
  // it. That case, like an unopenable package, counts as not written.
  if (zipSha256.isEmpty() || !file.open(QIODevice::ReadOnly)) return false;
  try {
    // The zip is compared as lowercase-free hex with the recorded hex hash, which comes from the
    // same toHex form.
    const QByteArray zip = DecodePackage(file.readAll(), PackageSettings::FromEnvironment());
    return QCryptographicHash::hash(zip, QCryptographicHash::Sha256).toHex() == zipSha256;
  } catch (const PackageFormatError&) {
    return false;  // cut short, or not a package at all
  }
}

// A missing path, or one that is not a file, is skipped. Only a file that exists and cannot be
// removed raises, which stops recovery before the journal is removed.
void Remove(const QString& path) {
  if (QFileInfo(path).isFile() && !QFile::remove(path))
    throw std::runtime_error(QStringLiteral("cannot remove %1").arg(path).toStdString());
}

}  // namespace

QString SubmissionJournal::PathFor(const QString& document) {
  return Beside(document, QStringLiteral(".qelm-submission"));
}

QString SubmissionJournal::StagedPathFor(const QString& document) {
  return Beside(document, QStringLiteral(".qelm-submitting"));
}

void SubmissionJournal::Write(const QString& document) const {
  json::Value v = json::Value::MakeObject();
  v.set(QStringLiteral("package"), package);
  v.set(QStringLiteral("zip"), zip);
  v.set(QStringLiteral("zipSha256"), QString::fromLatin1(zipSha256));
  files::WriteFileAtomically(PathFor(document), json::WriteCompact(v).toUtf8());
}

std::optional<SubmissionJournal> SubmissionJournal::Read(const QString& document) {
  QFile file(PathFor(document));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  try {
    // Only the first 65536 bytes of the journal are read.
    const json::Value v = json::Parse(QString::fromUtf8(file.read(1 << 16)));
    const json::Value* package = v.find(u"package");
    const json::Value* zip = v.find(u"zip");
    const json::Value* hash = v.find(u"zipSha256");
    // If any key is missing, the journal counts as absent. A recovery then removes the staged copy
    // rather than trusting it.
    if (!package || !zip || !hash) return std::nullopt;
    return SubmissionJournal{package->toString(), zip->toString(), hash->toString().toLatin1()};
  } catch (const json::ParseError&) {
    return std::nullopt;  // written atomically: only a foreign file is unreadable
  }
}

// Either file alone is enough: the journal without a staged copy, or the staged copy without a
// journal.
bool InterruptedSubmission() {
  const QString document = Ctx().DocumentPath();
  return QFileInfo::exists(SubmissionJournal::PathFor(document)) ||
         QFileInfo::exists(SubmissionJournal::StagedPathFor(document));
}

SubmissionRecovery RecoverSubmission() {
  const QString document = Ctx().DocumentPath();
  const QString journalPath = SubmissionJournal::PathFor(document);
  const QString staged = SubmissionJournal::StagedPathFor(document);
  const std::optional<SubmissionJournal> journal = SubmissionJournal::Read(document);
  // The journal is read and the interruption decided before any temporary copies are removed, so
  // that removal cannot change either answer.
  const bool interrupted = InterruptedSubmission();
  // The temporary copies of the staged nomination's saves, of the journal and
  // of the data file (a check killed while writing it).
  files::RemoveStaleSaveCopies(staged);
  files::RemoveStaleSaveCopies(journalPath);
  files::RemoveStaleSaveCopies(SubmissionPaths::ForHost(QString()).dataFile);
  if (!interrupted) return SubmissionRecovery::Nothing;

  // The staged copy replaces the nomination only when the package holds the recorded zip and the
  // staged copy still exists. In every other case the nomination stays as it was.
  const bool written = journal && PackageHolds(journal->package, journal->zipSha256);
  if (written && QFileInfo::exists(staged))
    files::ReplaceFile(staged, document);
  else
    Remove(staged);
  Remove(Beside(staged, QStringLiteral(".qelm-lock")));  // the staged copy's, left by a kill
  if (journal) {
    // The paths are rebuilt from the recorded package's folder, so the files of the interrupted
    // run are found whatever desktop is passed now.
    const SubmissionPaths paths =
        SubmissionPaths::ForHost(QFileInfo(journal->package).absolutePath());
    for (const QString& path :
         {paths.dataFile, paths.submitJson, paths.submitDoc, journal->zip, journal->package}) {
      files::RemoveStaleSaveCopies(path);
      // The package itself is never removed, only its temporary copies. A package that is present
      // stays on the desktop.
      if (path != journal->package) Remove(path);
    }
    QDir().rmdir(paths.submitFolder);  // only when empty: anything else in it stays
  }
  // The journal is removed last. If any earlier step raises, the journal stays and the next run
  // repeats the recovery.
  Remove(journalPath);
  WriteLog(lcSubmit(),
           QStringLiteral("an interrupted submission of %1 was %2")
               .arg(document, written ? QStringLiteral("finished") : QStringLiteral("undone")));
  return written ? SubmissionRecovery::Finished : SubmissionRecovery::RolledBack;
}

}  // namespace qelm
