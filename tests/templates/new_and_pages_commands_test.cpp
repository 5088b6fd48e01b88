// `qelm new` and `qelm pages`, run as a user runs them.
#include "word/application.h"
#include "word/automation_error.h"
#include "word/wd_constants.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace qelm::templates {
namespace {

// exitCode stays -1 and both texts stay empty when the run times out or crashes.
struct Outcome {
  int exitCode = -1;
  QString out, err;
};

// Runs the qelm binary with the given environment, by default the caller's own, and collects
// stdout and stderr as UTF-8 after it ends.
Outcome Qelm(const QStringList& args,
             const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(QELM_BINARY), args);
  Outcome run;
  // One minute per run; on timeout the process is killed and reaped, and the default Outcome is
  // returned.
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

// SHA-256 of the whole file, or an empty array when the file cannot be opened.
QByteArray Digest(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Opens the document in the running Word, reads one document variable and closes the document
// again before returning the value.
QString Variable(const QString& path, const QString& name) {
  word::DocumentPtr doc = word::RunningWord().Documents()->Open(path);
  const QString value = doc->Variables()->Item(name)->Value();
  doc->Close();
  return value;
}

class Commands : public ::testing::Test {
 protected:
  // A failed assertion here stops the test before its body runs.
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QTemporaryDir dir_;
};

TEST_F(Commands, NewWritesTheNominationIntoANewFolderWithTheYear) {
  // Neither folder exists yet, so `new` must create the nested path itself.
  const QString folder = dir_.filePath("office/2031");
  const Outcome run = Qelm({"new", "JBJ", folder, "--year", "2031"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QString path = QDir(folder).filePath(QStringLiteral("推荐书.docx"));
  ASSERT_TRUE(QFile::exists(path));
  EXPECT_EQ(Variable(path, "AwardType"), "JBJ");
  EXPECT_EQ(Variable(path, "AwardYear"), "2031");
}

TEST_F(Commands, NewRefusesToOverwriteAnExistingNomination) {
  ASSERT_EQ(Qelm({"new", "FMJ", dir_.path(), "--year", "2030"}).exitCode, 0);
  const QString path = dir_.filePath(QStringLiteral("推荐书.docx"));
  const QByteArray before = Digest(path);
  // A different award and no year, to show that the existing file alone makes `new` refuse.
  const Outcome again = Qelm({"new", "ZRJ", dir_.path()});
  EXPECT_EQ(again.exitCode, 1);
  // After trimming, no newline left means the error is a single line.
  EXPECT_EQ(again.err.trimmed().count('\n'), 0) << "one line: " << again.err.toStdString();
  EXPECT_TRUE(again.err.contains(QStringLiteral("推荐书.docx"))) << again.err.toStdString();
  EXPECT_EQ(Digest(path), before) << "the existing nomination is untouched";
}

TEST_F(Commands, NewProtectsTheNominationWithThePasswordInForce) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The password comes from this variable in the child's environment only.
  env.insert("QELM_PROTECTION_PASSWORD", "office-2031");
  ASSERT_EQ(Qelm({"new", "GZJ", dir_.path()}, env).exitCode, 0);
  word::DocumentPtr doc =
      word::RunningWord().Documents()->Open(dir_.filePath(QStringLiteral("推荐书.docx")));
  EXPECT_EQ(doc->ProtectionType(), word::wdAllowOnlyFormFields);
  // Unprotecting with the template's own password must throw WrongPassword, while the password
  // from the environment must work.
  EXPECT_THROW(doc->Unprotect("5mto8ckb"), word::WrongPassword)
      << "the template's own password no longer opens it";
  EXPECT_NO_THROW(doc->Unprotect("office-2031"));
  doc->Close();
}

TEST_F(Commands, NewWithoutAYearTakesTheCurrentOne) {
  ASSERT_EQ(Qelm({"new", "HZJ", dir_.path()}).exitCode, 0);
  // The year is read from the system date at the moment of comparison.
  EXPECT_EQ(Variable(dir_.filePath(QStringLiteral("推荐书.docx")), "AwardYear"),
            QString::number(QDate::currentDate().year()));
}

TEST_F(Commands, NewFailsCleanlyOnBadArguments) {
  const struct {
    QStringList args;
    const char* why;
  } cases[] = {
      {{"new", "XYZ", "DIR"}, "unknown award type"},
      {{"new", "FMJ", "DIR", "--year", "31"}, "year of two digits"},
      {{"new", "FMJ", "DIR", "--year"}, "year missing"},
      {{"new", "FMJ"}, "folder missing"},
  };
  for (const auto& c : cases) {
    QStringList args = c.args;
    // DIR stands for dir_/out in every case, so each failure can be checked for a file written
    // there.
    args.replaceInStrings(QStringLiteral("DIR"), dir_.filePath("out"));
    const Outcome run = Qelm(args);
    EXPECT_NE(run.exitCode, 0) << c.why;
    EXPECT_EQ(run.err.trimmed().count('\n'), 0) << c.why << ": " << run.err.toStdString();
    // No case may leave a nomination behind, even a partial one.
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("out/推荐书.docx")))) << c.why;
  }
}

TEST_F(Commands, PagesListsEveryBookmarkInOrderThenThePageCount) {
  ASSERT_EQ(Qelm({"new", "FMJ", dir_.path()}).exitCode, 0);
  const QString path = dir_.filePath(QStringLiteral("推荐书.docx"));
  const Outcome run = Qelm({"pages", path});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 2);
  // The last line must be "pages", a tab and the count; every line before it is a bookmark name, a
  // tab and its page.
  const QStringList last = lines.takeLast().split('\t');
  ASSERT_EQ(last.size(), 2);
  EXPECT_EQ(last[0], "pages");
  const int pages = last[1].toInt();

  word::DocumentPtr doc = word::RunningWord().Documents()->Open(path);
  const auto bookmarks = doc->Bookmarks();
  // One line per bookmark, compared in order against Word's 1-based Bookmarks collection.
  ASSERT_EQ(lines.size(), bookmarks->Count());
  // Pages start at 1, so the first bookmark must lie on page 1 or later.
  int previous = 1;
  for (int i = 0; i < lines.size(); ++i) {
    const QStringList fields = lines[i].split('\t');
    ASSERT_EQ(fields.size(), 2) << lines[i].toStdString();
    EXPECT_EQ(fields[0], bookmarks->Item(i + 1)->Name());
    const int page = fields[1].toInt();
    // The template's bookmarks are points and short controls: in document order
    // their pages never go back, and none lies beyond the last page.
    EXPECT_GE(page, previous) << fields[0].toStdString();
    EXPECT_LE(page, pages) << fields[0].toStdString();
    previous = page;
  }
  doc->Close();
  // Exact lines fix two known positions, e.g. "lbCreateKVXD\t1".
  EXPECT_TRUE(lines.contains(QStringLiteral("lbCreateKVXD\t1")))
      << "the button is on the title page";
  EXPECT_TRUE(lines.contains(QStringLiteral("bbeforeProjectBasicInfo\t2")))
      << "the first part starts page 2";
}

TEST_F(Commands, PagesFailsWithOneLineOnAMissingOrBrokenDocument) {
  const QString broken = dir_.filePath("broken.docx");
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // A file that exists but is not a zip package, next to a path that does not exist; both must
  // fail the same way.
  file.write("not a zip");
  file.close();
  for (const QString& path : {dir_.filePath("missing.docx"), broken}) {
    const Outcome run = Qelm({"pages", path});
    EXPECT_EQ(run.exitCode, 1) << path.toStdString();
    // On failure stdout stays empty and stderr holds exactly one non-empty line.
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err.trimmed().count('\n'), 0) << run.err.toStdString();
    EXPECT_FALSE(run.err.trimmed().isEmpty());
  }
}

TEST_F(Commands, BothExplainThemselves) {
  for (const char* command : {"new", "pages"}) {
    const Outcome run = Qelm({command, "--help"});
    EXPECT_EQ(run.exitCode, 0) << command;
    // `--help` exits 0 and prints usage on stdout, starting with the command's own name.
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("usage: qelm %1").arg(command)))
        << run.out.toStdString();
  }
}

}  // namespace
}  // namespace qelm::templates
