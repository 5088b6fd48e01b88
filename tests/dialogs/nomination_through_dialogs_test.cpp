// A FMJ, a ZRJ and a JBJ nomination filled through the dialogs of the basic
// information, the subject categories, the completion persons and the
// completion units, as a person fills them: the check passes these parts and
// the data file holds what was entered.
#include "dialog_fixture.h"
#include "dialogs/frm_subject_category.h"
#include "dialogs/part_profile.h"
#include "host/profile_lookups.h"
#include "profile/code_tables.h"
#include "submit/kvx_part.h"
#include "support/qt_printers.h"

#include <QFile>

namespace qelm::testing {
namespace {

class NominationThroughDialogsTest : public DialogFixture {
 protected:
  // The tag that opens the part's dialog in the profile in force.
  static int TagOf(const QString& part) {
    for (int tag = 1; tag < 20; ++tag)
      if (GetProfilePartString(tag) == part) return tag;
    ADD_FAILURE() << "no tag for " << part.toStdString();
    return 0;
  }
  QWidget* Open(const QString& part, const char* window) {
    CallMain(TagOf(part));
    QWidget* form = Window(QString::fromLatin1(window));
    EXPECT_NE(form, nullptr) << window;
    return form;
  }
  // Adds the records through the list dialog's editor and saves the list.
  void AddAndSave(const QString& part, const char* window, const char* editor,
                  const std::vector<FormValues>& records) {
    QWidget* list = Open(part, window);
    if (!list) return;
    for (const FormValues& record : records) {
      Click(list, "btnAdd");
      QWidget* form = Window(QString::fromLatin1(editor));
      ASSERT_NE(form, nullptr) << editor;
      FillForm(form, record);
      Click(form, "Button1");
    }
    Click(list, "btnSave");
  }
  // The data file of the check.
  json::Value Check() {
    TKVXPartManager manager(Ctx().ProfileInfoStr);
    const QString file = Ctx().WorkPath + Ctx().AwardCode + QStringLiteral(".json");
    manager.GenerateJsonFile(file);
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return *json::Parse(QString::fromUtf8(f.readAll().mid(3))).at(u"root");
  }
  // What the data file holds for a value entered in a control: the code of
  // a coded value, the number of a numeric one, the text otherwise.
  static json::Value Expected(const QString& part, const QString& key, const QString& entered) {
    const json::Value partObject = PartObject(part);
    const json::Value* detail = partObject.at(QStringLiteral("DetailInfo.") + key);
    const int returnType = int(detail->find(u"ReturnType")->toInteger());
    if (returnType == 6)
      return json::Value(std::int64_t(
          TJsonDB().GetCodeFromName(detail->find(u"TableName")->toString(), entered).toLongLong()));
    if (returnType == 1) return json::Value(std::int64_t(entered.toLongLong()));
    // Text of several lines travels as paragraphs.
    const QStringList lines = entered.split(u'\n');
    if (lines.size() == 1) return json::Value(entered);
    return json::Value(QStringLiteral("<p>") + lines.join(QStringLiteral("</p><p>")) +
                       QStringLiteral("</p>"));
  }
  // Every entered value of a record against its member in the data.
  static void ExpectRecord(const QString& part, const json::Value& data, const FormValues& record) {
    const PartProfile profile(Ctx().ProfileInfoStr, part);
    for (const auto& [control, value] : record) {
      const QString key = profile.ControlKey(QString::fromLatin1(control));
      const json::Value* member = data.find(key);
      ASSERT_NE(member, nullptr) << key.toStdString();
      EXPECT_EQ(member->toString(), Expected(part, key, value).toString())
          << Ctx().AwardCode.toStdString() << " " << key.toStdString();
    }
  }
};

// A member's text; "(none)" when the data has no such member.
QString Member(const json::Value& data, const char* name) {
  const json::Value* member = data.find(QString::fromLatin1(name));
  return member ? member->toString() : QStringLiteral("(none)");
}

FormValues Person(const char* name, const char* identifier) {
  return {{"edtcompletePersonName", QString::fromUtf8(name)},
          {"cbbcompletePersonSex", "女"},
          {"DTPcompletePersonBirthDate", "1975-03-15"},
          {"cbbcompletePersonNation", "壮族"},
          {"cbbcompletePersonParty", "中国九三学社"},
          {"edtcompletePersonIdentifier", QString::fromLatin1(identifier)},
          {"cbbcompletePersonTechnicalTitle", "研究员"},
          {"edtcompletePersonWorkPlace", "广西农业科学院"},
          {"edtcompletePersonCompleteUnit", "广西农业科学院"},
          {"edtcompletePersonAddress", "南宁市大学东路174号"},
          {"edtcompletePersonOfficePhone", "0771-3244000"},
          {"edtcompletePersonMobilePhone", "13907715555"},
          {"edtcompletePersonEmail", "li@gxaas.net"},
          {"cbbcompletePersonEducationalLevel", "硕士研究生"},
          {"edtcompletePersonZipCode", "530007"},
          {"cbbcompletePersonHighestDegree", "硕士"},
          {"DTPcompletePersonGraduateDate", "2001-07-01"},
          {"edtcompletePersonMajor", "水稻育种"},
          {"DTPcompletePersonInProjectStartDate", "2012-01-01"},
          {"DTPCompletePersonInProjectEndDate", "2025-06-30"},
          {"mmocompletePersonAwardInfo", "2019年广西科学技术进步奖二等奖"},
          {"mmocompletePersonContribution", "育成优质稻新品种3个。\n建立了分子标记辅助选择体系。"},
          {"edtcompletePersonGraduateSchool", "华南农业大学"}};
}

const FormValues kUnit = {
    {"edtcompleteUnitName", "广西农业科学院"},
    {"cbbcompleteUnitLocation", "广西"},
    {"cbbcompleteUnitNature", "非转制研究院所"},
    {"edtcompleteUnitContactPerson", "黄华"},
    {"edtcompleteUnitContactPhone", "0771-3244001"},
    {"edtcompleteUnitMobilePhone", "13907716666"},
    {"edtcompleteUnitOrganizationCode", "49850002-3"},
    {"edtcompleteUnitAddress", "南宁市大学东路174号"},
    {"edtcompleteUnitEmail", "kyc@gxaas.net"},
    {"edtcompleteUnitFax", "0771-3244002"},
    {"edtcompleteUnitZipCode", "530007"},
    {"mmocompleteUnitContribution", "项目主持单位，负责品种选育与示范推广。"}};

TEST_F(NominationThroughDialogsTest,
       BasicInformationPersonsAndUnitsPassTheCheckWithWhatWasEntered) {
  for (const char* award : {"FMJ", "ZRJ", "JBJ"}) {
    SCOPED_TRACE(award);
    UseAward(QString::fromLatin1(award));
    const bool jbj = Ctx().AwardCode == QLatin1String("JBJ");

    QWidget* basics = Open(QStringLiteral("RecommendEtcInfo"), "FrmRecommend");
    ASSERT_NE(basics, nullptr);
    FillForm(basics, {{"cmbNationalEconomy", "农、林、牧、渔业"},
                      {"DTPStartDate", "2012-01-01"},
                      {"DTPEndDate", "2025-06-30"}});
    Type(Control<QComboBox>(basics, "cmbRecommendUnit")->lineEdit(),
         QStringLiteral("南宁市科学技术局"));
    if (jbj) FillForm(basics, {{"cmbAwardType", "技术开发类项目"}});
    Click(basics, "btnOK");
    EXPECT_TRUE(ui_->texts().isEmpty()) << ui_->texts().join(u'|').toStdString();

    ui_->ScriptAnswers({true});
    ui_->SetModalHandler([](QObject* dialog) {
      auto* picker = static_cast<QWidget*>(dialog);
      Choose(Control<QComboBox>(picker, "cbbSCOne"), QStringLiteral("210-农业科学技术"));
      Choose(Control<QComboBox>(picker, "cbbSCTwo"), QStringLiteral("21030-农艺学"));
      Choose(Control<QComboBox>(picker, "cbbSCThree"),
             QStringLiteral("2103035-作物育种学与良种繁育学"));
      Click(picker, "btnOk");
      return 1;
    });
    QWidget* categories = Open(QStringLiteral("SubjectCategoryInfo"), "FrmSubjectCategory");
    ASSERT_NE(categories, nullptr);
    Click(categories, "btnSave");

    const std::vector<FormValues> persons = {Person("李华", "450102197503152342"),
                                             Person("王芳", "11010519491231002X")};
    AddAndSave(QStringLiteral("completePersonInfo"), "FrmMainCompleteMen",
               "FrmMainCompleteMenModify", persons);
    AddAndSave(QStringLiteral("completeUnit"), "FrmCompleteUnitInfo", "FrmCompleteUnitInfoModify",
               {kUnit});
    {
      auto doc = CreateRecommendation(Ctx().AwardCode, path_, Ctx().ProfileInfoStr, 0);
      doc->Document()
          ->FormFields()
          ->Item(QStringLiteral("bProjectName"))
          ->SetResult(QStringLiteral("优质稻新品种选育"));
      doc->Document()
          ->FormFields()
          ->Item(QStringLiteral("bKeywords"))
          ->SetResult(QStringLiteral("水稻；育种"));
      doc->Release();
    }
    EXPECT_TRUE(ui_->texts() ==
                QStringList({QStringLiteral("当前没有填写学科代码，希望现在填么？")}))
        << ui_->texts().join(u'|').toStdString();

    const json::Value root = Check();
    ui_->Clear();  // what the check says of the parts not filled here
    for (const char* part : {"projectBasicInfo", "completePersonInfo", "completeUnit"}) {
      const QString help = json::Parse(Ctx().ProfileInfoStr)
                               .at(QStringLiteral("KVXProfileInfo.Help.") + part)
                               ->toString();
      EXPECT_FALSE(Ctx().HelpText.contains(help)) << part << ": " << Ctx().HelpText.toStdString();
    }

    const json::Value& basic = *root.at(u"projectBasicInfo");
    SCOPED_TRACE(basic.toString().toStdString());
    const TJsonDB db;
    EXPECT_EQ(
        Member(basic, "projectBasicInfoRecommendUnit"),
        db.GetCodeFromName(QStringLiteral("tRecommendUnit"), QStringLiteral("南宁市科学技术局")));
    EXPECT_EQ(
        Member(basic, "projectBasicInfoNationalEconomy"),
        db.GetCodeFromName(QStringLiteral("tNationalEconomy"), QStringLiteral("农、林、牧、渔业")));
    EXPECT_EQ(Member(basic, "projectBasicInfoSubjectCategoryCode1"), QStringLiteral("2103035"));
    EXPECT_EQ(
        Member(basic, "projectBasicInfoSecurityClassification"),
        db.GetCodeFromName(QStringLiteral("tSecurityClassification"), QStringLiteral("非密")));
    EXPECT_EQ(Member(basic, "projectBasicInfoCanPublic"), QStringLiteral("true"));
    EXPECT_EQ(Member(basic, "projectBasicInfoStartDate"), QStringLiteral("2012-01-01"));
    EXPECT_EQ(Member(basic, "projectBasicInfoEndDate"), QStringLiteral("2025-06-30"));
    EXPECT_EQ(Member(basic, "projectBasicInfoCompleteMen"), QStringLiteral("李华，王芳"));
    EXPECT_EQ(Member(basic, "projectBasicInfoCompleteUnit"), QStringLiteral("广西农业科学院"));
    if (jbj) {
      EXPECT_EQ(Member(basic, "projectBasicInfoAwardType"),
                db.GetCodeFromName(QStringLiteral("tAwardType"), QStringLiteral("技术开发类项目")));
    }

    const json::Value& personData = *root.at(u"completePersonInfo");
    ASSERT_EQ(personData.size(), 2);
    for (int i = 0; i < 2; ++i) {
      ExpectRecord(QStringLiteral("completePersonInfo"), personData[i], persons[i]);
      EXPECT_EQ(Member(personData[i], "completeMenOrder"), QString::number(i + 1));
    }
    const json::Value& unitData = *root.at(u"completeUnit");
    ASSERT_EQ(unitData.size(), 1);
    ExpectRecord(QStringLiteral("completeUnit"), unitData[0], kUnit);
    EXPECT_EQ(Member(unitData[0], "completeUnitOrder"), QStringLiteral("1"));
  }
}

}  // namespace
}  // namespace qelm::testing
