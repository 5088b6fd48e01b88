// The engine and the check on the real nominations made from the built-in
// templates, driven as the command line drives them.
#include "addin/addin_main.h"
#include "document/award_recommendations.h"
#include "document/recommendation_operations.h"
#include "host/host_context.h"
#include "host/recording_ui_service.h"
#include "profile/award_model.h"
#include "profile/json/json_reader.h"
#include "submit/kvx_part.h"
#include "support/qt_printers.h"
#include "templates/builtin_templates.h"

#include <iostream>
#include "word/application.h"

#include <QFile>

#include <QTemporaryDir>
#include <iostream>

#include <gtest/gtest.h>

namespace qelm {
namespace {

constexpr std::uint32_t kSilver = 0xC0C0C0;
constexpr std::uint32_t kWhite = 0xFFFFFF;
const QString kTip = QStringLiteral("[单击录入修改]");

// Each test first calls New, which creates the nomination in dir_ and sets the context that Ctx()
// returns. Write, Read, Open and Check all read their award, profile and paths from that context,
// so none of them works before New.
class NominationTemplateTest : public ::testing::Test {
 protected:
  // ui_ is declared before scopedUi_ and so is initialised first. scopedUi_ takes ownership of the
  // object, and ui_ only keeps a pointer to it.
  NominationTemplateTest()
      : ui_(new RecordingUiService), scopedUi_(std::unique_ptr<UiService>(ui_)) {}
  // The destructor body runs before dir_ is destroyed, so the nomination file still exists when it
  // is opened and closed here.
  ~NominationTemplateTest() override {
    if (!path_.isEmpty()) word::RunningWord().Documents()->Open(path_)->Close();
  }

  void New(const QString& award) {
    path_ = dir_.filePath(templates::NominationFileName());
    templates::CreateNomination(award, path_, "2026");
    InitiaMain(dir_.path(), templates::NominationFileName(), award, 2026);
  }
  word::DocumentPtr Doc() { return word::RunningWord().Documents()->Open(path_); }
  // Each call makes a new recommendation object on the current file, and the caller releases it.
  std::unique_ptr<TWordRecommendation> Open() {
    return CreateRecommendation(Ctx().AwardCode, path_, Ctx().ProfileInfoStr, 0);
  }
  // The part's type comes from the profile model and names the operation to invoke, as in
  // "Initial" + type + "InfoFromWord".
  QString PartType(const QString& part) {
    return rules::ModelOf(Ctx().ProfileInfoStr).Part(part)->partType;
  }
  // The values go in through the form and the list stays empty. Read does the reverse, so values
  // written here come back from Read as a list.
  void Write(const QString& part, const PartList& values) {
    PartListForm form(values, *rules::ModelOf(Ctx().ProfileInfoStr).Part(part));
    PartList list;
    auto doc = Open();
    // A page-limited text is written as a plain fixed-row part.
    const QString type = PartType(part).remove("PageLimitation");
    SaveOperations().Invoke("Save" + type + "InfoToWord", *doc, Ctx().ProfileInfoStr, list, part,
                            form, RecommendationClassName(Ctx().AwardCode), 0);
    doc->Release();
  }
  PartList Read(const QString& part) {
    PartList list;
    PartListForm form;
    auto doc = Open();
    InitialOperations().Invoke("Initial" + PartType(part) + "InfoFromWord", *doc,
                               Ctx().ProfileInfoStr, list, part, form,
                               RecommendationClassName(Ctx().AwardCode));
    doc->Release();
    return list;
  }
  // Returns the generator's result, -1 when a part fails and 0 when all pass, as the tests below
  // expect. The file is read back from disk, its first three bytes are skipped, and the rest is
  // parsed, with the data taken from "root".
  int Check(json::Value& root) {
    TKVXPartManager manager(Ctx().ProfileInfoStr);
    const QString file = Ctx().WorkPath + Ctx().AwardCode + ".json";
    const int result = manager.GenerateJsonFile(file);
    for (const PartFailure& failure : manager.Failures())  // why, in the test's output
      for (const rules::Refusal& reason : failure.reasons)
        std::cerr << failure.part.toStdString() << ": " << reason.English().toStdString() << '\n';
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    root = *json::Parse(QString::fromUtf8(f.readAll().mid(3))).at(u"root");
    return result;
  }

  void FillCompleteFMJ();

  RecordingUiService* ui_;
  ScopedUi scopedUi_;
  QTemporaryDir dir_;
  QString path_;
};

// Keys are numbered from 1; for example, Persons(3) sets completePersonName1 to 3 to 张三, 李四, 王五.
// Count may be at most 6, the number of names.
PartList Persons(int count) {
  PartList list;
  const QStringList names = {"张三", "李四", "王五", "赵六", "钱七", "孙八"};
  for (int t = 1; t <= count; ++t) {
    const QString n = QString::number(t);
    list.setValue("completePersonName" + n, names[t - 1]);
    list.setValue("completePersonSex" + n, "男");
    list.setValue("completeMenOrder" + n, n);
    list.setValue("completePersonIdentifier" + n, "450102197001011232");
  }
  return list;
}

// In a fresh nomination the list parts come out as empty arrays and the other parts as null.
TEST_F(NominationTemplateTest, AFreshNominationFailsItsRequiredPartsAndGivesEmptyLists) {
  New("JBJ");
  json::Value root;
  EXPECT_EQ(Check(root), -1);
  EXPECT_TRUE(Ctx().HelpText.startsWith("项目基本情况页中内容没有填写完整\r\n"));
  EXPECT_EQ(*root.at(u"awardInfo"), json::Value::MakeArray());
  EXPECT_EQ(*root.at(u"techPlanInfo"), json::Value::MakeArray());
  EXPECT_TRUE(root.at(u"completePersonInfo")->isNull());
  EXPECT_TRUE(root.at(u"projectBasicInfo")->isNull());
}

TEST_F(NominationTemplateTest, PartsWrittenReadBackAndGenerateTheirData) {
  New("JBJ");
  PartList basic;
  basic.setValue("RecommendUnit", "南宁市科学技术局");
  basic.setValue("AwardType", "技术开发类项目");
  basic.setValue("CanPublic", "是");
  basic.setValue("StartDate", "2008-01-01");
  Write("RecommendEtcInfo", basic);
  EXPECT_EQ(Read("RecommendEtcInfo"), basic);

  PartList awards;
  for (int n = 1; n <= 13; ++n) {
    const QString k = QString::number(n);
    awards.setValue("awardInfoItemName" + k, "项目" + k);
    awards.setValue("awardInfoItemDate" + k, "2009-10-01");
    awards.setValue("awardInfoTypeNameExtra" + k, "南宁市科学技术进步奖");
    awards.setValue("awardInfoRank" + k, "一等奖");
    awards.setValue("awardInfoUnitExtra" + k, "南宁市人民政府");
  }
  Write("awardInfo", awards);
  // All 13 award rows written come back on reading.
  EXPECT_EQ(Read("awardInfo").count(), awards.count());

  PartList rights;
  for (int n = 1; n <= 30; ++n) {
    const QString k = QString::number(n);
    rights.setValue("intellectualPropertyName" + k, "专利" + k);
    rights.setValue("intellectualPropertyType" + k, "发明专利权");
    rights.setValue("intellectualPropertyCountry" + k, "中国");
    rights.setValue("intellectualPropertyCode" + k, "ZL" + k);
  }
  Write("intellectualProperty", rights);
  // The first right written shows on the nomination's summary control.
  EXPECT_EQ(Doc()->Control("bIntellectualName")->Caption(), "专利1");

  Write("completePersonInfo", Persons(3));
  // The caption joins the three names in order with full-width commas.
  EXPECT_EQ(Doc()->Control("lbCompleteManName")->Caption(), "张三，李四，王五");
  EXPECT_EQ(Read("completePersonInfo").value("completePersonName3"), "王五");

  json::Value root;
  // The result is not asserted here, because the persons part is known to fail.
  Check(root);
  ASSERT_EQ(root.at(u"awardInfo")->size(), 13);
  // Award rows are numbered from 1 in the order written, so the 13th row has ID 13.
  EXPECT_EQ(*(*root.at(u"awardInfo"))[12].at(u"awardInfoID"), json::Value(13));
  EXPECT_EQ(*(*root.at(u"awardInfo"))[0].at(u"awardInfoTypeName"), json::Value(0));
  EXPECT_EQ(root.at(u"intellectualProperty")->size(), 25);  // two pages of rows at most
  // The persons' tables lack required values: the part fails, and says so once.
  EXPECT_TRUE(root.at(u"completePersonInfo")->isNull());
  EXPECT_EQ(Ctx().HelpText.count("主要完成人情况表页内容没有填写完整"), 1);
}

PartList Values(std::initializer_list<std::pair<QString, QString>> values) {
  PartList list;
  for (const auto& [name, value] : values) list.setValue(name, value);
  return list;
}

// Every part of a new FMJ nomination filled in.
void NominationTemplateTest::FillCompleteFMJ() {
  // Generic loops over each part's profile fields fill every field with a placeholder. The fields
  // that need a value from a fixed list are then set again by name.
  New("FMJ");
  Write("RecommendEtcInfo", Values({{"RecommendUnit", "南宁市科学技术局"},
                                    {"NationalEconomy", "农、林、牧、渔业"},
                                    {"SecurityClassification", "非密"},
                                    {"CanPublic", "是"},
                                    {"StartDate", "2008-01-01"},
                                    {"EndDate", "2010-12-31"}}));
  Write("SubjectCategoryInfo",
        Values({{"SubjectCategoryName1", "作物学"}, {"SubjectCategoryCode1", "21030"}}));
  PartList economy;
  const json::Value profile = json::Parse(Ctx().ProfileInfoStr);
  for (const json::Member& m : profile.at(u"KVXProfileInfo.economyBenefit.DetailInfo")->members())
    economy.setValue(m.name, "100");
  // The invest years come out as 2007 + 1, 2 and 3, so 2008, 2009 and 2010.
  for (const char* year : {"1", "2", "3"})  // the three years of the table
    economy.setValue(QString("economyBenefitInvestYear") + year,
                     QString::number(2007 + QString(year).toInt()));
  Write("economyBenefit", economy);
  Write("fmjProjectSummary", Values({{"textPagesContent", "项目综述。"}}));
  // The text is repeated 400 times to fill several pages; the FMJ test expects its end page minus
  // its start page to be 2.
  Write("fmjProjectTechnologyInvention",
        Values({{"textPagesContent", QString("主要技术发明。").repeated(400)}}));
  Write("fmjEvaluationAndApplication", Values({{"textPagesContent", "客观评价。"}}));
  Write("projectRecommendUnitSuggestion",
        Values({{"projectRecommendUnitSuggestionWantedAwardGrade", "一等奖"},
                {"projectRecommendUnitSuggestionContent", "同意推荐"}}));
  PartList person = Persons(1);
  // Each person field that Persons did not set, apart from the ID, gets "1", or "2001-01-01" when
  // its name ends in Date.
  for (const json::Member& m :
       profile.at(u"KVXProfileInfo.completePersonInfo.DetailInfo")->members())
    if (!person.contains(m.name + "1") && m.name != "completePersonID")
      person.setValue(m.name + "1", m.name.endsWith("Date") ? "2001-01-01" : "1");
  person.setValue("completePersonNation1", "汉族");
  person.setValue("completePersonParty1", "中国共产党");
  person.setValue("completePersonEducationalLevel1", "博士研究生");
  person.setValue("completePersonTechnicalTitle1", "教授");
  person.setValue("completePersonHighestDegree1", "博士");
  Write("completePersonInfo", person);
  PartList unit;
  for (const json::Member& m : profile.at(u"KVXProfileInfo.completeUnit.DetailInfo")->members())
    if (m.name != "completeUnitID") unit.setValue(m.name + "1", "1");
  unit.setValue("completeUnitName1", "广西农业科学院");
  unit.setValue("completeUnitLocation1", "北京");
  unit.setValue("completeUnitNature1", "转制研究院所");
  Write("completeUnit", unit);
  auto doc = Open();
  // The project name and keywords are form fields in the Word document, set directly rather than
  // through a part.
  doc->Document()->FormFields()->Item("bProjectName")->SetResult("杂交水稻");
  doc->Document()->FormFields()->Item("bKeywords")->SetResult("水稻");
  doc->Release();
}

TEST_F(NominationTemplateTest, ACompleteFMJNominationPassesWithEveryPartsData) {
  FillCompleteFMJ();
  json::Value root;
  EXPECT_EQ(Check(root), 0) << Ctx().HelpText.toStdString();
  EXPECT_EQ(Ctx().HelpText, "");
  // A complete FMJ nomination gives 11 parts of data, none of them null.
  EXPECT_EQ(root.members().size(), 11u);
  for (const json::Member& m : root.members())
    EXPECT_FALSE(m.value.isNull()) << m.name.toStdString();
  EXPECT_EQ(root.at(u"projectBasicInfo.projectBasicInfoCompleteMen")->toString(), "张三");
  // The recommending unit, written as text, appears in the data as an integer.
  EXPECT_EQ(root.at(u"projectBasicInfo.projectBasicInfoRecommendUnit")->toInteger(), 101);
  EXPECT_EQ(root.at(u"fmjProjectTechnologyInvention.flashEndPage")->toInteger() -
                root.at(u"fmjProjectTechnologyInvention.flashStartPage")->toInteger(),
            2);
}

TEST_F(NominationTemplateTest, EveryAwardTypeHandsInACleanCopyAndComesBack) {
  for (const QString& award : templates::BuiltinAwards()) {
    SCOPED_TRACE(award.toStdString());
    // Before the first award path_ is empty. After that, the previous nomination is closed before
    // its file is removed and made again.
    if (!path_.isEmpty()) Doc()->Close();
    QFile::remove(dir_.filePath(templates::NominationFileName()));
    New(award);
    auto doc = Open();
    EXPECT_NO_THROW(doc->SetSubmitWordFile());
    // SetSubmitWordFile clears the check button's caption, and RecoverSubmitWordFile puts it back.
    EXPECT_EQ(Doc()->Control("lbCreateKVXD")->Caption(), "");
    EXPECT_NO_THROW(doc->RecoverSubmitWordFile());
    EXPECT_EQ(Doc()->Control("lbCreateKVXD")->Caption(), "单击进行检查保护");
    doc->Release();
  }
}

}  // namespace
}  // namespace qelm
