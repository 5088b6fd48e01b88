// The workflow's ends that no dialog can provoke: a package that cannot be
// written, a clean-up that cannot finish, a desktop folder that cannot be made.
#include "submit/submission_workflow.h"
#include "complete_nomination.h"
#include "host/host_context.h"
#include "host/host_main.h"
#include "host/recording_ui_service.h"
#include "submit/nomination_protection.h"
#include "support/qt_printers.h"
#include "templates/builtin_templates.h"
#include "word/application.h"
#include "word/wd_constants.h"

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
  SubmissionWorkflow() : ui_(new RecordingUiService), scopedUi_(std::unique_ptr<UiService>(ui_)) {}
  void SetUp() override {
    path_ = work_.filePath(templates::NominationFileName());
    templates::CreateNomination("ZRJ", path_, "2026");
    InitiaMain(work_.path(), templates::NominationFileName(), "ZRJ", 2026);
    testing::FillCompleteNomination();
  }
  void TearDown() override { word::RunningWord().Documents()->Open(path_)->Close(); }

  RecordingUiService* ui_;
  ScopedUi scopedUi_;
  QTemporaryDir work_;
  QTemporaryDir desktop_;
  QString path_;
};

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
  frontEnd.afterPackaging = [this] {
    // Something made submit.doc a folder with a file in it.
    QFile::remove(work_.filePath("submit/submit.doc"));
    QDir(work_.path()).mkpath("submit/submit.doc/inside");
  };
  const SubmissionResult result = RunSubmission(frontEnd, desktop_.path());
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
  const SubmissionResult result = RunSubmission(frontEnd, blocker.fileName() + "/desktop");
  EXPECT_EQ(result.outcome, SubmissionOutcome::Failed);
  EXPECT_FALSE(result.error.isEmpty());
  // Nothing was checked or protected.
  EXPECT_FALSE(QFile::exists(work_.filePath("ZRJ.json")));
  EXPECT_EQ(word::RunningWord().Documents()->Open(path_)->ProtectionType(),
            word::wdAllowOnlyFormFields);
}

}  // namespace
}  // namespace qelm
