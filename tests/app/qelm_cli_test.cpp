// The qelm host as a user runs it: output, errors and exit codes.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace {

// Result of one run of the qelm binary; exitCode stays -1 only in a default-built value, because
// Qelm always fills it from the process.
struct QelmRun {
  int exitCode = -1;
  QString out;
  QString err;
};

// Runs the binary named by QELM_BINARY with the given arguments and waits up to 60000 ms (60 s)
// for it to finish. Both streams are decoded as UTF-8 so the Chinese expectations compare as text.
QelmRun Qelm(const QStringList& args) {
  QProcess process;
  process.start(QStringLiteral(QELM_BINARY), args);
  process.waitForFinished(60000);
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

// Each case asks profile for one dotted path in an award's profile. A plain value prints alone on
// its line, while an object prints as one line of compact JSON.
TEST(QelmProfile, PrintsValuesByDottedPath) {
  struct Case {
    QStringList args;
    QString out;
  };
  const Case cases[] = {
      {{"profile", "FMJ", "KVXProfileInfo.FormsToShowIndex.10.FormClass"},
       "TFrmIntellectualProperty\n"},
      {{"profile", "ZRJ", "KVXProfileInfo.FormsToShowIndex.MaxIndex"}, "8\n"},
      {{"profile", "HZJ", "KVXProfileInfo.GlobalParams.KVXEnterTip"}, "[单击录入修改]\n"},
      {{"profile", "JBJ", "KVXProfileInfo.FormsToShowIndex.1"},
       "{\"ProfilePartName\":\"RecommendEtcInfo\",\"Bookmark\":\"bbeforeProjectBasicInfo\","
       "\"FormClass\":"
       "\"TFrmRecommend\",\"FormUnit\":\"uFrmRecommend\"}\n"},
  };
  for (const Case& c : cases) {
    QelmRun r = Qelm(c.args);
    // The argument line and stderr are streamed into the failure message, so a failing case names
    // itself and shows the tool's error.
    EXPECT_EQ(r.exitCode, 0) << c.args.join(u' ').toStdString() << r.err.toStdString();
    EXPECT_EQ(r.out, c.out);
  }
}

// A table name alone prints every entry of tUnitNature, nine lines from first to last. Adding the
// argument 0 to tSubjectCategory prints 48 lines that join code and name with a hyphen.
TEST(QelmCodes, ListsFlatTablesAndLevels) {
  QelmRun units = Qelm({QStringLiteral("codes"), QStringLiteral("tUnitNature")});
  ASSERT_EQ(units.exitCode, 0);
  // SkipEmptyParts drops the empty piece after the final newline, so the count equals the printed
  // lines.
  QStringList lines = units.out.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 9);
  EXPECT_EQ(lines.first(), QStringLiteral("转制研究院所"));
  EXPECT_EQ(lines.last(), QStringLiteral("其他"));

  QelmRun top =
      Qelm({QStringLiteral("codes"), QStringLiteral("tSubjectCategory"), QStringLiteral("0")});
  ASSERT_EQ(top.exitCode, 0);
  lines = top.out.split(u'\n', Qt::SkipEmptyParts);
  EXPECT_EQ(lines.size(), 48);
  EXPECT_TRUE(lines.contains(QStringLiteral("110-数学")));
  EXPECT_TRUE(lines.contains(QStringLiteral("999-特殊学科")));
}

// parts prints tag, part name and caption separated by tabs, in tag order. A part with no tag
// shows "-" in the first column, as projectBasicInfo does.
TEST(QelmParts, ListsTagPartAndCaptionInTagOrder) {
  const QelmRun r = Qelm({"parts", "FMJ"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
  EXPECT_EQ(lines.value(0), "1\tRecommendEtcInfo\t项目基本情况");
  EXPECT_TRUE(lines.contains("5\tawardInfo\t本项目曾获科技奖励情况")) << r.out.toStdString();
  EXPECT_TRUE(lines.contains("-\tprojectBasicInfo\t项目基本情况")) << r.out.toStdString();
  // A second award type, GZJ, lists its own parts the same way.
  EXPECT_TRUE(Qelm({"parts", "GZJ"}).out.contains("2\tworkHistory\t工作简历"));
}

// keys starts with a "#" line that describes the part's shape, either a list with its maximum
// entries or values read once. Then it prints one tab-separated line per key: key, caption,
// required, kind and limit.
TEST(QelmKeys, SaysWhatEachKeyTakes) {
  const QelmRun awards = Qelm({"keys", "FMJ", "awardInfo"});
  ASSERT_EQ(awards.exitCode, 0) << awards.err.toStdString();
  EXPECT_TRUE(awards.out.startsWith("# a list of at most 25 entries")) << awards.out.toStdString();
  EXPECT_TRUE(awards.out.contains(
      "awardInfoItemNameN\t获奖项目名称\trequired\ttext\tat most 35 characters\n"))
      << awards.out.toStdString();
  const QelmRun persons = Qelm({"keys", "FMJ", "completePersonInfo"});
  EXPECT_TRUE(persons.out.startsWith("# a list of at most 6 entries")) << persons.out.toStdString();
  EXPECT_TRUE(
      persons.out.contains("completePersonSexN\t性别\trequired\ta text of code table tSex (男、女"))
      << persons.out.toStdString();
  const QelmRun economy = Qelm({"keys", "JBJ", "economyBenefit"});
  EXPECT_TRUE(economy.out.startsWith("# values read once")) << economy.out.toStdString();
  EXPECT_TRUE(economy.out.contains("economyBenefitNewProfit1\t")) << economy.out.toStdString();
  // The help of each of these three subcommands ends with a worked example.
  for (const char* command : {"parts", "keys", "write"})
    EXPECT_TRUE(Qelm({command, "--help"}).out.contains("Example: qelm")) << command;
  // An unknown part gives a non-zero exit, and the error names the part it did not find.
  const QelmRun unknown = Qelm({"keys", "FMJ", "noSuchPart"});
  EXPECT_NE(unknown.exitCode, 0);
  EXPECT_TRUE(unknown.err.contains("noSuchPart"));
}

// The cases are an unknown award, an unknown path, an unknown table, an unknown command and a
// missing argument. Each must give a non-zero exit, exactly one newline on stderr and nothing on
// stdout.
TEST(QelmErrors, OneLineOnStderrAndANonZeroExit) {
  const QStringList cases[] = {
      {"profile", "XYZ"},
      {"profile", "FMJ", "KVXProfileInfo.NoSuchPart"},
      {"codes", "tNoSuchTable"},
      {"nosuchcommand"},
      {"profile"},
  };
  for (const QStringList& args : cases) {
    QelmRun r = Qelm(args);
    EXPECT_NE(r.exitCode, 0) << args.join(u' ').toStdString();
    EXPECT_EQ(r.err.count(u'\n'), 1)
        << args.join(u' ').toStdString() << ": " << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
  }
  // --help is not an error: it exits 0 and prints the usage on stdout.
  QelmRun help = Qelm({QStringLiteral("profile"), QStringLiteral("--help")});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage: qelm profile")));
}

// Every subcommand's options take their value spaced or after "="; a missing
// value, an unknown option or one of another action is a usage error: exit 2
// and one line.
TEST(QelmOptions, TakeTheirValueSpacedOrAfterAnEqualsSign) {
  // All files the cases write land in this directory, which is deleted when the test ends.
  QTemporaryDir dir;
  const QString doc = QDir(dir.filePath("d")).filePath(QStringLiteral("推荐书.docx"));
  // Creates the JBJ document that the DOC placeholder points to, for the check and unprotect
  // cases.
  ASSERT_EQ(Qelm({"new", "JBJ", dir.filePath("d"), "--year=2025"}).exitCode, 0);
  const struct {
    QStringList args;
    int exitCode;
    // Left empty, err matches any stderr, because contains() of an empty string is true.
    QString err;  // what the error line holds
  } cases[] = {
      {{"new", "FMJ", "DIR/a", "--year", "2025"}, 0, {}},
      {{"new", "FMJ", "--year=2025", "DIR/b"}, 0, {}},
      {{"new", "FMJ", "DIR/c", "--year=25"}, 1, "not \"25\""},
      {{"new", "FMJ", "DIR/c", "--year", "25"}, 1, "not \"25\""},
      {{"new", "FMJ", "DIR/c", "--year"}, 2, "usage: qelm new"},
      {{"new", "FMJ", "DIR/c", "--colour", "red"}, 2, "colour"},
      {{"check", "DOC", "--data-file=DIR/data.json"}, 1, {}},
      {{"check", "DOC", "--data-file", "DIR/data2.json"}, 1, {}},
      {{"codes", "tUnitNature", "--codes"}, 0, {}},
      {{"codes", "--install=DIR/none.json"}, 1, "none.json"},
      {{"codes", "--remove", "tUnitNature"}, 2, "usage: qelm codes"},
      {{"office", "list", "--db=sqlite:DIR/o.sqlite", "--format=xml"}, 1, "not xml"},
      {{"office", "list", "--db", "sqlite:DIR/o.sqlite", "--format", "xml"}, 1, "not xml"},
      {{"office", "list", "--xlsx=DIR/x.xlsx"}, 2, "office list takes no --xlsx"},
      {{"unprotect", "DOC", "--password-file=DIR/none"}, 1, "none"},
  };
  for (const auto& c : cases) {
    // The placeholders are replaced in a copy, so the failure message built from c.args still
    // shows DOC and DIR.
    QStringList args = c.args;
    args.replaceInStrings(QStringLiteral("DOC"), doc);
    args.replaceInStrings(QStringLiteral("DIR"), dir.path());
    const QelmRun r = Qelm(args);
    const std::string what = c.args.join(u' ').toStdString() + ": " + r.err.toStdString();
    EXPECT_EQ(r.exitCode, c.exitCode) << what;
    // The one-line rule is checked only for usage errors, which exit with 2; other failures may
    // print more.
    if (c.exitCode == 2) {
      EXPECT_EQ(r.err.count(u'\n'), 1) << what;
    }
    EXPECT_TRUE(r.err.contains(c.err)) << what;
  }
  // The value reached the command: the years of the nominations, the data files.
  for (const char* sub : {"a", "b"})
    EXPECT_TRUE(QFile::exists(QDir(dir.filePath(sub)).filePath(QStringLiteral("推荐书.docx"))));
  // Every case aimed at c was refused, so no document may exist there.
  EXPECT_FALSE(QFile::exists(QDir(dir.filePath("c")).filePath(QStringLiteral("推荐书.docx"))));
  EXPECT_TRUE(QFile::exists(dir.filePath("data.json")));
  EXPECT_TRUE(QFile::exists(dir.filePath("data2.json")));
}

// The first help line shows the optional option in brackets. The option list shows each value as a
// placeholder in angle brackets, and -h works like --help.
TEST(QelmOptions, HelpListsTheOptionsAndTheDetails) {
  const QelmRun help = Qelm({"new", "--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.startsWith("usage: qelm new AWARD DIR [--year YYYY]\n"))
      << help.out.toStdString();
  EXPECT_TRUE(help.out.contains("--year <YYYY>")) << help.out.toStdString();
  const QelmRun office = Qelm({"office", "-h"});
  EXPECT_TRUE(office.out.contains("--xlsx <OUT>")) << office.out.toStdString();
  EXPECT_TRUE(office.out.contains("Example: qelm office import")) << office.out.toStdString();
}

TEST(QelmVersion, PrintsTheVersion) {
  QelmRun r = Qelm({QStringLiteral("--version")});
  EXPECT_EQ(r.exitCode, 0);
  // The output is exactly "qelm ", the QELM_VERSION macro and a newline.
  EXPECT_EQ(r.out, QStringLiteral("qelm %1\n").arg(QStringLiteral(QELM_VERSION)));
}

}  // namespace
