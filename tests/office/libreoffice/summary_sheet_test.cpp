// The summary sheet `qelm office export --xlsx` writes opens in LibreOffice
// Calc with its header and one row per nomination.
#include "office_samples.h"
#include "support/libreoffice.h"
#include "support/qt_printers.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qelm::office {
namespace {

using namespace testing;

// Skips rather than fails where LibreOffice is missing. Otherwise it imports three sample packages
// into a fresh SQLite database, exports the sheet, and has LibreOffice convert it back to CSV, so
// the rows checked are the ones Calc reads.
TEST(SummarySheet, OpensInLibreOfficeWithOneRowPerNomination) {
  if (!libreoffice::Available()) GTEST_SKIP() << "LibreOffice is not installed";
  QTemporaryDir dir;
  for (const QString& award : {QString("FMJ"), QString("GZJ"), QString("HZJ")})
    WriteFile(dir.filePath("inbox/" + award + ".kvxd"), Sample(award));
  const QString db = "sqlite:" + dir.filePath("office.sqlite");
  const CommandRun import = Qelm({"office", "import", "--db", db, dir.filePath("inbox")});
  ASSERT_EQ(import.exitCode, 0) << import.err.toStdString();
  const QString sheet = dir.filePath("汇总.xlsx");
  const CommandRun run = Qelm({"office", "export", "--xlsx", sheet, "--db", db});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QStringList csv = libreoffice::Convert({sheet}, "csv:Text - txt - csv (StarCalc):44,34,76",
                                               "csv", dir.filePath("csv"));
  // value(0) gives an empty path when the conversion wrote nothing, so the open fails with the
  // message below instead of indexing out of range.
  QFile f(csv.value(0));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "LibreOffice did not open the sheet";
  const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4);  // the header and one row per nomination
  EXPECT_TRUE(lines[0].startsWith("编号,奖种,年度")) << lines[0].toStdString();
  // Rows are numbered in import order, so FMJ is first and HZJ third.
  EXPECT_TRUE(lines[1].startsWith("1,FMJ,2026,")) << lines[1].toStdString();
  EXPECT_TRUE(lines[3].startsWith("3,HZJ,2026,")) << lines[3].toStdString();
}

}  // namespace
}  // namespace qelm::office
