// The check before a submission: every part's data in one file, the help
// lines of the parts that fail.
#include "submit/kvx_part.h"

#include "document/document_service.h"
#include "document/engine_fixture.h"
#include "host/profile_lookups.h"
#include "profile/json/json_reader.h"
#include "support/qt_printers.h"
#include "word/wd_constants.h"

#include <QFileInfo>

namespace qelm::testing {
namespace {

class KVXPartManagerTest : public EngineFixture {
 protected:
  KVXPartManagerTest() {
    RegisterPartClasses(Ctx().Registry);
    for (const char* part : {"basic", "pages", "awards", "suggestion"})
      Ctx().Registry.RegisterClass<TAbstractKVXPart, TAbstractKVXPart, QString>(QString("uKVXPart.T") + part);
    Ctx().HelpText = "left over\r\n";
  }

  // A nomination whose every part is complete.
  QString CompleteNomination() {
    const QString path = BuildNomination();
    Ctx().WorkPath = QFileInfo(path).absolutePath() + u'/';
    Ctx().WordFileName = QFileInfo(path).fileName();
    Doc(path)->FormFields()->Item("bProjectName")->SetResult("杂交水稻");
    Doc(path)->Control("RecommendUnit")->SetCaption("南宁市科学技术局");
    SetCell(path, 1, 1, 4, "水稻");
    SetCell(path, 1, 2, 2, "是");
    Doc(path)->Control("lbAwardItemName")->SetCaption("甲");
    SetCell(path, 2, 2, 2, "2001-01-01");
    SetCell(path, 2, 2, 3, "柳州市科学技术进步奖");
    SetCell(path, 5, 1, 2, "张三");
    SetCell(path, 5, 1, 4, "男");
    SetCell(path, 6, 1, 2, "同意");
    return path;
  }

  int Check(json::Value& root) {
    TKVXPartManager manager(Profile());
    const int result = manager.GenerateJsonFile(DataFile());
    QFile f(DataFile());
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    bytes_ = f.readAll();
    EXPECT_TRUE(bytes_.startsWith("\xEF\xBB\xBF"));
    root = *json::Parse(QString::fromUtf8(bytes_.mid(3))).at(u"root");
    return result;
  }
  QString DataFile() const { return Ctx().WorkPath + "FMJ.json"; }

  QByteArray bytes_;
};

TEST_F(KVXPartManagerTest, ACompleteNominationGivesEveryPartsData) {
  CompleteNomination();
  json::Value root;
  EXPECT_EQ(Check(root), 0);
  EXPECT_EQ(Ctx().HelpText, "");
  QStringList names;
  for (const json::Member& m : root.members()) {
    names << m.name;
    EXPECT_FALSE(m.value.isNull()) << m.name.toStdString();
  }
  EXPECT_EQ(names.size(), 5);
  for (const char* part : {"basic", "pages", "awards", "completePersonInfo", "suggestion"})
    EXPECT_TRUE(names.contains(part)) << part;
  EXPECT_EQ(root.at(u"awards")->size(), 1);
  EXPECT_EQ(root.at(u"basic.basicName")->toString(), "杂交水稻");
  // Indented, CR LF throughout and after the last line, the text as it is.
  EXPECT_TRUE(bytes_.endsWith("}\r\n"));
  EXPECT_EQ(bytes_.count("\n"), bytes_.count("\r\n"));
  EXPECT_GT(bytes_.count("\r\n"), 10);
  EXPECT_TRUE(bytes_.contains("杂交水稻"));
}

TEST_F(KVXPartManagerTest, TwoFailingPartsGiveTwoHelpLinesInOrderAndTheOthersStillTheirData) {
  const QString path = CompleteNomination();
  SetCell(path, 6, 1, 2, " ");  // the opinion
  SetCell(path, 1, 2, 2, "");   // the basic information
  json::Value root;
  EXPECT_EQ(Check(root), -1);
  EXPECT_EQ(Ctx().HelpText, "基本情况没有填写完整\r\n推荐意见没有填写\r\n");
  EXPECT_TRUE(root.at(u"basic")->isNull());
  EXPECT_TRUE(root.at(u"suggestion")->isNull());
  EXPECT_EQ(root.at(u"completePersonInfo")->size(), 1);

  // A second run overwrites the file and the help lines.
  SetCell(path, 6, 1, 2, "同意");
  EXPECT_EQ(Check(root), -1);
  EXPECT_EQ(Ctx().HelpText, "基本情况没有填写完整\r\n");
  EXPECT_FALSE(root.at(u"suggestion")->isNull());
}

TEST_F(KVXPartManagerTest, AnAwardTheCodeTableDoesNotKnowFailsOnlyItsPart) {
  const QString path = CompleteNomination();
  SetCell(path, 2, 2, 3, "无此奖项");
  json::Value root;
  EXPECT_EQ(Check(root), -1);
  EXPECT_EQ(Ctx().HelpText, "获奖情况没有填写完整\r\n");
  EXPECT_TRUE(root.at(u"awards")->isNull());
  EXPECT_FALSE(root.at(u"basic")->isNull());
}

TEST_F(KVXPartManagerTest, WithoutTheDocumentEveryPartFails) {
  CompleteNomination();
  ScopedDocumentService none(nullptr);
  json::Value root;
  EXPECT_EQ(Check(root), -1);
  EXPECT_EQ(Ctx().HelpText.count("\r\n"), 5);
  for (const json::Member& m : root.members()) EXPECT_TRUE(m.value.isNull()) << m.name.toStdString();
}

TEST_F(KVXPartManagerTest, APartWithoutAChecker) {
  CompleteNomination();
  Ctx().Registry.Clear();
  RegisterRecommendationClasses(Ctx().Registry);
  RegisterPartClasses(Ctx().Registry);
  // Only the 34 parts of the shipped profiles have checkers: the small
  // profile's parts fail, without stopping the pass.
  json::Value root;
  EXPECT_EQ(Check(root), -1);
  EXPECT_FALSE(root.at(u"completePersonInfo")->isNull());
  EXPECT_TRUE(root.at(u"basic")->isNull());
}

TEST_F(KVXPartManagerTest, TheWorkingCopyBecomesReadOnlyWithTheUnprotectButton) {
  const QString path = CompleteNomination();
  auto manager = Ctx().Registry.Create<TKVXPartManager>("uKVXPart.TKVXPartManager", QString(Profile()));
  EXPECT_EQ(manager->SetLocalWordFile(), 0);
  EXPECT_EQ(Doc(path)->ProtectionType(), word::wdAllowOnlyReading);
  EXPECT_EQ(Caption(path, "lbCreateKVXD"), "单击进行解除保护");
}

TEST(CheckedParts, EveryPartTheProfilesCheckHasItsChecker) {
  ClassRegistry registry;
  RegisterPartClasses(registry);
  QStringList checked;
  for (const char* award : {"FMJ", "JBJ", "ZRJ", "GZJ", "JCJ", "HZJ"})
    TKVXPartManager(LoadProfileText(award)).GetFormsToGetInfo(checked);
  checked.removeDuplicates();
  QStringList names = CheckedPartNames();
  EXPECT_EQ(names.removeDuplicates(), 0);
  std::sort(checked.begin(), checked.end());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(checked, names);
  EXPECT_EQ(names.size(), 34);
  for (const QString& part : CheckedPartNames())
    EXPECT_TRUE((registry.Contains<TAbstractKVXPart, QString>("uKVXPart.T" + part))) << part.toStdString();
}

}  // namespace
}  // namespace qelm::testing
