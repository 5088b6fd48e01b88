// The check-protect-submit workflow as a user drives it through callMain(0)
// and callMain(-1), every answer scripted: a failing check, a cancelled or
// refused protection, a submission that leaves the package on the desktop,
// and the unprotect dialog with a wrong and the right password.
#include "addin/addin_main.h"
#include "complete_nomination.h"
#include "document/recommendation_operations.h"
#include "host/host_context.h"
#include "host/recording_ui_service.h"
#include "submit/frm_check_protect.h"
#include "submit/frm_submission.h"
#include "submit/frm_uncheck_protect.h"
#include "submit/kvx_part.h"
#include "submit/package_settings.h"
#include "submit/submission_package.h"
#include "support/qt_printers.h"
#include "templates/builtin_templates.h"
#include "word/application.h"
#include "word/wd_constants.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace qelm {
namespace {

using Kind = RecordingUiService::Kind;

// Each test runs against a fresh FMJ nomination in a temporary working folder. Every modal dialog
// is answered by Drive, using the password fields the helpers set beforehand.
class SubmissionDialogs : public ::testing::Test {
 protected:
  // ui_ is declared before scopedUi_, so it is set before ScopedUi takes ownership through the
  // unique_ptr. ui_ stays usable while the fixture lives.
  SubmissionDialogs() : ui_(new RecordingUiService), scopedUi_(std::unique_ptr<UiService>(ui_)) {}

  void SetUp() override {
    // Pointing the desktop at a temporary folder keeps packages out of the real desktop, so
    // DesktopFiles sees only what one test leaves.
    qputenv("QELM_DESKTOP_DIR", desktop_.path().toUtf8());
    path_ = work_.filePath(templates::NominationFileName());
    templates::CreateNomination("FMJ", path_, "2026");
    InitiaMain(work_.path(), templates::NominationFileName(), "FMJ", 2026);
    // The handler's return value is taken as the modal dialog's result.
    ui_->SetModalHandler([this](QObject* dialog) { return Drive(dialog); });
  }
  void TearDown() override {
    qunsetenv("QELM_DESKTOP_DIR");
    // The nomination is opened in the running Word and closed, so no document from this test stays
    // open for the next.
    word::RunningWord().Documents()->Open(path_)->Close();
  }

  int Drive(QObject* dialog) {
    if (auto* submission = qobject_cast<TFrmSubmission*>(dialog)) {
      submission_ = submission;
      submission->show();
      // The whole workflow runs inside this click. Nested modal dialogs come back through the
      // handler into Drive before the labels below are read.
      QTest::mouseClick(submission->findChild<QPushButton*>("BtnOk"), Qt::LeftButton);
      stepTexts_.clear();
      for (const char* name :
           {"lbCheck", "lbProtect", "lbPrepareSubmission", "lbCreateKVXD", "lbClean"}) {
        auto* label = submission->findChild<QLabel*>(name);
        // A hidden label is recorded as an empty text, so stepTexts_ shows only the steps that
        // were displayed.
        stepTexts_ << (label->isVisibleTo(submission) ? label->text() : QString());
      }
      progress_ = submission->findChild<QProgressBar*>("pbCreateKVXD")->value();
      return submission->result();
    }
    if (auto* protect = qobject_cast<TFrmCheckProtect*>(dialog)) {
      // The workflow runs: the submission dialog refuses to close.
      closedWhileBusy_ = submission_ && submission_->close();
      QTest::keyClicks(protect->findChild<QLineEdit*>("edtPassWd"), password_);
      QTest::keyClicks(protect->findChild<QLineEdit*>("edtPasswdAgain"), again_);
      // cancel_ chooses the button, so cancelling still types both entries first.
      QTest::mouseClick(protect->findChild<QPushButton*>(cancel_ ? "BtnCancel" : "BtnOk"),
                        Qt::LeftButton);
      return protect->result();
    }
    if (auto* unprotect = qobject_cast<TFrmUncheckProtect*>(dialog)) {
      QTest::keyClicks(unprotect->findChild<QLineEdit*>("edtPassword"), password_);
      QTest::mouseClick(unprotect->findChild<QPushButton*>("Button1"), Qt::LeftButton);
      return unprotect->result();
    }
    // Any other dialog is answered 0 and never shown.
    return 0;
  }

  void Submit(const QString& password, const QString& again, bool cancel = false) {
    password_ = password;
    again_ = again;
    cancel_ = cancel;
    // The recorded entries are cleared so each call's checks see only that call's messages and
    // dialogs.
    ui_->Clear();
    // CallMain(0) starts the check-protect-submit workflow; CallMain(-1) below opens the unprotect
    // dialog.
    CallMain(0);
  }
  void Unprotect(const QString& password) {
    password_ = password;
    ui_->Clear();
    CallMain(-1);
  }

  QStringList DesktopFiles() const {
    // Hidden files are listed too, so hidden leftovers on the desktop would also fail the checks.
    return QDir(desktop_.path()).entryList(QDir::Files | QDir::Hidden);
  }
  // This is the data file the check writes; the tests use it to tell whether a run cleaned up.
  QString DataFile() const { return work_.filePath("FMJ.json"); }
  word::DocumentPtr Doc() { return word::RunningWord().Documents()->Open(path_); }
  QString ButtonCaption() { return Doc()->Control("lbCreateKVXD")->Caption(); }
  QStringList ModalDialogs() const {
    QStringList names;
    for (const auto& e : ui_->entries())
      if (e.kind == Kind::Modal) names << e.caption;
    return names;
  }
  const RecordingUiService::Entry* Information() const {
    for (const auto& e : ui_->entries())
      if (e.kind == Kind::Information) return &e;
    return nullptr;
  }

  RecordingUiService* ui_;
  ScopedUi scopedUi_;
  QTemporaryDir work_;
  QTemporaryDir desktop_;
  QString path_;
  QString password_, again_;
  bool cancel_ = false;
  QPointer<TFrmSubmission> submission_;
  // This starts true; see the protect branch of Drive.
  bool closedWhileBusy_ = true;
  QStringList stepTexts_;
  // The value stays -1 until a submission dialog has been driven.
  int progress_ = -1;
};

// The check fails on the bare template. Only the submission dialog opens, the data file stays, and
// nothing reaches the desktop.
TEST_F(SubmissionDialogs, AFailingCheckExplainsEachPartAndAsksForNoPassword) {
  Submit("secret", "secret");
  const auto* info = Information();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->caption, "推荐书检查未通过");
  EXPECT_EQ(info->text, "您的推荐书填写不符合要求");
  const QStringList lines = info->extra.split("\r\n");
  // The detail is the line "可能原因:", then a blank line, then HelpText joined with CRLF.
  EXPECT_EQ(lines.mid(0, 2), QStringList({"可能原因:", ""}));
  EXPECT_EQ(lines.mid(2).join("\r\n"), Ctx().HelpText);
  EXPECT_GE(Ctx().HelpText.count("\r\n"), 2);  // one line per failing part
  EXPECT_EQ(ModalDialogs(), QStringList({"FrmSubmission"}));
  EXPECT_TRUE(QFile::exists(DataFile()));
  EXPECT_EQ(DesktopFiles(), QStringList());
  // The step label is shown without its "完成" suffix, because the check never finished.
  EXPECT_EQ(stepTexts_[0], "检查推荐书填写规范性......");  // shown, never done
}

class CompleteSubmission : public SubmissionDialogs {
 protected:
  void SetUp() override {
    SubmissionDialogs::SetUp();
    // The nomination is filled after the base setup opened it, so the check passes and the protect
    // dialog appears.
    testing::FillCompleteNomination();
  }
};

TEST_F(CompleteSubmission, CancellingOrAMistypedPasswordProtectsNothing) {
  struct Case {
    const char* what;
    QString password, again;
    bool cancel;
    const char* summary;  // of the information box; none when empty
    bool dataFileKept;
  };
  // Passwords are compared as typed, so a trailing blank makes the two entries differ. An entry of
  // blanks only counts as no password.
  const Case cases[] = {
      {"cancel", "secret", "secret", true, "", true},
      {"a trailing blank in the second entry", "secret", "secret ", false, "您两次填入的密码不相符",
       false},
      {"blanks only", "   ", "   ", false, "请输入密码", false},
  };
  // All cases run on one fixture, each starting from the state the previous case left. Every case
  // must leave the document form-field protected and the button unchanged.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Submit(c.password, c.again, c.cancel);
    EXPECT_EQ(ModalDialogs(), QStringList({"FrmSubmission", "FrmCheckProtect"}));
    const auto* info = Information();
    if (*c.summary) {
      ASSERT_NE(info, nullptr);
      EXPECT_EQ(info->caption, "信息提示");
      EXPECT_EQ(info->text, c.summary);
    } else {
      EXPECT_EQ(info, nullptr);
    }
    EXPECT_EQ(QFile::exists(DataFile()), c.dataFileKept);
    EXPECT_EQ(DesktopFiles(), QStringList());
    EXPECT_EQ(ButtonCaption(), "单击进行检查保护");
    EXPECT_EQ(Doc()->ProtectionType(), word::wdAllowOnlyFormFields);
    EXPECT_FALSE(closedWhileBusy_);
  }
}

TEST_F(CompleteSubmission, ASubmissionLeavesThePackageOnTheDesktopAndTheNominationProtected) {
  // The data the check generates, for comparing with what the package holds.
  const QString expected = work_.filePath("expected.json");
  // GenerateJsonFile must return 0; on failure HelpText is printed as the reason.
  ASSERT_EQ(TKVXPartManager(Ctx().ProfileInfoStr).GenerateJsonFile(expected), 0)
      << Ctx().HelpText.toStdString();
  QFile stale(QDir(desktop_.path()).filePath("推荐书提交.kvxd"));
  // An older package already on the desktop must be replaced, since afterwards the desktop holds
  // exactly one file.
  stale.open(QIODevice::WriteOnly), stale.write("an older package"), stale.close();

  // The password keeps its outer blanks; the unprotect steps below depend on that.
  Submit(" pass word ", " pass word ");
  EXPECT_EQ(ui_->texts(),
            QStringList({"提交文件生成完毕，保存在您的桌面，名称为\"推荐书提交.kvxd\""}));
  EXPECT_EQ(stepTexts_, QStringList({"检查推荐书填写规范性......完成", "进行文档保护......完成",
                                     "生成预提交文件.......完成", "生成提交文件......完成",
                                     "后续清理......完成"}));
  // 1000 is the value the progress bar must hold after every step finished.
  EXPECT_EQ(progress_, 1000);
  EXPECT_FALSE(closedWhileBusy_);
  EXPECT_EQ(DesktopFiles(), QStringList({"推荐书提交.kvxd"}));
  EXPECT_FALSE(QFile::exists(DataFile()));
  EXPECT_FALSE(QDir(work_.filePath("submit")).exists());

  QFile package(QDir(desktop_.path()).filePath("推荐书提交.kvxd"));
  ASSERT_TRUE(package.open(QIODevice::ReadOnly));
  const SubmissionFiles files =
      ReadSubmissionPackage(package.readAll(), PackageSettings::Defaults());
  QFile data(expected);
  ASSERT_TRUE(data.open(QIODevice::ReadOnly));
  // The package's JSON must equal, byte for byte, what the check generates for the same
  // nomination.
  EXPECT_EQ(files.json, data.readAll());

  // The working nomination: read-only, its button the unprotect button, and
  // refused to the entry dialogs and a second submission.
  EXPECT_EQ(Doc()->ProtectionType(), word::wdAllowOnlyReading);
  EXPECT_EQ(ButtonCaption(), "单击进行解除保护");
  // A second submission of the protected document is refused before the protect dialog opens.
  Submit("other", "other");
  ASSERT_NE(Information(), nullptr);
  EXPECT_EQ(Information()->text, "文档受到保护，请先”解除保护“");
  EXPECT_EQ(ModalDialogs(), QStringList({"FrmSubmission"}));

  // A wrong password (the right one without its blanks) changes nothing.
  const QString storedHash = Doc()->Variables()->Item("SecurePW")->Value();
  Unprotect("pass word");
  ASSERT_NE(Information(), nullptr);
  EXPECT_EQ(Information()->caption, "密码错误");
  EXPECT_EQ(Information()->text, "您输入的密码不正确");
  EXPECT_EQ(Doc()->ProtectionType(), word::wdAllowOnlyReading);
  EXPECT_EQ(ButtonCaption(), "单击进行解除保护");
  EXPECT_EQ(Doc()->Variables()->Item("SecurePW")->Value(), storedHash);

  // The password exactly as typed, blanks included, restores form-field protection and the protect
  // button.
  Unprotect(" pass word ");
  EXPECT_EQ(ui_->texts(), QStringList());
  EXPECT_EQ(ButtonCaption(), "单击进行检查保护");
  EXPECT_EQ(Doc()->ProtectionType(), word::wdAllowOnlyFormFields);
  // Read back through CreateRecommendation, the document has an empty user password and no
  // protection. doc is released by hand.
  auto doc = CreateRecommendation("FMJ", path_, Ctx().ProfileInfoStr, 0);
  EXPECT_EQ(doc->GetUserPasswd(), "");
  EXPECT_FALSE(doc->IsProtectedWord());
  doc->Release();
}

}  // namespace
}  // namespace qelm
