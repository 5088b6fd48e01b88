// The workflow's ends that no dialog can provoke: a package that cannot be
// written, a clean-up that cannot finish, a desktop folder that cannot be made.
#include "submit/submission_workflow.h"
#include "addin/addin_main.h"
#include "complete_nomination.h"
#include "document/recommendation_operations.h"
#include "files/atomic_file.h"
#include "host/host_context.h"
#include "host/recording_ui_service.h"
#include "submit/nomination_protection.h"
#include "submit/submission_journal.h"
#include "submit/submission_package.h"
#include "support/qt_printers.h"
#include "templates/builtin_templates.h"
#include "word/application.h"
#include "word/wd_constants.h"
#include "word/write_lock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qelm {
namespace {

// Protects with a fixed password; runs a hook after the package work.
class ScriptedFrontEnd : public SubmissionFrontEnd {
 public:
  int Protect() override { return ProtectNomination(QStringLiteral("secret")); }
  void RunPackaging(const std::function<void(const PackageProgress&)>& work) override {
    work({});
    if (afterPackaging) afterPackaging();
  }
  std::function<void()> afterPackaging;
};

class SubmissionWorkflow : public ::testing::Test {
 protected:
  // ui_ is declared before scopedUi_, so it is set first; ScopedUi then owns the recorder, and ui_
  // stays a valid view of it for as long as the fixture lives.
  SubmissionWorkflow() : ui_(new RecordingUiService), scopedUi_(std::unique_ptr<UiService>(ui_)) {}
  // The nomination file has to exist in work_ before InitiaMain is pointed at that folder, and
  // filling it after start-up gives every test a complete ZRJ nomination to submit.
  void SetUp() override {
    path_ = work_.filePath(templates::NominationFileName());
    templates::CreateNomination("ZRJ", path_, "2026");
    InitiaMain(work_.path(), templates::NominationFileName(), "ZRJ", 2026);
    testing::FillCompleteNomination();
  }
  // Opens and then closes the nomination in the running Word, so the test ends with that document
  // closed.
  void TearDown() override { word::RunningWord().Documents()->Open(path_)->Close(); }

  RecordingUiService* ui_;
  ScopedUi scopedUi_;
  // Both temporary folders are removed with the fixture, so each test starts with an empty work
  // folder and an empty desktop.
  QTemporaryDir work_;
  QTemporaryDir desktop_;
  QString path_;
};

// The only message must be the one that begins with "pos:" and has " count:". The desktop must
// still hold only the blocking folder, and the work folder must have no "submit" folder left.
TEST_F(SubmissionWorkflow, APackageThatCannotBeWrittenIsNoSuccessAndLeavesNothingBehind) {
  // A folder stands where the package goes: it cannot take the package's name.
  ASSERT_TRUE(QDir(desktop_.path()).mkdir("推荐书提交.kvxd"));
  ScriptedFrontEnd frontEnd;
  const SubmissionResult result = RunSubmission(frontEnd, desktop_.path());
  EXPECT_EQ(result.outcome, SubmissionOutcome::PackageFailed);
  ASSERT_EQ(ui_->texts().size(), 1);
  EXPECT_TRUE(ui_->texts()[0].startsWith("pos:")) << ui_->texts()[0].toStdString();
  EXPECT_TRUE(ui_->texts()[0].contains(" count:"));
  EXPECT_EQ(QDir(desktop_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList({"推荐书提交.kvxd"}));
  EXPECT_FALSE(QDir(work_.filePath("submit")).exists());
}

TEST_F(SubmissionWorkflow, ACleanUpThatCannotFinishSaysSoAndTheWorkflowEnds) {
  ScriptedFrontEnd frontEnd;
  // Runs after the package is written: the staged submit.doc becomes a non-empty folder, which a
  // plain file delete cannot remove.
  frontEnd.afterPackaging = [this] {
    // Something made submit.doc a folder with a file in it.
    QFile::remove(work_.filePath("submit/submit.doc"));
    QDir(work_.path()).mkpath("submit/submit.doc/inside");
  };
  const SubmissionResult result = RunSubmission(frontEnd, desktop_.path());
  // The failed clean-up is reported first and still counts as Submitted; the success message
  // follows it, and the package on the desktop is a file.
  EXPECT_EQ(result.outcome, SubmissionOutcome::Submitted);
  EXPECT_EQ(ui_->texts(),
            QStringList({"I am wrong in delete file",
                         "提交文件生成完毕，保存在您的桌面，名称为\"推荐书提交.kvxd\""}));
  EXPECT_EQ(QDir(desktop_.path()).entryList(QDir::Files), QStringList({"推荐书提交.kvxd"}));
}

TEST_F(SubmissionWorkflow, ADesktopThatCannotBeMadeEndsInTheFailureMessage) {
  QFile blocker(desktop_.filePath("file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  ScriptedFrontEnd frontEnd;
  // The desktop path runs through a plain file, so no folder can be made there and the run fails
  // before any check.
  const SubmissionResult result = RunSubmission(frontEnd, blocker.fileName() + "/desktop");
  EXPECT_EQ(result.outcome, SubmissionOutcome::Failed);
  EXPECT_FALSE(result.error.isEmpty());
  // Nothing was checked or protected.
  EXPECT_FALSE(QFile::exists(work_.filePath("ZRJ.json")));
  EXPECT_EQ(word::RunningWord().Documents()->Open(path_)->ProtectionType(),
            word::wdAllowOnlyFormFields);
}

// An empty array when the file cannot be opened, so a missing file compares equal to an empty one.
QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Deletes and recreates rather than truncating. ASSERT_TRUE in a void helper returns from this
// helper only, not from the calling test.
void Replace(const QString& path, const QByteArray& bytes) {
  QFile::remove(path);  // a new file, as another program's save makes
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Takes in hidden and system entries too, so a leftover dot-file from a save or a journal shows up
// in the comparisons.
QStringList Everything(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                QDir::NoDotAndDotDot);
}

// True only when the document loads (FResult) and reports itself protected. The loaded document is
// released in either case.
bool Protected(const QString& path) {
  auto doc = CreateRecommendation("ZRJ", path, Ctx().ProfileInfoStr, 0);
  const bool result = doc->FResult && doc->IsProtectedWord();
  doc->Release();
  return result;
}

// One run that succeeds counts the save steps. Then each step is failed once in its own run, from
// the same starting files, and every outcome is checked.
TEST_F(SubmissionWorkflow, AFailureAtAnyFileStepLeavesTheNominationAsItWasOrTheSubmissionWhole) {
  // The nomination is closed in Word before its bytes are captured, so every iteration restores
  // the same on-disk state.
  word::RunningWord().Documents()->Open(path_)->Close();
  const QByteArray original = Bytes(path_);
  const QString package = QDir(desktop_.path()).filePath("推荐书提交.kvxd");
  const QByteArray oldPackage = "an older package";
  // Every step of every file the submission writes, counted on a run that succeeds.
  int steps = 0;
  // The hook in place before the test is kept and put back at the end.
  files::SaveFaultHook previous = files::SetSaveFaultHook([&](files::SaveStep, const QString&) {
    ++steps;
    return 0;
  });
  // An older package is already in place for the counting run as well, so that run replaces a
  // package just as the failing runs do and has the same number of steps.
  Replace(package, oldPackage);
  ScriptedFrontEnd counting;
  ASSERT_EQ(RunSubmission(counting, desktop_.path()).outcome, SubmissionOutcome::Submitted);
  // More than 20 steps shows the hook is actually reached by the submission's writes.
  ASSERT_GT(steps, 20);
  int asWas = 0, whole = 0;
  for (int failing = 0; failing < steps; ++failing) {
    SCOPED_TRACE("failing step " + std::to_string(failing));
    Replace(path_, original);
    Replace(package, oldPackage);
    ui_->Clear();
    int step = 0;
    files::SetSaveFaultHook(
        [&](files::SaveStep, const QString&) { return step++ == failing ? ENOSPC : 0; });
    ScriptedFrontEnd frontEnd;
    const SubmissionResult result = RunSubmission(frontEnd, desktop_.path());
    // The hook is removed straight after the run, so the recovery and reads below neither count
    // nor fail.
    files::SetSaveFaultHook({});
    {
      // Held as a next run would hold it. RecoverSubmission must find nothing to finish, whichever
      // step failed.
      const word::WriteLock lock(path_);  // the next run
      EXPECT_EQ(RecoverSubmission(), SubmissionRecovery::Nothing);
    }
    // Every failure says why in one line: as the workflow went, or in the result.
    if (result.outcome == SubmissionOutcome::Failed) {
      EXPECT_FALSE(result.error.isEmpty());
    } else if (result.outcome != SubmissionOutcome::Submitted) {
      ASSERT_FALSE(ui_->texts().isEmpty()) << int(result.outcome);
      EXPECT_FALSE(ui_->texts().last().contains(u'\n')) << ui_->texts().last().toStdString();
    }
    // An unchanged nomination must come with a non-Submitted outcome and the old package. Any
    // change must mean a protected nomination and a package that parses.
    if (Bytes(path_) == original) {
      ++asWas;
      EXPECT_NE(result.outcome, SubmissionOutcome::Submitted);
      EXPECT_EQ(Bytes(package), oldPackage);
    } else {
      ++whole;
      EXPECT_TRUE(Protected(path_));
      EXPECT_NO_THROW(ReadSubmissionPackage(Bytes(package), PackageSettings::Defaults()));
    }
    // Only the nomination may remain in the work folder and only the package on the desktop,
    // whether the run succeeded or failed.
    EXPECT_EQ(Everything(work_.path()), QStringList({templates::NominationFileName()}));
    EXPECT_EQ(Everything(desktop_.path()), QStringList({"推荐书提交.kvxd"}));
  }
  files::SetSaveFaultHook(previous);
  EXPECT_GT(asWas, 0);
  EXPECT_GT(whole, 0);  // the last steps: the package is in place, not yet confirmed
}

}  // namespace
}  // namespace qelm
