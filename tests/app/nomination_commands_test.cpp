// qelm read, write, field and check on a new nomination, as a script uses them.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <tuple>

#include "support/qt_printers.h"

namespace {

struct CommandRun {
  int exitCode = -1;
  QString out;
  QString err;
};

class NominationCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Qelm({"new", "JBJ", dir_.path()}).exitCode, 0);
    doc_ = QDir(dir_.path()).filePath("推荐书.docx");
  }
  CommandRun Qelm(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(QELM_BINARY), args);
    process.waitForFinished(120000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
  }
  QString File(const QString& name, const QByteArray& json) {
    const QString path = QDir(dir_.path()).filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(json);
    return path;
  }

  // The file as it is on disk: its bytes, and which file it is and when it
  // was written (a rewrite with the same bytes still changes these).
  static std::tuple<QByteArray, ino_t, timespec> OnDisk(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return {f.readAll(), st.st_ino, st.st_mtim};
  }
  static void ExpectSameFile(const std::tuple<QByteArray, ino_t, timespec>& a,
                             const std::tuple<QByteArray, ino_t, timespec>& b, const char* after) {
    EXPECT_EQ(std::get<0>(a), std::get<0>(b)) << after;
    EXPECT_EQ(std::get<1>(a), std::get<1>(b)) << after;
    EXPECT_EQ(std::get<2>(a).tv_sec, std::get<2>(b).tv_sec) << after;
    EXPECT_EQ(std::get<2>(a).tv_nsec, std::get<2>(b).tv_nsec) << after;
  }

  QTemporaryDir dir_;
  QString doc_;
};

TEST_F(NominationCommands, WrittenPartsReadBackAndTheCheckReportsTheRest) {
  const QString opinion =
      File("opinion.json", R"({"projectRecommendUnitSuggestionWantedAwardGrade": "一等奖",
                                                   "projectRecommendUnitSuggestionContent": "同意\r\n推荐"})");
  ASSERT_EQ(Qelm({"write", doc_, "projectRecommendUnitSuggestion", opinion}).exitCode, 0);
  ASSERT_EQ(Qelm({"field", doc_, "bProjectName", "杂交水稻"}).exitCode, 0);
  const auto written = OnDisk(doc_);

  const CommandRun readBack = Qelm({"read", doc_, "projectRecommendUnitSuggestion"});
  ASSERT_EQ(readBack.exitCode, 0) << readBack.err.toStdString();
  const QJsonObject values = QJsonDocument::fromJson(readBack.out.toUtf8()).object();
  EXPECT_EQ(values.value("projectRecommendUnitSuggestionWantedAwardGrade").toString(), "一等奖");
  EXPECT_EQ(values.value("projectRecommendUnitSuggestionContent").toString(), "同意\r推荐");

  const CommandRun check = Qelm({"check", doc_});
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_TRUE(check.out.startsWith("项目基本情况页中内容没有填写完整\n"))
      << check.out.toStdString();
  EXPECT_FALSE(check.out.contains("推荐单位意见没有填写"));
  QFile data(QDir(dir_.path()).filePath("JBJ.json"));
  ASSERT_TRUE(data.open(QIODevice::ReadOnly));
  const QJsonObject root =
      QJsonDocument::fromJson(data.readAll().mid(3)).object().value("root").toObject();
  EXPECT_EQ(root.value("projectRecommendUnitSuggestion")
                .toObject()
                .value("projectRecommendUnitSuggestionWantedAwardGrade")
                .toString(),
            "一等奖");
  EXPECT_TRUE(root.value("projectBasicInfo").isNull());

  // Reading, checking and paging only look: the nomination stays the file it was.
  ASSERT_EQ(Qelm({"pages", doc_}).exitCode, 0);
  ExpectSameFile(OnDisk(doc_), written, "read, check and pages");
}

TEST_F(NominationCommands, RefusalsNameWhatIsWrong) {
  struct Case {
    QStringList args;
    QString error;
  };
  const QString serial = File("serial.json", R"({"awardInfoID1": "1"})");
  const QString unknown = File("unknown.json", R"({"awardInfoColour1": "红"})");
  const QString level =
      File("level.json", R"({"projectRecommendUnitSuggestionWantedAwardGrade": "三等奖"})");
  for (const Case& c :
       {Case{{"write", doc_, "awardInfo", serial}, "awardInfoID1"},
        Case{{"write", doc_, "5", unknown}, "awardInfoColour1"},
        Case{{"write", doc_, "projectRecommendUnitSuggestion", level}, "三等奖"},
        Case{{"read", doc_, "noSuchPart"}, "noSuchPart"},
        Case{{"field", doc_, "bNoSuchField", "x"}, "bNoSuchField"},
        Case{{"check", QDir(dir_.path()).filePath("missing.docx")}, "missing.docx"}}) {
    const CommandRun r = Qelm(c.args);
    EXPECT_NE(r.exitCode, 0) << c.args.join(' ').toStdString();
    EXPECT_TRUE(r.err.contains(c.error)) << r.err.toStdString();
  }
}

}  // namespace
