// The qelm host as a user runs it: output, errors and exit codes.
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace {

struct QelmRun {
  int exitCode = -1;
  QString out;
  QString err;
};

QelmRun Qelm(const QStringList& args) {
  QProcess process;
  process.start(QStringLiteral(QELM_BINARY), args);
  process.waitForFinished(60000);
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

TEST(QelmProfile, PrintsValuesByDottedPath) {
  struct Case {
    QStringList args;
    QString out;
  };
  const Case cases[] = {
      {{"profile", "FMJ", "KVXProfileInfo.FormsToShowIndex.10.FormClass"}, "TFrmIntellectualProperty\n"},
      {{"profile", "ZRJ", "KVXProfileInfo.FormsToShowIndex.MaxIndex"}, "8\n"},
      {{"profile", "HZJ", "KVXProfileInfo.GlobalParams.KVXEnterTip"}, "[单击录入修改]\n"},
      {{"profile", "JBJ", "KVXProfileInfo.FormsToShowIndex.1"},
       "{\"ProfilePartName\":\"RecommendEtcInfo\",\"Bookmark\":\"bbeforeProjectBasicInfo\",\"FormClass\":"
       "\"TFrmRecommend\",\"FormUnit\":\"uFrmRecommend\"}\n"},
  };
  for (const Case& c : cases) {
    QelmRun r = Qelm(c.args);
    EXPECT_EQ(r.exitCode, 0) << c.args.join(u' ').toStdString() << r.err.toStdString();
    EXPECT_EQ(r.out, c.out);
  }
}

TEST(QelmCodes, ListsFlatTablesAndLevels) {
  QelmRun units = Qelm({QStringLiteral("codes"), QStringLiteral("tUnitNature")});
  ASSERT_EQ(units.exitCode, 0);
  QStringList lines = units.out.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 9);
  EXPECT_EQ(lines.first(), QStringLiteral("转制研究院所"));
  EXPECT_EQ(lines.last(), QStringLiteral("其他"));

  QelmRun top = Qelm({QStringLiteral("codes"), QStringLiteral("tSubjectCategory"), QStringLiteral("0")});
  ASSERT_EQ(top.exitCode, 0);
  lines = top.out.split(u'\n', Qt::SkipEmptyParts);
  EXPECT_EQ(lines.size(), 48);
  EXPECT_TRUE(lines.contains(QStringLiteral("110-数学")));
  EXPECT_TRUE(lines.contains(QStringLiteral("999-特殊学科")));
}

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
    EXPECT_EQ(r.err.count(u'\n'), 1) << args.join(u' ').toStdString() << ": " << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
  }
  QelmRun help = Qelm({QStringLiteral("profile"), QStringLiteral("--help")});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage: qelm profile")));
}

}  // namespace
