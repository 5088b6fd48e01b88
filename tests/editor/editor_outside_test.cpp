// The editor and the world outside it: the pages exported to PDF as the view
// lays them out (also when printed into a file), the nomination handed to an office program by its
// path, and the pages reloaded when another program saves the nomination.
#include "editor_fixture.h"

#include "editor/office_launcher.h"
#include "editor/page_view.h"
#include "files/atomic_file.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qelm::testing {
namespace {

class EditorOutsideTest : public EditorFixture {
 protected:
  // Each test starts with a new FMJ nomination open in a shown window.
  void SetUp() override { OpenWindow(QStringLiteral("FMJ")); }

  // Looks for the text in the laid-out pages, which is what the user sees, rather than in the
  // file.
  bool PagesShow(const QString& text) {
    for (const editor::ScenePage& page : window_->view()->scene().pages)
      for (const editor::SceneText& t : page.texts)
        if (t.text.contains(text)) return true;
    return false;
  }
};

TEST_F(EditorOutsideTest, PdfHasTheLaidOutPagesAndTheirText) {
  window_->nomination()->SetFieldText(QStringLiteral("bProjectName"),
                                      QStringLiteral("新型水稻分子育种技术"));
  // Refresh makes the view lay out the new name before it is exported.
  window_->Refresh();
  const QString pdf = dir_.filePath(QStringLiteral("导出/推荐书.pdf"));
  // The target folder has a non-ASCII name and does not exist until it is created here.
  QDir().mkpath(QFileInfo(pdf).absolutePath());
  ASSERT_TRUE(window_->ExportPdfTo(pdf)) << ui_->texts().join(u'|').toStdString();
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF-"));
  // Counts page objects. The \b keeps "/Type /Pages", the page tree, from being counted.
  const qsizetype pages =
      QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b")));
  EXPECT_EQ(pages, window_->view()->PageCount());
  EXPECT_GT(pages, 10);

  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  // The rest of the test needs pdftotext; without it, only the page checks above have run.
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed: the text is not read";
  QProcess reader;
  reader.start(pdftotext, {pdf, QStringLiteral("-")});
  ASSERT_TRUE(reader.waitForFinished(60000));
  ASSERT_EQ(reader.exitCode(), 0);
  const QByteArray text = reader.readAllStandardOutput();
  // The CJK font's glyphs that Kangxi radicals share come back as radicals: compare compatibly.
  const QString shown = QString::fromUtf8(text)
                            .normalized(QString::NormalizationForm_KC)
                            .remove(QRegularExpression(QStringLiteral("\\s")));
  for (const QString& expected : {QStringLiteral("技术发明奖"), QStringLiteral("（2026年度）"),
                                  QStringLiteral("新型水稻分子育种技术")})
    EXPECT_TRUE(shown.contains(expected.normalized(QString::NormalizationForm_KC)))
        << expected.toStdString();

  // A folder that cannot be written: one line, nothing left behind.
  EXPECT_FALSE(window_->ExportPdfTo(dir_.filePath(QStringLiteral("no/such/folder/x.pdf"))));
  // A failed export must add a message, and it is expected on one line that starts with the fixed
  // prefix.
  ASSERT_FALSE(ui_->texts().isEmpty());
  EXPECT_TRUE(ui_->texts().last().startsWith(QStringLiteral("无法保存 PDF 文件")));
  EXPECT_FALSE(ui_->texts().last().contains(u'\n'));
}

// Printing into a file goes through the one writer, as the PDF export does:
// the chosen pages whole, or one line and the old file as it was.
TEST_F(EditorOutsideTest, PrintingIntoAFileWritesThePagesWholeOrSaysWhyInOneLine) {
  const QByteArray old = "an older PDF";
  struct Case {
    const char* what;
    QString target;
    int failingErrno;  // at the step of writing the file; 0: none
    bool written;
  } cases[] = {
      {"pages 2 to 3", dir_.filePath(QStringLiteral("打印.pdf")), 0, true},
      {"a full disk", dir_.filePath(QStringLiteral("旧.pdf")), ENOSPC, false},
      {"a folder that is not there", dir_.filePath(QStringLiteral("no/such/x.pdf")), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui_->Clear();
    // The old file is written only for the full-disk case, so the test can check that a failed
    // write leaves it as it was.
    if (c.failingErrno) {
      QFile file(c.target);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(old);
    }
    // The folder listing taken before printing must be unchanged afterwards, so no temporary file
    // may remain.
    const QStringList before =
        QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Answers the print dialog: print pages 2 to 3 into the case's target.
    ui_->SetModalHandler([&](QObject* dialog) {
      QPrinter* printer = qobject_cast<QPrintDialog*>(dialog)->printer();
      printer->setOutputFileName(c.target);
      printer->setPrintRange(QPrinter::PageRange);
      printer->setFromTo(2, 3);
      return int(QDialog::Accepted);
    });
    // The hook fails only the Write step, with the case's errno; 0 lets every step pass.
    const files::SaveFaultHook previous =
        files::SetSaveFaultHook([&](files::SaveStep step, const QString&) {
          return step == files::SaveStep::Write ? c.failingErrno : 0;
        });
    window_->action("actPrint")->trigger();
    // The hook and the dialog handler are reset before any assertion, so they cannot affect the
    // following cases.
    files::SetSaveFaultHook(previous);
    ui_->SetModalHandler({});
    QFile file(c.target);
    if (c.written) {
      EXPECT_TRUE(ui_->texts().isEmpty()) << ui_->texts().join(u'|').toStdString();
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      const QByteArray bytes = file.readAll();
      EXPECT_TRUE(bytes.startsWith("%PDF-"));
      // Pages 2 to 3 give exactly two page objects.
      EXPECT_EQ(
          QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))),
          2);
      continue;
    }
    ASSERT_EQ(ui_->texts().size(), 1);
    EXPECT_TRUE(ui_->texts()[0].startsWith(QStringLiteral("无法保存 PDF 文件")));
    EXPECT_FALSE(ui_->texts()[0].contains(u'\n'));
    if (c.failingErrno) {
      // The message is expected to carry the system's text for the errno.
      EXPECT_TRUE(ui_->texts()[0].contains(QString::fromLocal8Bit(std::strerror(c.failingErrno))));
    }
    // The full-disk case must keep the old bytes; the missing folder must leave no file.
    EXPECT_EQ(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(),
              c.failingErrno ? old : QByteArray());
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              before);
  }
}

TEST_F(EditorOutsideTest, OfficeProgramGetsTheNominationPathAsItsArgument) {
  // A stand-in office program on a PATH without a desktop opener records its arguments.
  const QString bin = dir_.filePath(QStringLiteral("bin"));
  const QString record = dir_.filePath(QStringLiteral("arguments"));
  QDir().mkpath(bin);
  QFile program(QDir(bin).filePath(QStringLiteral("soffice")));
  ASSERT_TRUE(program.open(QIODevice::WriteOnly));
  // The script writes to a .part file and then moves it, so the record appears only when complete
  // and the wait below never reads a partial list.
  program.write(
      QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part'\n/bin/mv '%1.part' '%1'\n")
          .arg(record)
          .toUtf8());
  program.close();
  program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray path = qgetenv("PATH");
  // With only this folder on PATH, the program found must be the soffice written above.
  qputenv("PATH", bin.toUtf8());
  const std::optional<editor::OfficeProgram> found = editor::FindOfficeProgram();
  window_->action("actOpenInOffice")->trigger();
  // PATH is restored right after the trigger, before any assertion can end the test early.
  qputenv("PATH", path);

  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->name, QStringLiteral("LibreOffice"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }, 10000));
  QFile args(record);
  ASSERT_TRUE(args.open(QIODevice::ReadOnly));
  // Exactly one argument is expected: the nomination's path.
  EXPECT_EQ(QString::fromUtf8(args.readAll()), path_ + u'\n');
  EXPECT_TRUE(ui_->texts().isEmpty()) << ui_->texts().join(u'|').toStdString();
  EXPECT_TRUE(window_->statusBar()->currentMessage().contains(QStringLiteral("LibreOffice")));
}

TEST_F(EditorOutsideTest, NominationSavedByAnotherProgramIsReloaded) {
  // The editor's own save is not taken for another program's.
  window_->nomination()->SetFieldText(QStringLiteral("bProjectName"), QStringLiteral("第一稿"));
  window_->Refresh();
  // The pause gives any reaction to the editor's own change time to show in the status bar before
  // it is checked.
  QTest::qWait(600);
  EXPECT_FALSE(window_->statusBar()->currentMessage().contains(QStringLiteral("重新载入")));

  // Another program writes its copy and renames it over the nomination, as office programs save.
  const QString other = dir_.filePath(QStringLiteral("other/推荐书.docx"));
  // The other copy is made in a folder of its own and later renamed over the nomination.
  templates::CreateNomination(QStringLiteral("FMJ"), other, QStringLiteral("2026"));
  {
    auto doc = word::RunningWord().Documents()->Open(other);
    doc->FormFields()
        ->Item(QStringLiteral("bProjectName"))
        ->SetResult(QStringLiteral("办公软件改的"));
    doc->Save();
    doc->Close();
  }
  // Replacing the file by rename, not by writing in place, checks that the editor still notices a
  // new file at the same path.
  ASSERT_EQ(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(path_).constData()),
            0);
  // The reload is expected within ten seconds, shown by the new name on the pages.
  ASSERT_TRUE(QTest::qWaitFor([&] { return PagesShow(QStringLiteral("办公软件改的")); }, 10000));
  EXPECT_TRUE(window_->statusBar()->currentMessage().startsWith(
      QStringLiteral("推荐书已被其他程序修改，已重新载入")));
  EXPECT_TRUE(ui_->texts().isEmpty()) << ui_->texts().join(u'|').toStdString();
}

}  // namespace
}  // namespace qelm::testing
