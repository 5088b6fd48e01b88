// qelm read, write, field and check on a new nomination, as a script uses them.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

  static QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir dir_;
  QString doc_;
};

TEST_F(NominationCommands, WrittenPartsReadBackAndTheCheckReportsTheRest) {
  const QString opinion = File("opinion.json", R"({"projectRecommendUnitSuggestionWantedAwardGrade": "一等奖",
                                                   "projectRecommendUnitSuggestionContent": "同意\r\n推荐"})");
  ASSERT_EQ(Qelm({"write", doc_, "projectRecommendUnitSuggestion", opinion}).exitCode, 0);
  ASSERT_EQ(Qelm({"field", doc_, "bProjectName", "杂交水稻"}).exitCode, 0);

  const CommandRun readBack = Qelm({"read", doc_, "projectRecommendUnitSuggestion"});
  ASSERT_EQ(readBack.exitCode, 0) << readBack.err.toStdString();
  const QJsonObject values = QJsonDocument::fromJson(readBack.out.toUtf8()).object();
  EXPECT_EQ(values.value("projectRecommendUnitSuggestionWantedAwardGrade").toString(), "一等奖");
  EXPECT_EQ(values.value("projectRecommendUnitSuggestionContent").toString(), "同意\r推荐");

  const CommandRun check = Qelm({"check", doc_});
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_TRUE(check.out.startsWith("项目基本情况页中内容没有填写完整\n")) << check.out.toStdString();
  EXPECT_FALSE(check.out.contains("推荐单位意见没有填写"));
  QFile data(QDir(dir_.path()).filePath("JBJ.json"));
  ASSERT_TRUE(data.open(QIODevice::ReadOnly));
  const QJsonObject root = QJsonDocument::fromJson(data.readAll().mid(3)).object().value("root").toObject();
  EXPECT_EQ(root.value("projectRecommendUnitSuggestion").toObject().value("projectRecommendUnitSuggestionWantedAwardGrade").toString(),
            "一等奖");
  EXPECT_TRUE(root.value("projectBasicInfo").isNull());
}

TEST_F(NominationCommands, RefusalsNameWhatIsWrong) {
  struct Case {
    QStringList args;
    QString error;
  };
  const QString serial = File("serial.json", R"({"awardInfoID1": "1"})");
  const QString unknown = File("unknown.json", R"({"awardInfoColour1": "红"})");
  const QString level = File("level.json", R"({"projectRecommendUnitSuggestionWantedAwardGrade": "三等奖"})");
  QFile original(doc_);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  const QByteArray before = original.readAll();
  original.close();
  // What a dialog would not let through is refused, before the nomination is touched.
  const struct {
    const char* part;
    QByteArray json;
    QString error;
  } refused[] = {
      {"awardInfo", R"({"awardInfoItemName26": "第二十六项"})", "awardInfoItemName26"},
      {"awardInfo", R"({"awardInfoItemName": "无编号"})", "awardInfoItemName"},
      {"jbjProjectSummary", R"({"textPagesContent1": "编号"})", "textPagesContent1"},
      {"awardInfo", "{\"awardInfoItemName1\": \"" + QByteArray("长").repeated(36) + "\"}", "35"},
      {"RecommendEtcInfo",
       R"({"projectBasicInfoIntroduction": "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11"})", "10 lines"},
      {"completePersonInfo", R"({"completePersonName1": "张三", "completePersonSex1": "未知"})",
       "未知"},
      {"completePersonInfo", R"({"completePersonName13": "第十三人"})", "completePersonName13"},
      {"awardInfo", R"({"awardInfoTypeNameExtra1": "无此奖项"})", "无此奖项"},
  };
  for (const auto& r : refused) {
    const CommandRun run = Qelm({"write", doc_, r.part, File("refused.json", r.json)});
    EXPECT_NE(run.exitCode, 0) << r.json.toStdString();
    EXPECT_TRUE(run.err.contains(r.error)) << r.json.toStdString() << ": " << run.err.toStdString();
    EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
  }
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  EXPECT_EQ(original.readAll(), before);
  for (const Case& c : {Case{{"write", doc_, "awardInfo", serial}, "awardInfoID1"},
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

TEST_F(NominationCommands, TwoWritersStartedTogetherBothLandOrOneIsRefusedClearly) {
  const QString opinion =
      File("opinion.json", R"({"projectRecommendUnitSuggestionContent": "同意推荐"})");
  const QString summary = File("summary.json", R"({"textPagesContent": "项目简介文字"})");
  QProcess first, second;
  first.start(QStringLiteral(QELM_BINARY),
              {"write", doc_, "projectRecommendUnitSuggestion", opinion});
  second.start(QStringLiteral(QELM_BINARY), {"write", doc_, "jbjProjectSummary", summary});
  ASSERT_TRUE(first.waitForFinished(120000) && second.waitForFinished(120000));
  const struct {
    QProcess* writer;
    const char* part;
    const char* value;
  } writers[] = {{&first, "projectRecommendUnitSuggestion", "同意推荐"},
                 {&second, "jbjProjectSummary", "项目简介文字"}};
  for (const auto& w : writers) {
    const CommandRun read = Qelm({"read", doc_, w.part});
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    if (w.writer->exitCode() == 0) {
      EXPECT_TRUE(read.out.contains(QString::fromUtf8(w.value)))
          << w.part << ": " << read.out.toStdString();
    } else {
      const QString err = QString::fromUtf8(w.writer->readAllStandardError());
      EXPECT_EQ(err.count(u'\n'), 1) << err.toStdString();
      EXPECT_TRUE(err.contains("is open in another window")) << err.toStdString();
    }
  }
  EXPECT_EQ(QDir(dir_.path()).entryList({".*"}, QDir::Files | QDir::Hidden),
            QStringList());  // no lock or copy left
}

// Broken or hostile input: one line on stderr naming what is wrong, a
// non-zero exit, and the nomination left byte for byte as it was.
TEST_F(NominationCommands, HostileInputIsRefusedWithOneLineAndTheNominationIsLeftAlone) {
  const QString fixtures = QStringLiteral(QELM_SOURCE_DIR "/tests/fixtures/");
  const QString lostSettings = QDir(dir_.path()).filePath("lost-settings.docx");
  ASSERT_TRUE(QFile::copy(fixtures + "settings-without-relationship.docx", lostSettings));
  struct Case {
    QStringList args;
    QString error;
  };
  const Case cases[] = {
      {{"write", doc_, "projectRecommendUnitSuggestion",
        File("ffff.json", "{\"projectRecommendUnitSuggestionContent\": \"\u53d1\uffff\u660e\"}")},
       "U+FFFF at character 2"},
      {{"write", doc_, "projectRecommendUnitSuggestion",
        File("surrogate.json", R"({"projectRecommendUnitSuggestionContent": "a\ud800"})")},
       "U+D800"},
      {{"field", doc_, "bProjectName", QStringLiteral("水稻\x01")}, "U+0001"},
      {{"read", lostSettings, "1"}, "relationship rIdSettings"},
      {{"check", lostSettings}, "relationship rIdSettings"},
      {{"field", lostSettings, "bProjectName", "x"}, "relationship rIdSettings"},
  };
  for (const Case& c : cases) {
    const QString target = c.args[1];
    const QByteArray before = Bytes(target);
    const CommandRun r = Qelm(c.args);
    EXPECT_NE(r.exitCode, 0) << c.args.join(' ').toStdString();
    EXPECT_EQ(r.err.count(u'\n'), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(c.error)) << r.err.toStdString();
    EXPECT_EQ(Bytes(target), before) << c.args.join(' ').toStdString();
  }
}

TEST_F(NominationCommands, EveryValueFollowsTheRulebookAndTheCheckSaysWhy) {
  // What the rulebook refuses, qelm write refuses, naming the key and what is wrong.
  const struct {
    const char* part;
    QByteArray json;
    QString error;
  } refused[] = {
      {"RecommendEtcInfo", R"({"CanPublic": "yes"})", "neither 是 nor 否"},
      {"economyBenefit", R"({"economyBenefitNewProfit1": "1e3"})", "no amount"},
      {"economyBenefit", R"({"economyBenefitNewProfit1": "+5"})", "no amount"},
      {"economyBenefit", R"({"economyBenefitInvestYear1": "10"})", "no year"},
      {"awardInfo", R"({"awardInfoItemName01": "第一项"})", "awardInfoItemName01"},
      {"completePersonInfo", R"({"completePersonIdentifier1": "110105194912310021"})",
       "identity number"},
      {"RecommendEtcInfo",
       "{\"projectBasicInfoIntroduction\": \"" + QByteArray("一\\u000b").repeated(30) + "\"}",
       "30 lines"},
  };
  for (const auto& r : refused) {
    const CommandRun run = Qelm({"write", doc_, r.part, File("refused.json", r.json)});
    EXPECT_NE(run.exitCode, 0) << r.json.toStdString();
    EXPECT_TRUE(run.err.contains(r.error)) << r.json.toStdString() << ": " << run.err.toStdString();
  }
  // A code-table text is stored trimmed; a yes/no between blanks is 是.
  const QString person =
      File("person.json", R"({"completePersonName1": "张三", "completePersonSex1": " 女 "})");
  ASSERT_EQ(Qelm({"write", doc_, "completePersonInfo", person}).exitCode, 0);
  const CommandRun read = Qelm({"read", doc_, "completePersonInfo"});
  EXPECT_EQ(
      QJsonDocument::fromJson(read.out.toUtf8()).object().value("completePersonSex1").toString(),
      "女")
      << read.out.toStdString();
  // The check prints, under each failing part's help line, why.
  const CommandRun check = Qelm({"check", doc_});
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_TRUE(check.out.contains("主要完成人情况表页内容没有填写完整\n  complete"))
      << check.out.toStdString();
  EXPECT_TRUE(check.out.contains("is required but blank")) << check.out.toStdString();
}

TEST_F(NominationCommands, AnOfficeSuppliesItsOwnCodeTables) {
  qputenv("QELM_DATA_DIR", QDir(dir_.path()).filePath("data").toUtf8());
  QFile builtin(QStringLiteral(QELM_SOURCE_DIR "/src/profile/resources/AWARDDB.json"));
  ASSERT_TRUE(builtin.open(QIODevice::ReadOnly));
  QByteArray tables = builtin.readAll();
  tables.replace("\"tTechAwardTypeAndUnit\":{",
                 "\"tTechAwardTypeAndUnit\":{\"300\":{\"strDesc\":\"某省青年科技奖\",\"strDesc1\":"
                 "\"某省科协\"},");
  QByteArray broken = tables;
  broken.replace("\"女\":\"2\"", "\"女\":\"3\"");
  const CommandRun refused = Qelm({"codes", "--install", File("broken.json", broken)});
  EXPECT_NE(refused.exitCode, 0);
  EXPECT_EQ(refused.err.count(u'\n'), 1) << refused.err.toStdString();
  EXPECT_TRUE(refused.err.contains("tSex")) << refused.err.toStdString();
  EXPECT_FALSE(Qelm({"codes", "tTechAwardTypeAndUnit"}).out.contains("某省青年科技奖"));

  ASSERT_EQ(Qelm({"codes", "--install", File("office.json", tables)}).exitCode, 0);
  const CommandRun codes = Qelm({"codes", "tTechAwardTypeAndUnit", "--codes"});
  EXPECT_TRUE(codes.out.contains("300\t某省青年科技奖\t某省科协\n")) << codes.out.toStdString();
  EXPECT_TRUE(Qelm({"codes", "tTechAwardTypeAndUnit", "--bodies"}).out.contains("某省科协\n"));
  EXPECT_TRUE(Qelm({"codes", "tUnitNature", "--codes"}).out.contains("H\t其他\n"));
  ASSERT_EQ(Qelm({"codes", "--remove"}).exitCode, 0);
  EXPECT_FALSE(Qelm({"codes", "tTechAwardTypeAndUnit"}).out.contains("某省青年科技奖"));
  qunsetenv("QELM_DATA_DIR");
}

}  // namespace
