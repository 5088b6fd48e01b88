// `qelm office` as a clerk runs it: import a folder, list with filters in
// each format, export the summary sheet, write a nomination's submit.doc back
// out.
#include "office/testing/sample_packages.h"
#include "office_samples.h"
#include "support/qt_printers.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qelm::office {
namespace {

using namespace testing;

// The inbox and its import are made once for the whole suite in static members, so every test
// reads the same database, and none of the tests changes its nominations.
class OfficeCommands : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new QTemporaryDir;
    for (const QString& award : {QString("FMJ"), QString("GZJ"), QString("HZJ")})
      WriteFile(dir_->filePath("inbox/" + award + ".kvxd"), Sample(award));
    // Index 1 of DamagedPackages is the lone-surrogate package, so the import ends with exactly
    // one refusal.
    WriteFile(dir_->filePath("inbox/damaged.kvxd"), DamagedPackages()[1].package);
    // The import's run is kept, so ImportEndsWithItsSummaryAndARefusalLine can check its output
    // without importing again.
    import_ = new CommandRun(Qelm({"office", "import", "--db", Db(), dir_->filePath("inbox")}));
  }
  static void TearDownTestSuite() {
    delete import_;
    delete dir_;
  }
  static QString Db() { return "sqlite:" + dir_->filePath("office.sqlite"); }

  static QTemporaryDir* dir_;
  static CommandRun* import_;
};
QTemporaryDir* OfficeCommands::dir_ = nullptr;
CommandRun* OfficeCommands::import_ = nullptr;

TEST_F(OfficeCommands, ImportEndsWithItsSummaryAndARefusalLine) {
  // The exit code is 1 because a package was refused, even though three were imported.
  EXPECT_EQ(import_->exitCode, 1);
  EXPECT_EQ(import_->out, "imported 3, already present 0, superseded 0, refused 1\n");
  // Not a terminal: a plain line a package, the refusal with its reason.
  EXPECT_EQ(import_->err.count(u'\n'), 4) << import_->err.toStdString();
  // The damaged file is the fourth of four packages handled, so its line carries [4/4].
  EXPECT_TRUE(import_->err.contains("[4/4] refused " + dir_->filePath("inbox/damaged.kvxd") +
                                    ": submit.json holds a lone surrogate escape"))
      << import_->err.toStdString();
}

TEST_F(OfficeCommands, ListFiltersInEveryFormat) {
  const CommandRun csv = Qelm({"office", "list", "--db", Db(), "--format", "csv"});
  ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
  const QStringList lines = csv.out.split('\n', Qt::SkipEmptyParts);
  // One header line and the three imported nominations.
  ASSERT_EQ(lines.size(), 4);
  EXPECT_TRUE(lines[0].startsWith("id,award_type,award_year,recommend_unit_code"));
  EXPECT_TRUE(lines[1].startsWith("1,FMJ,2026,"));

  // The award is given in lower case and still matches the stored HZJ.
  const CommandRun json = Qelm(
      {"office", "list", "--db", Db(), "--format", "json", "--award", "hzj", "--year", "2026"});
  ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
  const QJsonArray rows = QJsonDocument::fromJson(json.out.toUtf8()).array();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].toObject().value("award_type").toString(), "HZJ");
  EXPECT_FALSE(rows[0].toObject().value("recommend_unit_text").toString().isEmpty());

  const QString unit = rows[0].toObject().value("recommend_unit_text").toString();
  const CommandRun byUnit =
      Qelm({"office", "list", "--db", Db(), "--unit", unit, "--format", "table"});
  // The table has one header line and two rows.
  EXPECT_EQ(byUnit.out.count('\n'), 1 + 2)
      << byUnit.out.toStdString();  // FMJ and HZJ share the first unit
  // No nomination is from 2025 and none is superseded, so each listing holds only its header line.
  EXPECT_EQ(Qelm({"office", "list", "--db", Db(), "--year", "2025"}).out.count('\n'), 1);
  EXPECT_EQ(Qelm({"office", "list", "--db", Db(), "--status", "superseded"}).out.count('\n'), 1);
  // An unknown status is an error: exit code 1 and a single line on stderr.
  const CommandRun bad = Qelm({"office", "list", "--db", Db(), "--status", "lost"});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_EQ(bad.err.count('\n'), 1);
}

TEST_F(OfficeCommands, ANominationsSubmitDocIsWrittenBackOut) {
  const QString out = dir_->filePath("GZJ.docx");
  // Nomination 2 is GZJ, the second package imported.
  const CommandRun run = Qelm({"office", "doc", "2", out, "--db", Db()});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  QFile f(out);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The written file must equal the sample's submit.doc byte for byte.
  EXPECT_EQ(f.readAll(), FilesOf(Sample("GZJ")).doc);
  // An id with no nomination exits 1 with one error line and leaves no success output.
  const CommandRun missing = Qelm({"office", "doc", "99", out, "--db", Db()});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err, "qelm: the database holds no nomination 99\n");
}

}  // namespace
}  // namespace qelm::office
