/*
 * Exercises the add-in's entry points against the process-wide context that Ctx returns.
 * initiaMain and InitiaMain fill the context, GetStr retargets it, callMain routes tags to
 * dialogs, KVXDispatch echoes its arguments as messages, and WriteLog appends to a log file in the
 * work path. Each test runs with a recording UI service in place, so messages and modal dialogs
 * become entries to compare rather than windows. Because the context outlives each test, teardown
 * switches logging off again and resets the log.
 */
#include "addin/addin_main.h"

#include "files/atomic_file.h"
#include "host/diagnostics_log.h"
#include "host/host_context.h"
#include "host/recording_ui_service.h"
#include "profile/gbk.h"
#include "qelmdll.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "support/qt_printers.h"

namespace qelm {
namespace {

class HostMainTest : public ::testing::Test {
 protected:
  RecordingUiService& ui() { return *ui_; }
  void TearDown() override {
    Ctx().LogEnabled = false;
    ResetLog();
  }

 private:
  // The raw pointer is kept for reading entries while scope_ owns the service. ui_ is declared
  // first so it is set before scope_ takes it.
  RecordingUiService* ui_ = new RecordingUiService;
  ScopedUi scope_{std::unique_ptr<UiService>(ui_)};
};

TEST_F(HostMainTest, InitiaMainFillsTheContextFromGbkArguments) {
  const QByteArray file = ToGbk(QStringLiteral("推荐书.docx"));
  // The file name goes in as GBK bytes and comes back in the context as the same text. The work
  // path gains a separator, so "/docs" becomes "/docs/".
  initiaMain("/docs", file.constData(), "FMJ", 2026);
  EXPECT_EQ(Ctx().WorkPath, QStringLiteral("/docs/"));
  EXPECT_EQ(Ctx().WordFileName, QStringLiteral("推荐书.docx"));
  EXPECT_EQ(Ctx().AwardCode, QStringLiteral("FMJ"));
  EXPECT_EQ(Ctx().AwardYear, 2026);
  EXPECT_TRUE(Ctx().ProfileInfoStr.startsWith(QStringLiteral("{KVXProfileInfo:{")));
  EXPECT_FALSE(Ctx().WordReady);
  EXPECT_FALSE(Ctx().LogEnabled);
  EXPECT_TRUE(ui().entries().empty());

  initiaMain("/docs/", file.constData(), "FMJ", 2026);
  EXPECT_EQ(Ctx().WorkPath,
            QStringLiteral("/docs//"));  // the separator is appended whatever the path ends in
}

TEST_F(HostMainTest, SecondInitiaMainClearsTheOpenWindowMarkers) {
  InitiaMain(QStringLiteral("/d"), QStringLiteral("a.docx"), QStringLiteral("FMJ"), 2026);
  *Ctx().MutexRecord.Field(QStringLiteral("TFrmAwardMutex")) = 1;
  InitiaMain(QStringLiteral("/d"), QStringLiteral("a.docx"), QStringLiteral("ZRJ"), 2026);
  for (std::int32_t v : Ctx().MutexRecord.values) EXPECT_EQ(v, 0);
  EXPECT_TRUE(Ctx().ProfileInfoStr.contains(QStringLiteral("ZRJ")));
}

TEST_F(HostMainTest, UnknownAwardTypeSaysSoAndLeavesAnEmptyProfile) {
  InitiaMain(QStringLiteral("/d"), QStringLiteral("a.docx"), QStringLiteral("XYZ"), 2026);
  EXPECT_TRUE(Ctx().ProfileInfoStr.isEmpty());
  ASSERT_EQ(ui().texts().size(), 1);
  EXPECT_TRUE(ui().texts()[0].contains(QStringLiteral("XYZ")));
  callMain(1);  // nothing harmful follows
  callMain(0);
  callMain(-1);
}

TEST_F(HostMainTest, GetStrRetargetsFileAndAwardButKeepsTheProfile) {
  InitiaMain(QStringLiteral("/d"), QStringLiteral("a.docx"), QStringLiteral("FMJ"), 2026);
  const QString profile = Ctx().ProfileInfoStr;
  // The context now names b.docx and JBJ but still holds the profile made for FMJ, and the work
  // path is untouched.
  GetStr("b.docx", "JBJ");
  EXPECT_EQ(Ctx().WordFileName, QStringLiteral("b.docx"));
  EXPECT_EQ(Ctx().AwardCode, QStringLiteral("JBJ"));
  EXPECT_EQ(Ctx().ProfileInfoStr, profile);
  EXPECT_EQ(Ctx().WorkPath, QStringLiteral("/d/"));
}

// A positive tag goes to the form dispatcher (which here stops at the missing
// nomination with its message), 0 and -1 to their modal dialogs, any other
// negative tag nowhere; after destroyMain callMain does nothing.
TEST_F(HostMainTest, CallMainRoutesByTag) {
  InitiaMain(QStringLiteral("/d"), QStringLiteral("a.docx"), QStringLiteral("FMJ"), 2026);
  // Each tag runs alone on a cleared recorder. Each entry becomes "tag caption" for a modal dialog
  // and "tag message" otherwise. Tags -2 and -100 add nothing, so five tags give three lines.
  const auto calls = [&](std::initializer_list<int> tags) {
    QStringList seen;
    for (int tag : tags) {
      ui().Clear();
      callMain(tag);
      for (const RecordingUiService::Entry& e : ui().entries())
        seen << QStringLiteral("%1 %2").arg(tag).arg(
            e.kind == RecordingUiService::Kind::Modal ? e.caption : QStringLiteral("message"));
    }
    return seen;
  };
  EXPECT_EQ(calls({5, 0, -1, -2, -100}),
            (QStringList{QStringLiteral("5 message"), QStringLiteral("0 FrmSubmission"),
                         QStringLiteral("-1 FrmUncheckProtect")}));
  // After DestroyMain even the tags that opened dialogs above add no entries.
  DestroyMain();
  EXPECT_TRUE(calls({5, 0, -1}).isEmpty());
}

TEST_F(HostMainTest, KvxDispatchEchoesTextThenNumberPlusTen) {
  const char* text = "abc";
  // EXPECT_EQ on two const char* values compares pointers, so the call must return the very buffer
  // it was given.
  EXPECT_EQ(KVXDispatch("5", text), text);
  EXPECT_EQ(ui().texts(), (QStringList{QStringLiteral("abc"), QStringLiteral("15")}));

  struct Case {
    const char* number;
    const char* fragment;
  };
  // Every case still gives two messages, the text and then a verdict holding the fragment. For x5
  // and 99999999999 the fragment is the input itself. For the empty input and for 2147483640 it is
  // a fixed word; adding 10 to 2147483640 would pass 2147483647.
  for (Case c : {Case{"x5", "x5"}, Case{"", "整数"}, Case{"2147483640", "超出"},
                 Case{"99999999999", "99999999999"}}) {
    ui().Clear();
    KVXDispatch(c.number, "t");
    ASSERT_EQ(ui().texts().size(), 2) << c.number;
    EXPECT_TRUE(ui().texts()[1].contains(QString::fromUtf8(c.fragment))) << c.number;
  }
  ui().Clear();
  KVXDispatch("-20", "t");
  // The rule is plain addition, so -20 gives -10.
  EXPECT_EQ(ui().texts()[1], QStringLiteral("-10"));
}

TEST_F(HostMainTest, LogIsWrittenOnlyWhenSwitchedOn) {
  QTemporaryDir dir;
  InitiaMain(dir.path(), QStringLiteral("a.docx"), QStringLiteral("FMJ"), 2026);
  // With logging off, as InitiaMain leaves it, nothing is written and no file is made.
  WriteLog(QStringLiteral("in GetTotalMutex"));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("KVX.log"))));

  Ctx().LogEnabled = true;
  ReportEnvironment();
  WriteLog(QStringLiteral("in GetTotalMutex"));
  QFile file(dir.filePath(QStringLiteral("KVX.log")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The log is read as GBK and split on CRLF, so the trailing line end leaves an empty last piece.
  const QStringList lines = FromGbk(file.readAll()).split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 6);  // four report lines, the entry, the final line end
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("OS Ver:")));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Document Ver:docx ")));
  EXPECT_EQ(lines[2], QStringLiteral("推荐书名称：FMJ,位置：%1/").arg(dir.path()));
  EXPECT_TRUE(lines[3].isEmpty());
  EXPECT_TRUE(lines[4].startsWith(QStringLiteral("时间：")));
  EXPECT_TRUE(lines[4].endsWith(QStringLiteral(",内容：in GetTotalMutex")));
}

// The log goes through the one writer: a log that cannot be written is told
// once, in one line, and the old log stays as it was.
TEST_F(HostMainTest, ALogThatCannotBeWrittenIsToldOnceAndTheOldOneStays) {
  QTemporaryDir dir;
  InitiaMain(dir.path(), QStringLiteral("a.docx"), QStringLiteral("FMJ"), 2026);
  Ctx().LogEnabled = true;
  WriteLog(QStringLiteral("first"));
  QFile file(dir.filePath(QStringLiteral("KVX.log")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray before = file.readAll();
  file.close();
  // The hook fails every Write step with ENOSPC and lets the other steps through; the previous
  // hook is kept so it can be put back.
  const files::SaveFaultHook previous =
      files::SetSaveFaultHook([](files::SaveStep step, const QString&) {
        return step == files::SaveStep::Write ? ENOSPC : 0;
      });
  WriteLog(QStringLiteral("second"));
  WriteLog(QStringLiteral("third"));
  // The hook is put back before any ASSERT can return early, so a failure here cannot leave it
  // installed for later tests.
  files::SetSaveFaultHook(previous);
  ASSERT_EQ(ui().texts().size(), 1);
  EXPECT_TRUE(ui().texts()[0].contains(QString::fromLocal8Bit(std::strerror(ENOSPC))))
      << ui().texts()[0].toStdString();
  EXPECT_FALSE(ui().texts()[0].contains(u'\n'));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), before);
  // Hidden files are listed too, so seeing only the log shows the failed saves left no temporary
  // file behind.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"KVX.log"});
}

}  // namespace
}  // namespace qelm
