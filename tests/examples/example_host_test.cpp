// The add-in outside the editor. The example host (examples/host/host.c), a C
// program without Qt, loads libQELMDLL.so and drives it offscreen with the
// window driver preloaded: the add-in makes its own application, shows a
// part's dialog, refuses a second one, and runs the submission and unprotect
// windows to their end. Without a desktop it refuses the windows and the host
// ends normally; so does a Qt host without widgets. In a Qt host (this test
// program) the messages are message boxes, not stderr lines.
#include "addin/addin_main.h"
#include "complete_nomination.h"
#include "host/ui_service.h"
#include "qelmdll.h"
#include "submit/package_settings.h"
#include "submit/package_transform.h"
#include "support/qt_printers.h"
#include "templates/builtin_templates.h"
#include "window_driver.h"
#include "word/application.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qelm {
namespace {

const QString kOneWindow =
    QStringLiteral("message: 您已经打开了一个填写窗口，请先填写完已打开的窗口");
const QString kSubmitted =
    QStringLiteral("message: 提交文件生成完毕，保存在您的桌面，名称为\"推荐书提交.kvxd\"");

struct HostRun {
  int exitCode = -1;
  QStringList lines;  // stdout: the host's calls and the windows the driver met
  QString errors;
};

class ExampleHost : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = work_.filePath(templates::NominationFileName());
    templates::CreateNomination("FMJ", path_, "2026");
    InitiaMain(work_.path(), templates::NominationFileName(), "FMJ", 2026);
    testing::FillCompleteNomination();
    word::RunningWord().Documents()->Open(path_)->Close();
  }

  // The example host on the nomination, with the given tags, offscreen and driven.
  HostRun RunHost(const QStringList& tags, bool desktop = true) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QELM_DESKTOP_DIR", desktop_.path());
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LD_PRELOAD"})
      env.remove(name);
    if (desktop) {
      env.insert("QT_QPA_PLATFORM", "offscreen");
      env.insert("LD_PRELOAD", QELM_WINDOW_DRIVER);
    }
    // Under the sanitizers: the driver is preloaded before their runtime, and
    // the host unloads Qt with the add-in, so its leaks at exit have no names.
    if (env.contains("ASAN_OPTIONS"))
      env.insert("ASAN_OPTIONS",
                 env.value("ASAN_OPTIONS") + ":verify_asan_link_order=0:detect_leaks=0");
    QProcess host;
    host.setProcessEnvironment(env);
    host.start(QELM_EXAMPLE_HOST, QStringList{QELM_ADDIN, work_.path(),
                                              templates::NominationFileName(), "FMJ", "2026"} +
                                      tags);
    HostRun run;
    if (!host.waitForFinished(180000)) {
      host.kill();
      host.waitForFinished();
      ADD_FAILURE() << "the example host did not end";
    }
    run.exitCode = host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1;
    run.lines = QString::fromUtf8(host.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    run.errors = QString::fromUtf8(host.readAllStandardError());
    return run;
  }

  QString Package() const { return QDir(desktop_.path()).filePath("推荐书提交.kvxd"); }

  // The package on the desktop holds the zip of the submission.
  void ExpectPackage() {
    QFile file(Package());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray zip = DecodePackage(file.readAll(), PackageSettings::Defaults());
    EXPECT_TRUE(zip.startsWith("PK\x03\x04"));
  }

  QTemporaryDir work_;
  QTemporaryDir desktop_;
  QString path_;
};

TEST_F(ExampleHost, OpensADialogRefusesASecondAndRunsTheSubmissionToItsEnd) {
  const HostRun run = RunHost({"5", "6"});
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_EQ(run.lines, (QStringList{"initiaMain " + work_.path() + " 推荐书.docx FMJ 2026",
                                    "callMain(5)", "dialog: FrmAward", "callMain(6)", kOneWindow,
                                    "callMain(0)", "window: 提交数据生成", "window: 检查保护文档",
                                    kSubmitted, "destroyMain"}));
  ExpectPackage();
}

TEST_F(ExampleHost, UnprotectsWithThePasswordAndSubmitsAgain) {
  ASSERT_EQ(RunHost({}).exitCode, 0);
  ASSERT_TRUE(QFile::remove(Package()));
  const HostRun run = RunHost({"-1"});
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_EQ(run.lines.mid(1),
            (QStringList{"callMain(-1)", "window: unprotect", "callMain(0)", "window: 提交数据生成",
                         "window: 检查保护文档", kSubmitted, "destroyMain"}));
  ExpectPackage();
}

TEST_F(ExampleHost, WithoutADesktopTheWindowsAreRefusedAndTheHostEndsNormally) {
  const HostRun run = RunHost({"5"}, false);
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_EQ(run.lines.last(), "destroyMain");
  EXPECT_EQ(run.errors.count("qelm add-in: this window cannot be shown: no desktop"), 2)
      << run.errors.toStdString();
  EXPECT_FALSE(QFile::exists(Package()));
}

TEST(QtHostWithoutWidgets, WindowsAreRefusedAndTheHostGoesOn) {
  QProcess host;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  host.setProcessEnvironment(env);
  host.start(QELM_CORE_HOST, QStringList());
  ASSERT_TRUE(host.waitForFinished(60000));
  EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(host.exitCode(), 0);
  EXPECT_EQ(host.readAllStandardOutput(), "returned\n");
  const QString errors = QString::fromUtf8(host.readAllStandardError());
  // The two messages of KVXDispatch as lines, and the two windows refused.
  EXPECT_EQ(errors.count("qelm add-in: this window cannot be shown: the host's Qt application has "
                         "no widgets"),
            4)
      << errors.toStdString();
  EXPECT_TRUE(errors.contains("\nabc\n")) << errors.toStdString();
}

// This test program is a Qt host of its own with no UI service installed:
// the add-in's messages are message boxes.
TEST_F(ExampleHost, InAQtHostMessagesAndWindowsShowAsInTheEditor) {
  ASSERT_FALSE(UiInstalled());
  testing::ClearDriven();
  const QByteArray folder = QFile::encodeName(work_.path());  // ASCII: the same in GBK
  initiaMain(folder.constData(), "\xcd\xc6\xbc\xf6\xca\xe9.docx", "FMJ", 2026);  // 推荐书.docx
  KVXDispatch("5", "abc");
  callMain(5);
  callMain(6);
  callMain(-1);
  destroyMain();
  EXPECT_EQ(testing::Driven(),
            (QStringList{"message: abc", "message: 15", "dialog: FrmAward", kOneWindow,
                         "window: unprotect", "information: 密码错误: 您输入的密码不正确"}));
}

}  // namespace
}  // namespace qelm
