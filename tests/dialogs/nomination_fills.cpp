/*
 * Builds the data that fills every dialog of each nomination award type, then drives one dialog
 * through it. EveryNomination returns one NominationFill per award, assembled from the DialogFill
 * helpers below. FillDialog takes one DialogFill and works through the RecordingUiService: it
 * scripts the answer to the dialog's question and the picker that follows, and opens the dialog by
 * the tag whose profile part matches. It then types the form, adds each editor record, clicks the
 * save button and checks the messages shown and that the window closed. Each stored entry pairs a
 * row index (-1 for single-row parts, 0 and up for list rows) with a key and its expected text.
 */
#include "nomination_fills.h"

#include "dialog_records.h"
#include "host/profile_lookups.h"
#include "profile/code_tables.h"

namespace qelm::testing {
namespace {

// ---- the dialogs, as each award type has them ----

std::vector<DialogFill> ProjectBasics(bool jbj) {
  // Form values for FrmRecommend. The JBJ dialog also has an award-type combo, added only when jbj
  // is true.
  FormValues basics = {{"cmbRecommendUnit", "南宁市科学技术局"},
                       {"cmbNationalEconomy", "农、林、牧、渔业"},
                       {"DTPStartDate", "2012-01-01"},
                       {"DTPEndDate", "2025-06-30"}};
  if (jbj) basics.push_back({"cmbAwardType", "技术开发类项目"});
  // The code tables turn the displayed names into the codes expected in the document, so the
  // stored values follow the table rather than fixed codes.
  const TJsonDB db;
  // Stored values for projectBasicInfo, all with row -1. Some are not typed in this form: the
  // project name and keywords match the nomination's fields, and the joined names match the
  // persons and units added elsewhere in the fill.
  std::vector<Stored> stored = {
      {-1, "projectBasicInfoRecommendUnit",
       db.GetCodeFromName(QStringLiteral("tRecommendUnit"), QStringLiteral("南宁市科学技术局"))},
      {-1, "projectBasicInfoNationalEconomy",
       db.GetCodeFromName(QStringLiteral("tNationalEconomy"), QStringLiteral("农、林、牧、渔业"))},
      {-1, "projectBasicInfoSecurityClassification",
       db.GetCodeFromName(QStringLiteral("tSecurityClassification"), QStringLiteral("非密"))},
      {-1, "projectBasicInfoCanPublic", "true"},
      {-1, "projectBasicInfoStartDate", "2012-01-01"},
      {-1, "projectBasicInfoEndDate", "2025-06-30"},
      {-1, "projectBasicInfoCompleteMen", "张三，李四"},
      {-1, "projectBasicInfoCompleteUnit", "广西大学，广西电机厂"},
      {-1, "projectBasicInfoProjectName", "优质稻新品种选育"},
      {-1, "projectBasicInfoKeywords", "水稻；育种"}};
  if (jbj) {
    stored.push_back(
        {-1, "projectBasicInfoAwardType",
         db.GetCodeFromName(QStringLiteral("tAwardType"), QStringLiteral("技术开发类项目"))});
  }
  // The subject-category dialog has no form values. Saving it asks whether to fill the code now;
  // FillDialog answers yes and picks three levels in the modal picker. The last level's code,
  // 2103035, is what gets stored.
  return {
      {.part = "RecommendEtcInfo",
       .window = "FrmRecommend",
       .ok = "btnOK",
       .form = basics,
       .dataPart = "projectBasicInfo",
       .stored = stored},
      {.part = "SubjectCategoryInfo",
       .window = "FrmSubjectCategory",
       .ok = "btnSave",
       .dataPart = "projectBasicInfo",
       .stored = {{-1, "projectBasicInfoSubjectCategoryCode1", "2103035"}},
       .asked = {QStringLiteral("当前没有填写学科代码，希望现在填么？")},
       .picker = {{"cbbSCOne", "210-农业科学技术"},
                  {"cbbSCTwo", "21030-农艺学"},
                  {"cbbSCThree", "2103035-作物育种学与良种繁育学"}},
       .pickerOk = "btnOk"},
  };
}

// A text dialog filled only through its memo. dataPart is left empty unless the stored values sit
// in another part, as they do for the recommending unit's suggestion.
DialogFill TextArea(const QString& part, const QString& text, const QString& dataPart = {}) {
  return {.part = part,
          .window = "FrmTextArea",
          .ok = "btnOk",
          .form = {{"mmoTextArea", text}},
          .dataPart = dataPart};
}

// Money typed key by key, losses and empty cells among them; the dialog keeps
// two decimals, writes 0 for an empty cell and sums each column.
DialogFill Economy() {
  // Each control name is edt followed by its stored key. A null typed value marks a cell that is
  // computed and never typed.
  struct Cell {
    const char* control;  // "edt" + its key
    const char* typed;
    const char* stored;
  } cells[] = {
      {"edteconomyBenefitNewProfitBefore1", "120.5", "120.5"},
      {"edteconomyBenefitNewProfit1", "-1", "-1"},
      {"edteconomyBenefitNewProfit2", "35.456", "35.45"},
      {"edteconomyBenefitNewProfit3", "", "0"},
      {"edteconomyBenefitTotalProfit", nullptr, "154.95"},
      {"edteconomyBenefitNewTaxBefore1", "-2.5", "-2.5"},
      {"edteconomyBenefitNewTax1", "0", "0"},
      {"edteconomyBenefitNewTax2", "10", "10"},
      {"edteconomyBenefitNewTax3", "-0.75", "-0.75"},
      {"edteconomyBenefitTotalTax", nullptr, "6.75"},
      {"edteconomyBenefitNewForexBefore1", "1000", "1000"},
      {"edteconomyBenefitNewForex1", "2000.1", "2000.1"},
      {"edteconomyBenefitNewForex2", "", "0"},
      {"edteconomyBenefitNewForex3", "3000", "3000"},
      {"edteconomyBenefitTotalForex", nullptr, "6000.1"},
      {"edteconomyBenefitTotalUnderrunBefore1", "-1", "-1"},
      {"edteconomyBenefitTotalUnderrun1", "-1", "-1"},
      {"edteconomyBenefitTotalUnderrun2", "-1", "-1"},
      {"edteconomyBenefitTotalUnderrun3", "-1", "-1"},
      {"edteconomyBenefitTotalUnderrun", nullptr, "-4"},
      {"edteconomyBenefitInvestYear1", "2024", "2024"},
      {"edteconomyBenefitInvestYear2", "2025", "2025"},
      {"edteconomyBenefitInvestYear3", "2026", "2026"},
      {"edteconomyBenefitInvestYear1Before", nullptr, "2023年及以前"},
  };
  // Each total is the sum of its stored column. Profit: 120.5 - 1 + 35.45 + 0 = 154.95, with
  // 35.456 kept as 35.45. Tax: -2.5 + 0 + 10 - 0.75 = 6.75. Forex: 1000 + 2000.1 + 0 + 3000 =
  // 6000.1. Underrun: four times -1 gives -4.
  DialogFill fill{.part = "economyBenefit", .window = "FrmEconomy", .ok = "Button1"};
  for (const Cell& c : cells) {
    if (c.typed) fill.form.push_back({c.control, QString::fromUtf8(c.typed)});
    // c.control + 3 steps past the edt prefix of the C string. Every cell, typed or not, gets a
    // stored entry with row -1.
    fill.stored.push_back({-1, c.control + 3, QString::fromUtf8(c.stored)});
  }
  fill.form.push_back({"mmoeconomyBenefitCalulationPrinciple", "按企业财务报表计算。\n万元。"});
  fill.form.push_back({"mmoeconomyBenefitSocialBenefit", "节约电能，减少排放"});
  return fill;
}

// An award of the code table and one typed as 其它.
DialogFill Awards() {
  // The second award uses 其它, so its typed type and unit are stored with the （其它） suffix. The
  // first award's unit, 国务院, is never typed and comes with the chosen award type.
  return {
      .part = "awardInfo",
      .window = "FrmAward",
      .ok = "btnSave",
      .editor = "frmAwardModify",
      .editorOk = "btnOk",
      .records = {{{"edtawardInfoItemName", "高效电机关键技术"},
                   {"cbbawardInfoTypeName", "国家科学技术进步奖"},
                   {"edtawardInfoRank", "二等奖"},
                   {"DTPawardInfoItemDate", "2015-12-20"}},
                  {{"edtawardInfoItemName", "电机节能改造"},
                   {"cbbawardInfoTypeName", "其它"},
                   {"edtawardInfoTypeNameExtra", "全国电机行业创新奖"},
                   {"edtawardInfoUnitExtra", "中国电器工业协会"},
                   {"edtawardInfoRank", "一等奖"},
                   {"DTPawardInfoItemDate", "2026-03-01"}}},
      .stored = {{0, "awardInfoTypeNameExtra", "国家科学技术进步奖"},
                 {0, "awardInfoUnitExtra", "国务院"},
                 {1, "awardInfoTypeNameExtra", "全国电机行业创新奖（其它）"},
                 {1, "awardInfoUnitExtra", "中国电器工业协会（其它）"}},
  };
}

// The identifier is stored as the typed identifier followed by the start and end years in
// brackets: K2009-01 with 2008 and 2010 gives K2009-01(2008-2010).
DialogFill TechPlans() {
  return {
      .part = "techPlanInfo",
      .window = "FrmTechPlan",
      .ok = "btnSave",
      .editor = "FrmTechPlanModify",
      .editorOk = "btnOk",
      .records = {{{"edtechPlanInfoProjectIdentifier", "K2009-01"},
                   {"cbbtechPlanInfoProjectIdentifierYear", "2008"},
                   {"cbbtechPlanInfoProjectIdentifierEndYear", "2010"},
                   {"edttechPlanInfoProjectName", "高效电机研究"},
                   {"cbbtechPlanInfoProjectType", "国家计划"},
                   {"edttechPlanInfoIssueUnit", "科学技术部"}}},
      .stored = {{0, "techPlanInfoProjectIdentifier", "K2009-01(2008-2010)"}},
  };
}

// Each added person is stored with its position as order, 1 and 2 for rows 0 and 1.
DialogFill Persons() {
  return {.part = "completePersonInfo",
          .window = "FrmMainCompleteMen",
          .ok = "btnSave",
          .editor = "FrmMainCompleteMenModify",
          .editorOk = "Button1",
          .records = {Person("张三", "450102197001011232"), Person("李四", "450102197503152342")},
          .stored = {{0, "completeMenOrder", "1"}, {1, "completeMenOrder", "2"}}};
}

// Units get their order the same way as persons.
DialogFill Units() {
  return {.part = "completeUnit",
          .window = "FrmCompleteUnitInfo",
          .ok = "btnSave",
          .editor = "FrmCompleteUnitInfoModify",
          .editorOk = "Button1",
          .records = {Unit("广西大学"), Unit("广西电机厂")},
          .stored = {{0, "completeUnitOrder", "1"}, {1, "completeUnitOrder", "2"}}};
}

DialogFill IntellectualProperty() {
  return {.part = "intellectualProperty",
          .window = "FrmIntellectualProperty",
          .ok = "btnSave",
          .editor = "FrmIntellectualPropertyModify",
          .editorOk = "btnOk",
          .records = {{{"edtintellectualPropertyName", "一种高效电机"},
                       {"cbbintellectualPropertyType", "发明专利权"},
                       {"cbbintellectualPropertyCountry", "中国"},
                       {"edtintellectualPropertyCode", "ZL201010001234.5"}}}};
}

// The lowercased award is the prefix of the award's own parts; FMJ gives fmjProjectSummary. The
// economy flag adds the economy dialog and the intellectual-property list, and the ZRJ fill passes
// false.
NominationFill ProjectNomination(const char* award, QStringList pages, bool economy) {
  const QString a = QString::fromLatin1(award).toLower();
  std::vector<DialogFill> dialogs = ProjectBasics(a == QLatin1String("jbj"));
  dialogs.push_back(
      TextArea(a + "ProjectSummary", QStringLiteral("本项目选育优质稻新品种。\n推广面积大。")));
  if (economy) dialogs.push_back(Economy());
  dialogs.push_back(Awards());
  dialogs.push_back(TechPlans());
  dialogs.push_back(Persons());
  dialogs.push_back(Units());
  DialogFill suggestion =
      TextArea("projectRecommendUnitSuggestionPart", QStringLiteral("同意推荐。\n建议授予一等奖。"),
               "projectRecommendUnitSuggestion");
  // The wanted grade is stored with row -1 in the suggestion's dataPart, not in the dialog's own
  // part.
  suggestion.stored = {{-1, "projectRecommendUnitSuggestionWantedAwardGrade", "一等奖"}};
  dialogs.push_back(suggestion);
  if (economy) dialogs.push_back(IntellectualProperty());
  return {.award = award,
          .dialogs = dialogs,
          .fields = {{"bProjectName", "优质稻新品种选育"}, {"bKeywords", "水稻；育种"}},
          .checkBoxes = {QStringLiteral("bCheckboxFirst")},
          .pages = pages};
}

// The nominee of a GZJ or JCJ nomination and the career.
NominationFill PersonNomination(const char* award) {
  const QString a = QString::fromLatin1(award).toLower();
  // The work history stores each period as start and end joined by 至. For example, 2001-09-01 and
  // 2005-07-01 give 2001-09-01至2005-07-01.
  return {
      .award = award,
      .dialogs = {{.part = "personBasicInfo",
                   .window = "FrmPersonBasicInfo",
                   .ok = "btnOk",
                   .form = {{"edtPersonBasicInfoName", "李明"},
                            {"edtPersonBasicInfoIdentifier", "450102198003152316"},
                            {"edtPersonBasicInfoBirthPlace", "广西南宁"},
                            {"edtPersonBasicInfoMajor", "电气工程"},
                            {"edtPersonBasicInfoUnitName", "广西大学"},
                            {"edtPersonBasicInfoUnitAddress", "南宁市大学东路100号"},
                            {"edtPersonBasicInfoUnitZipCode", "530004"},
                            {"edtPersonBasicInfoUnitPhone", "0771-3232100"},
                            {"edtPersonBasicInfoEmail", "liming@gxu.edu.cn"},
                            {"mmoPersonBasicInfoEducationInfo",
                             "1998年毕业于清华大学\n2003年获博士学位"},
                            {"cbbPersonBasicInfoSex", "男"},
                            {"cbbPersonBasicInfoNation", "壮族"},
                            {"cbbPersonBasicInfoParty", "中国共产党"},
                            {"cbbPersonBasicInfoTechnicalTitle", "教授"},
                            {"cbbPersonBasicInfoEducationalLevel", "博士研究生"},
                            {"cbbPersonBasicInfoHighestDegree", "博士"},
                            {"DTPPersonBasicInfoBirthDate", "1980-03-15"}}},
                  {.part = "workHistory",
                   .window = "FrmWorkHistory",
                   .ok = "btnSave",
                   .editor = "FrmWorkHistoryModify",
                   .editorOk = "Button1",
                   .records = {{{"DTPWorkHistoryPeriodStart", "2001-09-01"},
                                {"DTPWorkHistoryPeriodEnd", "2005-07-01"},
                                {"edtWorkHistoryUnit", "广西大学"},
                                {"edtWorkHistoryAdministrativeJob", "讲师"}},
                               {{"DTPWorkHistoryPeriodStart", "2005-07-01"},
                                {"DTPWorkHistoryPeriodEnd", "2026-01-01"},
                                {"edtWorkHistoryUnit", "广西大学电气工程学院"},
                                {"edtWorkHistoryAdministrativeJob", "教授、院长"}}},
                   .stored = {{0, "workHistoryPeriod", "2001-09-01至2005-07-01"},
                              {1, "workHistoryPeriod", "2005-07-01至2026-01-01"}}},
                  Awards(),
                  IntellectualProperty(),
                  TextArea(a + "PersonWorkUnitSuggestion",
                           QStringLiteral("情况属实，同意推荐。\n广西大学")),
                  TextArea(a + "PersonRecommendUnitSuggestion", QStringLiteral("同意推荐。"))},
      .pages = {a + "PersonMainContributions", a + "PersonMainScienceDiscoveryEtc",
                a + "PaperAndBook"},
  };
}

// The HZJ part names carry the hzj prefix directly. Among stored values, only the three basic-info
// dates are listed.
NominationFill CooperationNomination() {
  return {
      .award = "HZJ",
      .dialogs = {{.part = "hzjPersonBasicInfo",
                   .window = "FrmHZJBasicInfo",
                   .ok = "btnOk",
                   .form = {{"edthzjPersonBasicInfoName", "John Smith"},
                            {"edthzjPersonBasicInfoAddress", "10 Downing Street, London"},
                            {"edthzjPersonBasicInfoZipCode", "SW1A 2AA"},
                            {"edthzjPersonBasicInfoPhone", "+44-20-79460000"},
                            {"edthzjPersonBasicInfoCooperationUnit", "广西大学"},
                            {"cbbhzjPersonBasicInfoRecommendUnit", "南宁市科学技术局"},
                            {"DTPhzjPersonBasicInfoBirthDate", "1958-04-02"},
                            {"DTPhzjPersonBasicInfoCooperationStartDate", "2018-03-01"},
                            {"DTPhzjPersonBasicInfoCooperationEndDate", "2022-06-30"}},
                   .stored = {{-1, "hzjPersonBasicInfoBirthDate", "1958-04-02"},
                              {-1, "hzjPersonBasicInfoCooperationStartDate", "2018-03-01"},
                              {-1, "hzjPersonBasicInfoCooperationEndDate", "2022-06-30"}}},
                  {.part = "hzjPersonRecommendUnitSuggestion",
                   .window = "FrmHZJRecommendationSuggestions",
                   .ok = "btnOk",
                   .form = {{"cbbhzjRecommendUnit", "广西壮族自治区科学技术厅"},
                            {"edthzjRecommendUnitAddress", "南宁市星湖路"},
                            {"edthzjRecommendUnitZipCode", "530022"},
                            {"edthzjRecommendUnitContactPerson", "王芳"},
                            {"edthzjRecommendUnitPhone", "0771-5886000"},
                            {"edthzjRecommendUnitEmail", "kjt@gxst.gov.cn"},
                            {"edthzjRecommendUnitFax", "0771-5886001"},
                            {"mmohzjRecommendUnitContent",
                             "同意推荐。\n该专家长期与我区开展合作。"}}}},
      .pages = {QStringLiteral("hzjExpertResume"), QStringLiteral("hzjMainContributions")},
  };
}

}  // namespace

// Lets gtest name a parameterised case by its award code alone.
void PrintTo(const NominationFill& n, std::ostream* os) { *os << n.award; }

// Six fills: two person awards, the cooperation award and three project awards. ZRJ is the only
// project fill without the economy and intellectual-property dialogs.
std::vector<NominationFill> EveryNomination() {
  return {
      PersonNomination("GZJ"),
      PersonNomination("JCJ"),
      CooperationNomination(),
      ProjectNomination("FMJ", {"fmjProjectTechnologyInvention", "fmjEvaluationAndApplication"},
                        true),
      ProjectNomination("JBJ", {"jbjProjectMainCreativity", "jbjEvaluationAndApplication"}, true),
      ProjectNomination(
          "ZRJ",
          {"zrjProjectScientificDiscovery", "zrjEvaluationAndApplication", "zrjPaperAndBook"},
          false)};
}

// Finds the tag by asking the profile for each tag's part name, from 1 to 19. A part with no tag
// records a failure and returns 0.
int TagOf(const QString& part) {
  for (int tag = 1; tag < 20; ++tag)
    if (GetProfilePartString(tag) == part) return tag;
  ADD_FAILURE() << "no tag for " << part.toStdString();
  return 0;
}

void FillDialog(const DialogFill& d, RecordingUiService& ui, const std::function<void(int)>& open) {
  // Recorded messages are cleared, so the final check sees only this dialog's.
  ui.Clear();
  // For a dialog with a picker, the first question is answered yes. The handler then fills and
  // confirms the modal picker that follows and returns 1 as its result.
  if (d.pickerOk) {
    ui.ScriptAnswers({true});
    ui.SetModalHandler([&d](QObject* dialog) {
      auto* picker = static_cast<QWidget*>(dialog);
      FillForm(picker, d.picker);
      Click(picker, d.pickerOk);
      return 1;
    });
  }
  // open receives the tag, so the caller decides how the dialog is opened.
  open(TagOf(d.part));
  QWidget* form = Window(QLatin1String(d.window));
  ASSERT_NE(form, nullptr) << d.window;
  // The dialog in front takes the focus, so that a field is left when the
  // next one is typed into or a button is clicked.
  QApplication::setActiveWindow(form);
  FillForm(form, d.form);
  // Each record goes through btnAdd and the editor. The editor must close on its OK; otherwise the
  // refusal messages are reported and the fill stops.
  for (const FormValues& record : d.records) {
    Click(form, "btnAdd");
    QWidget* editor = Window(QLatin1String(d.editor));
    ASSERT_NE(editor, nullptr) << d.editor;
    QApplication::setActiveWindow(editor);
    FillForm(editor, record);
    Click(editor, d.editorOk);
    ASSERT_EQ(Window(QLatin1String(d.editor)), nullptr)
        << d.editor << " refused: " << ui.texts().join(u'|').toStdString();
    // Focus goes back to the list before the next btnAdd.
    QApplication::setActiveWindow(form);
  }
  Click(form, d.ok);
  // Only the expected questions may have been shown, and the window must be closed after its save
  // button.
  EXPECT_EQ(ui.texts(), d.asked) << d.window;
  EXPECT_EQ(Window(QLatin1String(d.window)), nullptr) << d.window << " stays open";
  // Removes the picker handler, so later dialogs get no scripted picker.
  ui.SetModalHandler(nullptr);
}

}  // namespace qelm::testing
