#include "submit/submission_workflow.h"

#include "document/protected_nomination.h"
#include "document/recommendation_operations.h"
#include "host/diagnostics_log.h"
#include "host/host_context.h"
#include "host/ui_service.h"
#include "submit/kvx_part.h"
#include "submit/nomination_protection.h"
#include "submit/submission_zip.h"

#include <QDir>
#include <QFile>

namespace qelm {

namespace {

const QString kManagerClass = QStringLiteral("uKVXPart.TKVXPartManager");

void LogFailure(const QString& otherInfo, const QString& error) {
  WriteLog(
      QStringLiteral("pas:%1,function:%2,otherInfo:%3,ErrMsg:%4")
          .arg(QStringLiteral("strPasFileName"), QStringLiteral("callMain"), otherInfo, error));
}

// Removes a file when it is there; false when it stays.
bool RemoveFile(const QString& path) { return !QFile::exists(path) || QFile::remove(path); }

// Copies, replacing the target; false (logged) on failure.
bool CopyReplacing(const QString& from, const QString& to) {
  if (!RemoveFile(to) || !QFile::copy(from, to)) {
    LogFailure(QStringLiteral("copy %1 to %2").arg(from, to), QStringLiteral("failed"));
    return false;
  }
  return true;
}

bool NominationIsSubmitted() {
  const HostContext& ctx = Ctx();
  auto doc = CreateRecommendation(ctx.AwardCode, ctx.DocumentPath(), ctx.ProfileInfoStr, 0);
  if (!doc->FResult) return false;
  const bool refused = RefusedAsProtected(*doc);
  doc->Release();
  return refused;
}

// Steps 7 and 8: the copies for the package, the data file removed, the
// working nomination put into its submitted state. Failures are logged and
// the workflow goes on (the zip then names what is missing).
void PrepareSubmission(TKVXPartManager& manager, const SubmissionPaths& paths) {
  const HostContext& ctx = Ctx();
  if (!QDir().mkpath(paths.submitFolder))
    LogFailure(QStringLiteral("mkdir ") + paths.submitFolder, QStringLiteral("failed"));
  CopyReplacing(ctx.DocumentPath(), paths.submitDoc);
  CopyReplacing(paths.dataFile, paths.submitJson);
  if (!RemoveFile(paths.dataFile))
    LogFailure(QStringLiteral("remove ") + paths.dataFile, QStringLiteral("failed"));
  try {
    manager.SetLocalWordFile();
  } catch (const std::exception& e) {
    LogFailure(QStringLiteral("SetLocalWordFile"), QString::fromUtf8(e.what()));
  }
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

QString SubmissionFailureMessage() {
  return QStringLiteral(
      "系统在生成提交文件中出现异常，建议关闭推荐书，然后重新打开，再次进行检查保护，如果还是不行，"
      "通常重新下载推荐书再次填写即可");
}

SubmissionResult RunSubmission(SubmissionFrontEnd& frontEnd, const QString& desktop) {
  HostContext& ctx = Ctx();
  if (!ctx.Registry.Contains<TKVXPartManager, QString>(kManagerClass)) {
    Ui().Message(QStringLiteral("不可思议，创建方法竟然不存在，对不起，我再查查"));
    WriteLog(QStringLiteral("pas:%1,function:%2,otherInfo:%3")
                 .arg(QStringLiteral("strPasFileName"), QStringLiteral("callMain"),
                      QStringLiteral("uKVXPart.TKVXPartManager的创建方法不存在")));
    return {SubmissionOutcome::NoPartManager, {}};
  }
  const SubmissionPaths paths = SubmissionPaths::ForHost(desktop);
  bool prepared = false;
  try {
    const PackageSettings settings = PackageSettings::FromEnvironment();
    if (NominationIsSubmitted()) return {SubmissionOutcome::AlreadyProtected, {}};
    // A package folder that cannot be had ends the workflow before anything changes.
    if (!QDir().mkpath(desktop))
      throw std::runtime_error(
          QStringLiteral("cannot create the folder %1").arg(desktop).toStdString());
    auto manager = ctx.Registry.Create<TKVXPartManager>(kManagerClass, QString(ctx.ProfileInfoStr));

    frontEnd.StepStarted(SubmissionStep::Check);
    if (manager->GenerateJsonFile(paths.dataFile) != 0) {
      Ui().Information(QStringLiteral("推荐书检查未通过"),
                       QStringLiteral("您的推荐书填写不符合要求"),
                       QStringLiteral("可能原因:\r\n\r\n") + ctx.HelpText);
      return {SubmissionOutcome::CheckFailed, {}};
    }
    frontEnd.StepDone(SubmissionStep::Check);

    frontEnd.StepStarted(SubmissionStep::Protect);
    const int protect = frontEnd.Protect();
    if (protect == kProtectCancelled) return {SubmissionOutcome::Cancelled, {}};
    if (protect != kProtected) {
      RemoveFile(paths.dataFile);
      return {SubmissionOutcome::NotProtected, {}};
    }
    frontEnd.StepDone(SubmissionStep::Protect);

    frontEnd.StepStarted(SubmissionStep::PrepareSubmission);
    prepared = true;
    PrepareSubmission(*manager, paths);
    WriteSubmissionZip(paths.zip, paths.submitJson, paths.submitDoc);
    frontEnd.StepDone(SubmissionStep::PrepareSubmission);

    frontEnd.StepStarted(SubmissionStep::CreateKVXD);
    SubmissionResult result{SubmissionOutcome::Submitted, {}};
    try {
      frontEnd.RunPackaging([&](const PackageProgress& progress) {
        EncodeSubmitFile(paths.zip, paths.package, settings, progress);
      });
      frontEnd.StepDone(SubmissionStep::CreateKVXD);
    } catch (const PackageWriteError& e) {
      LogFailure(QStringLiteral("EncodeSubmitFile"), e.reason);
      // Where it stopped, and why: one line.
      Ui().Message(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(e.what()), e.reason));
      result = {SubmissionOutcome::PackageFailed,
                QString::fromUtf8(e.what()) + QStringLiteral(": ") + e.reason};
    }

    frontEnd.StepStarted(SubmissionStep::Clean);
    prepared = false;
    if (CleanUp(paths))
      frontEnd.StepDone(SubmissionStep::Clean);
    else
      Ui().Message(QStringLiteral("I am wrong in delete file"));
    if (result.outcome == SubmissionOutcome::Submitted)
      Ui().Message(QStringLiteral("提交文件生成完毕，保存在您的桌面，名称为\"推荐书提交.kvxd\""));
    return result;
  } catch (const std::exception& e) {
    const QString error = QString::fromUtf8(e.what());
    LogFailure(QStringLiteral("生成Json数据文件出错"), error);
    if (prepared) CleanUp(paths);
    return {SubmissionOutcome::Failed, error};
  }
}

}  // namespace qelm
