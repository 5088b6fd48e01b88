#include "submit/submission_workflow.h"

#include "document/protected_nomination.h"
#include "document/recommendation_operations.h"
#include "files/atomic_file.h"
#include "host/diagnostics_log.h"
#include "host/host_context.h"
#include "host/ui_service.h"
#include "submit/kvx_part.h"
#include "submit/nomination_protection.h"
#include "submit/submission_journal.h"
#include "submit/submission_zip.h"
#include "word/write_lock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace qelm {

namespace {

const QString kManagerClass = QStringLiteral("uKVXPart.TKVXPartManager");

void LogFailure(const QString& otherInfo, const QString& error) {
  WriteLog(lcSubmit(), QStringLiteral("pas:%1,function:%2,otherInfo:%3,ErrMsg:%4")
                           .arg(QStringLiteral("strPasFileName"), QStringLiteral("callMain"),
                                otherInfo, error));
}

// Removes a file when it is there; false when it stays.
bool RemoveFile(const QString& path) { return !QFile::exists(path) || QFile::remove(path); }

// Copies through the atomic writer, replacing the target. Raises.
void CopyReplacing(const QString& from, const QString& to) {
  QFile in(from);
  if (!in.open(QIODevice::ReadOnly))
    throw std::runtime_error(
        QStringLiteral("cannot read %1: %2").arg(from, in.errorString()).toStdString());
  const QByteArray bytes = in.readAll();
  if (in.error() != QFileDevice::NoError)
    throw std::runtime_error(
        QStringLiteral("cannot read %1: %2").arg(from, in.errorString()).toStdString());
  files::WriteFileAtomically(to, bytes);
}

bool NominationIsSubmitted() {
  const HostContext& ctx = Ctx();
  auto doc = CreateRecommendation(ctx.AwardCode, ctx.DocumentPath(), ctx.ProfileInfoStr, 0);
  if (!doc->FResult) return false;
  const bool refused = RefusedAsProtected(*doc);
  doc->Release();
  return refused;
}

// While it lives, the host's nomination is the staged copy beside it: the
// protection and the submitted state go there, not into the nomination.
class StagedNomination {
 public:
  explicit StagedNomination(const QString& staged) : saved_(Ctx().WordFileName) {
    Ctx().WordFileName = QFileInfo(staged).fileName();
  }
  ~StagedNomination() { Ctx().WordFileName = saved_; }

 private:
  QString saved_;
};

// Steps 7 and 8 on the staged copy: the copies for the package, the data file
// removed, the staged nomination put into its read-only submitted state.
void PrepareSubmission(TKVXPartManager& manager, const SubmissionPaths& paths,
                       const QString& staged) {
  if (!QDir().mkpath(paths.submitFolder))
    throw std::runtime_error(
        QStringLiteral("cannot create the folder %1").arg(paths.submitFolder).toStdString());
  CopyReplacing(staged, paths.submitDoc);
  CopyReplacing(paths.dataFile, paths.submitJson);
  if (!RemoveFile(paths.dataFile))
    throw std::runtime_error(QStringLiteral("cannot remove %1").arg(paths.dataFile).toStdString());
  const StagedNomination onStaged(staged);
  manager.SetLocalWordFile();
}

// Steps 14 and 15: the zip and the copies go, and the submit folder when it is
// then empty (anything else in it stays, and so does the folder). False when
// a copy or the empty folder stays.
bool CleanUp(const SubmissionPaths& paths) {
  if (!RemoveFile(paths.zip))
    LogFailure(QStringLiteral("remove ") + paths.zip, QStringLiteral("failed"));
  bool clean = RemoveFile(paths.submitJson) && RemoveFile(paths.submitDoc);
  const QDir folder(paths.submitFolder);
  if (clean && folder.exists() &&
      folder.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
    clean = QDir().rmdir(paths.submitFolder);
  if (!clean) LogFailure(QStringLiteral("clean ") + paths.submitFolder, QStringLiteral("failed"));
  return clean;
}

QByteArray Sha256Of(const QString& path) {
  QFile file(path);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
    throw std::runtime_error(QStringLiteral("cannot read %1").arg(path).toStdString());
  return hash.result().toHex();
}

}  // namespace

void SubmissionFrontEnd::RunPackaging(const std::function<void(const PackageProgress&)>& work) {
  work({});
}

QString PackageFileName() { return QStringLiteral("推荐书提交.kvxd"); }

SubmissionPaths SubmissionPaths::ForHost(const QString& desktop) {
  const HostContext& ctx = Ctx();
  const QDir d(desktop);
  SubmissionPaths p;
  p.dataFile = ctx.WorkPath + ctx.AwardCode + QStringLiteral(".json");
  p.submitFolder = ctx.WorkPath + QStringLiteral("submit");
  p.submitDoc = p.submitFolder + QStringLiteral("/submit.doc");
  p.submitJson = p.submitFolder + QStringLiteral("/submit.json");
  p.zip = d.filePath(QStringLiteral("推荐书提交.zip"));
  p.package = d.filePath(PackageFileName());
  return p;
}

QString SubmissionFailureMessage(const QString& reason) {
  const QString message = QStringLiteral(
      "系统在生成提交文件中出现异常，建议关闭推荐书，然后重新打开，再次进行检查保护，如果还是不行，"
      "通常重新下载推荐书再次填写即可");
  return reason.isEmpty() ? message : QStringLiteral("%1 (%2)").arg(message, reason);
}

SubmissionRecovery RecoverInterruptedSubmission() {
  const word::WriteLock lock(Ctx().DocumentPath());
  const SubmissionRecovery recovery = RecoverSubmission();
  if (recovery == SubmissionRecovery::Finished)
    Ui().Message(QStringLiteral("上次中断的提交已经完成，提交文件已保存在桌面"));
  return recovery;
}

SubmissionResult RunSubmission(SubmissionFrontEnd& frontEnd, const QString& desktop) {
  HostContext& ctx = Ctx();
  if (!ctx.Registry.Contains<TKVXPartManager, QString>(kManagerClass)) {
    Ui().Message(QStringLiteral("不可思议，创建方法竟然不存在，对不起，我再查查"));
    WriteLog(lcSubmit(), QStringLiteral("pas:%1,function:%2,otherInfo:%3")
                             .arg(QStringLiteral("strPasFileName"), QStringLiteral("callMain"),
                                  QStringLiteral("uKVXPart.TKVXPartManager的创建方法不存在")));
    return {SubmissionOutcome::NoPartManager, {}};
  }
  const SubmissionPaths paths = SubmissionPaths::ForHost(desktop);
  const QString document = ctx.DocumentPath();
  const QString staged = SubmissionJournal::StagedPathFor(document);
  // The nomination is one writer's from here to the end (nested in the
  // command's own lock, when it holds one).
  const word::WriteLock lock(document);
  bool journalled = false;  // from here a stop is finished or undone by RecoverSubmission
  bool checked = false;     // the data file goes when the run fails (not when a part fails)
  try {
    const PackageSettings settings = PackageSettings::FromEnvironment();
    RecoverInterruptedSubmission();
    if (NominationIsSubmitted()) return {SubmissionOutcome::AlreadyProtected, {}};
    // A package folder that cannot be had ends the workflow before anything changes.
    if (!QDir().mkpath(desktop))
      throw std::runtime_error(
          QStringLiteral("cannot create the folder %1").arg(desktop).toStdString());
    auto manager = ctx.Registry.Create<TKVXPartManager>(kManagerClass, QString(ctx.ProfileInfoStr));
    SubmissionJournal journal{paths.package, paths.zip, {}};

    // Journalled before the check: a kill while the data file is written takes it away too.
    journalled = true;
    journal.Write(document);
    frontEnd.StepStarted(SubmissionStep::Check);
    checked = true;
    if (manager->GenerateJsonFile(paths.dataFile) != 0) {
      journalled = false;
      RemoveFile(SubmissionJournal::PathFor(document));  // the data file stays, as after a check
      Ui().Information(QStringLiteral("推荐书检查未通过"),
                       QStringLiteral("您的推荐书填写不符合要求"),
                       QStringLiteral("可能原因:\r\n\r\n") + ctx.HelpText);
      return {SubmissionOutcome::CheckFailed, {}};
    }
    frontEnd.StepDone(SubmissionStep::Check);
    CopyReplacing(document, staged);
    frontEnd.StepStarted(SubmissionStep::Protect);
    int protect;
    {
      const StagedNomination onStaged(staged);
      protect = frontEnd.Protect();
    }
    if (protect != kProtected) {
      // Nothing was protected: the staged copy goes; so does the data file, unless cancelled.
      journalled = false;
      RemoveFile(staged);
      RemoveFile(SubmissionJournal::PathFor(document));
      if (protect == kProtectCancelled) return {SubmissionOutcome::Cancelled, {}};
      RemoveFile(paths.dataFile);
      return {SubmissionOutcome::NotProtected, {}};
    }
    frontEnd.StepDone(SubmissionStep::Protect);

    frontEnd.StepStarted(SubmissionStep::PrepareSubmission);
    PrepareSubmission(*manager, paths, staged);
    WriteSubmissionZip(paths.zip, paths.submitJson, paths.submitDoc);
    journal.zipSha256 = Sha256Of(paths.zip);
    journal.Write(document);
    frontEnd.StepDone(SubmissionStep::PrepareSubmission);

    frontEnd.StepStarted(SubmissionStep::CreateKVXD);
    try {
      frontEnd.RunPackaging([&](const PackageProgress& progress) {
        EncodeSubmitFile(paths.zip, paths.package, settings, progress);
      });
    } catch (const PackageWriteError& e) {
      LogFailure(QStringLiteral("EncodeSubmitFile"), e.reason);
      journalled = false;
      // Where it stopped, and why: one line.
      Ui().Message(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(e.what()), e.reason));
      // A package written but not confirmed by the disk still counts as written.
      const bool written = RecoverSubmission() == SubmissionRecovery::Finished;
      return {written ? SubmissionOutcome::Submitted : SubmissionOutcome::PackageFailed,
              QString::fromUtf8(e.what()) + QStringLiteral(": ") + e.reason};
    }
    // The package is written: the protected nomination takes the working one's place.
    files::ReplaceFile(staged, document);
    frontEnd.StepDone(SubmissionStep::CreateKVXD);

    frontEnd.StepStarted(SubmissionStep::Clean);
    const bool clean = CleanUp(paths);
    // Last: a run killed while cleaning is cleaned up by the next one.
    journalled = false;
    RemoveFile(SubmissionJournal::PathFor(document));
    if (clean)
      frontEnd.StepDone(SubmissionStep::Clean);
    else
      Ui().Message(QStringLiteral("I am wrong in delete file"));
    Ui().Message(QStringLiteral("提交文件生成完毕，保存在您的桌面，名称为\"推荐书提交.kvxd\""));
    return {SubmissionOutcome::Submitted, {}};
  } catch (const std::exception& e) {
    QString error = QString::fromUtf8(e.what());
    LogFailure(QStringLiteral("生成Json数据文件出错"), error);
    if (journalled) {
      try {
        RecoverSubmission();  // undone, or finished when the package was written
      } catch (const std::exception& again) {
        error += QStringLiteral("; the submission is finished or undone when it is next run (%1)")
                     .arg(QString::fromUtf8(again.what()));
      }
    }
    if (checked) RemoveFile(paths.dataFile);
    return {SubmissionOutcome::Failed, error};
  }
}

}  // namespace qelm
