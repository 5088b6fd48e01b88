// Renders the entry dialogs (with sample values), the record editors, the
// subject-category picker and the information box offscreen on sample FMJ,
// GZJ and HZJ nominations and writes them as PNG files: dialog_screenshots DIR.
// Fails when a dialog of the list (host/entry_dialog_names.h) has no picture.
#include "addin/addin_main.h"
#include "dialogs/form_dispatcher.h"
#include "dialogs/frm_inform.h"
#include "dialogs/frm_subject_category.h"
#include "dialogs/resource_strings.h"
#include "document/part_form.h"
#include "host/entry_dialog_names.h"
#include "host/host_context.h"
#include "host/recording_ui_service.h"
#include "host/ui_service.h"
#include "templates/builtin_templates.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>
#include <functional>
#include <string>

namespace {

// Returns the first visible top-level widget with that object name, or null. Hidden windows with
// the same name are passed over, so a dialog closed earlier is not taken for the one just opened.
QWidget* Window(const char* objectName) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String(objectName) && w->isVisible()) return w;
  return nullptr;
}

// Values by control name: edits and memos get the text, lists select it,
// date pickers take it as yyyy-MM-dd.
void Fill(QWidget* form, std::initializer_list<std::pair<const char*, const char*>> values) {
  // A name that no child carries gives null, which each qobject_cast below turns into null again,
  // so that value is skipped without notice. A widget of none of the four kinds is skipped the
  // same way.
  for (const auto& [name, value] : values) {
    QWidget* w = form->findChild<QWidget*>(QLatin1String(name));
    const QString text = QString::fromUtf8(value);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      // findText gives -1 for a text the list lacks, and index -1 leaves nothing selected. An
      // editable combo then takes the text as typed, so it can show values from outside its list.
      combo->setCurrentIndex(combo->findText(text));
      if (combo->isEditable()) combo->setCurrentText(text);
    } else if (auto* date = qobject_cast<QDateEdit*>(w)) {
      // Qt::ISODate reads the yyyy-MM-dd form the value tables use; for example, 2016-12-18
      // becomes 18 December 2016.
      date->setDate(QDate::fromString(text, Qt::ISODate));
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      edit->setText(text);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
      memo->setPlainText(text);
    }
  }
}

// Rows of a list dialog from numbered keys: stems[c] + row number.
void FillRows(QWidget* list, const char* part, const std::vector<const char*>& stems,
              const std::vector<std::vector<const char*>>& rows) {
  qelm::PartList values;
  // Keys are the stem plus the 1-based row number: stems {awardInfoItemName, awardInfoItemDate}
  // and two rows give awardInfoItemName1, awardInfoItemDate1, awardInfoItemName2 and
  // awardInfoItemDate2. A row shorter than the stems leaves the later keys unset, and cells past
  // the last stem are dropped.
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < stems.size() && c < rows[r].size(); ++c)
      values.setValue(QString::fromLatin1(stems[c]) + QString::number(r + 1),
                      QString::fromUtf8(rows[r][c]));
  // The window must be a PartForm, or dynamic_cast gives null. -1 is passed as the last argument
  // here, while 0 goes with the empty list used to reset a list before closing it.
  dynamic_cast<qelm::PartForm*>(list)->SetFrmWithStringList(values, QString::fromLatin1(part), -1);
}

bool Save(QWidget* w, const QDir& out, const char* file) {
  // A window that could not be found counts as a failed picture.
  if (!w) return false;
  // Pending events are handled first, so the filled values and any layout changes they cause are
  // painted before grab() takes the picture. The .png suffix of the file name picks the format.
  QApplication::processEvents();
  return w->grab().save(out.filePath(QLatin1String(file)));
}

// A new nomination of the award type in its own folder, in force for the host.
void StartNomination(const QTemporaryDir& dir, const QString& award) {
  // Dialogs still open on the previous nomination are released before the host is pointed at the
  // new one.
  qelm::ReleaseEntryDialogs();
  // Each award gets its own subfolder, so nominations with the same file name sit side by side in
  // one temporary folder.
  QDir().mkpath(dir.filePath(award));
  const QString file = qelm::templates::NominationFileName();
  qelm::templates::CreateNomination(award, dir.filePath(award + u'/' + file),
                                    QStringLiteral("2026"));
  // The award year goes in twice: as text to CreateNomination and as a number here.
  qelm::InitiaMain(dir.filePath(award), file, award, 2026);
}

// Opens the dialog of the tag, fills it and saves its picture; a list
// dialog's editor too, opened with 新增 and filled.
bool Shoot(const QDir& out, int tag, const char* window, const char* file,
           const std::function<void(QWidget*)>& fill, const char* editorWindow = nullptr,
           const char* editorFile = nullptr,
           std::initializer_list<std::pair<const char*, const char*>> editorValues = {}) {
  // One entry dialog at a time: the open ones are closed first.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) w->close();
  // The same tag opens different windows under different awards: tag 1 opens FrmRecommend on FMJ,
  // FrmPersonBasicInfo on GZJ and FrmHZJBasicInfo on HZJ.
  qelm::CallMain(tag);
  QWidget* form = Window(window);
  // If the expected window is not shown, there is no picture, the result is false and the editor
  // is not tried.
  if (!form) return false;
  fill(form);
  bool ok = Save(form, out, file);
  // The editor is opened with the list's btnAdd, as a user opens it, and stays open when Shoot
  // returns. The next Shoot closes it, or the caller uses it first.
  if (editorWindow) {
    form->findChild<QPushButton*>(QStringLiteral("btnAdd"))->click();
    QWidget* editor = Window(editorWindow);
    if (!editor) return false;
    Fill(editor, editorValues);
    // Because of &=, a failed list picture still makes the result false even when the editor's
    // picture is written.
    ok &= Save(editor, out, editorFile);
  }
  return ok;
}

// Starts on the FMJ nomination the caller left in force, then switches to GZJ and HZJ and never
// switches back. Any FMJ dialog must therefore be shot before this is called.
bool ShootEntryDialogs(const QDir& out, const QTemporaryDir& dir) {
  bool ok = true;
  // Three awards with five stems per row, then an editor given a name, a rank and a date.
  ok &= Shoot(out, 5, "FrmAward", "TFrmAward.png",
              [](QWidget* list) {
                FillRows(list, "awardInfo",
                         {"awardInfoItemName", "awardInfoItemDate", "awardInfoTypeNameExtra",
                          "awardInfoRank", "awardInfoUnitExtra"},
                         {{"高效电机关键技术研究与应用", "2015-12-20", "国家科学技术进步奖",
                           "二等奖", "国务院"},
                          {"高效电机电磁设计方法", "2013-11-08", "南宁市科学技术进步奖", "一等奖",
                           "南宁市人民政府"},
                          {"电机节能改造技术", "2012-06-01", "全国电机行业创新奖（其它）", "一等奖",
                           "中国电器工业协会（其它）"}});
              },
              "frmAwardModify", "TfrmAwardModify.png",
              {{"edtawardInfoItemName", "高效电机控制系统"},
               {"edtawardInfoRank", "二等奖"},
               {"DTPawardInfoItemDate", "2016-12-18"}});
  // The award editor is still open after Shoot. Choosing an award type in code does not emit
  // activated, which only a user's choice emits, so it is emitted by hand to run the form's
  // reaction. This picture then replaces TfrmAwardModify.png. If the editor is missing, Shoot has
  // already made ok false.
  if (QWidget* editor = Window("frmAwardModify")) {
    auto* award = editor->findChild<QComboBox*>(QStringLiteral("cbbawardInfoTypeName"));
    award->setCurrentIndex(award->findText(QStringLiteral("中国机械工业科学技术奖")));
    Q_EMIT award->activated(award->currentIndex());
    ok &= Save(editor, out, "TfrmAwardModify.png");
  }
  // Two technical plans. The editor also picks a start year and an end year from two combo boxes.
  ok &= Shoot(out, 6, "FrmTechPlan", "TFrmTechPlan.png",
              [](QWidget* list) {
                FillRows(
                    list, "techPlanInfo",
                    {"techPlanInfoProjectIdentifier", "techPlanInfoProjectName",
                     "techPlanInfoProjectType", "techPlanInfoIssueUnit"},
                    {{"2009BAA12B03(2009-2011)", "高效节能电机关键技术", "国家计划", "科学技术部"},
                     {"桂科攻1098002(2010-2012)", "高效电机产业化", "省、市、自治区计划",
                      "广西科学技术厅"}});
              },
              "FrmTechPlanModify", "TFrmTechPlanModify.png",
              {{"edtechPlanInfoProjectIdentifier", "2011GXNSFA01"},
               {"cbbtechPlanInfoProjectIdentifierYear", "2011"},
               {"cbbtechPlanInfoProjectIdentifierEndYear", "2013"},
               {"edttechPlanInfoProjectName", "电机损耗机理研究"},
               {"cbbtechPlanInfoProjectType", "基金资助"},
               {"edttechPlanInfoIssueUnit", "广西自然科学基金委员会"}});
  // The economy form has no list and no editor. Three years of figures go into fields numbered 1
  // to 3, and fields not named here keep what the form shows.
  ok &= Shoot(out, 4, "FrmEconomy", "TFrmEconomy.png", [](QWidget* form) {
    Fill(form, {{"edteconomyBenefitInvestYear1", "2023"},
                {"edteconomyBenefitInvestYear2", "2024"},
                {"edteconomyBenefitInvestYear3", "2025"},
                {"edteconomyBenefitNewProfitBefore1", "-12.5"},
                {"edteconomyBenefitNewProfit1", "356.8"},
                {"edteconomyBenefitNewProfit2", "512.36"},
                {"edteconomyBenefitNewProfit3", "688"},
                {"edteconomyBenefitNewTax1", "60.5"},
                {"edteconomyBenefitNewTax2", "87.2"},
                {"edteconomyBenefitNewTax3", "110.45"},
                {"edteconomyBenefitNewForex2", "35"},
                {"edteconomyBenefitNewForex3", "52.5"},
                {"edteconomyBenefitTotalUnderrun1", "120"},
                {"edteconomyBenefitTotalUnderrun2", "180.3"},
                {"edteconomyBenefitTotalUnderrun3", "240"},
                {"mmoeconomyBenefitCalulationPrinciple",
                 "新增利润、新增税收按应用单位财务报表统计；节支总额按节约电费计算。"},
                {"mmoeconomyBenefitSocialBenefit",
                 "项目成果推广应用后，年节电约2亿千瓦时，减少二氧化碳排放约16万吨。"}});
  });

  // From here, tags 1 and 2 open the GZJ dialogs, not the FMJ ones used above.
  StartNomination(dir, QStringLiteral("GZJ"));
  ok &= Shoot(out, 1, "FrmPersonBasicInfo", "TFrmPersonBasicInfo.png", [](QWidget* form) {
    Fill(form, {{"edtPersonBasicInfoName", "李明"},
                {"cbbPersonBasicInfoSex", "男"},
                {"DTPPersonBasicInfoBirthDate", "1980-03-15"},
                {"edtPersonBasicInfoIdentifier", "450102198003152316"},
                {"edtPersonBasicInfoBirthPlace", "广西南宁"},
                {"cbbPersonBasicInfoNation", "壮族"},
                {"cbbPersonBasicInfoParty", "中国共产党"},
                {"cbbPersonBasicInfoTechnicalTitle", "教授"},
                {"cbbPersonBasicInfoEducationalLevel", "博士研究生"},
                {"cbbPersonBasicInfoHighestDegree", "博士"},
                {"edtPersonBasicInfoMajor", "电气工程"},
                {"edtPersonBasicInfoUnitName", "广西大学"},
                {"edtPersonBasicInfoUnitAddress", "南宁市大学东路100号"},
                {"edtPersonBasicInfoUnitZipCode", "530004"},
                {"edtPersonBasicInfoUnitPhone", "0771-3232100"},
                {"mmoPersonBasicInfoEducationInfo",
                 "1998年毕业于清华大学电机工程系，获学士学位\n2003年毕业于清华大学，获博士学位"},
                {"edtPersonBasicInfoAdministrativeJob", "院长"},
                {"edtPersonBasicInfoEmail", "liming@gxu.edu.cn"},
                {"DTPPersonBasicInfoDegreeDate", "2003-07-01"}});
  });
  // Each work period is written as a single text in the rows, while the editor takes the period as
  // two date pickers.
  ok &= Shoot(out, 2, "FrmWorkHistory", "TFrmWorkHistory.png",
              [](QWidget* list) {
                FillRows(list, "workHistory",
                         {"WorkHistoryPeriod", "WorkHistoryUnit", "WorkHistoryAdministrativeJob"},
                         {{"2003-07-01至2008-06-30", "广西大学电气工程学院", "讲师"},
                          {"2008-07-01至2015-06-30", "广西大学电气工程学院", "副教授"},
                          {"2015-07-01至2025-12-31", "广西大学电气工程学院", "教授、院长"}});
              },
              "FrmWorkHistoryModify", "TFrmWorkHistoryModify.png",
              {{"DTPWorkHistoryPeriodStart", "2001-09-01"},
               {"DTPWorkHistoryPeriodEnd", "2003-06-30"},
               {"edtWorkHistoryUnit", "清华大学电机工程系"},
               {"edtWorkHistoryAdministrativeJob", "博士研究生"}});

  // HZJ replaces GZJ, in a third subfolder of the same temporary folder.
  StartNomination(dir, QStringLiteral("HZJ"));
  ok &= Shoot(out, 1, "FrmHZJBasicInfo", "TFrmHZJBasicInfo.png", [](QWidget* form) {
    Fill(form, {{"edthzjPersonBasicInfoName", "John Smith"},
                {"edthzjPersonBasicInfoAddress",
                 "Department of Engineering, University of Cambridge, UK"},
                {"edthzjPersonBasicInfoZipCode", "CB2 1PZ"},
                {"edthzjPersonBasicInfoPhone", "+44-1223-332600"},
                {"edthzjPersonBasicInfoCooperationUnit", "广西大学"},
                {"cbbhzjPersonBasicInfoRecommendUnit", "广西壮族自治区科学技术厅"},
                {"DTPhzjPersonBasicInfoBirthDate", "1958-04-02"},
                {"cbbhzjPersonBasicInfoSex", "男"},
                {"edthzjPersonBasicInfoNationality", "英国"},
                {"cbbhzjPersonBasicInfoTechnicalTitle", "教授"},
                {"cbbhzjPersonBasicInfoHighestDegree", "博士"},
                {"edthzjPersonBasicInfoMajor", "电力电子"},
                {"edthzjPersonBasicInfoUnit", "剑桥大学"},
                {"edthzjPersonBasicInfoCooperationDirection", "高效电机与电力电子"},
                {"DTPhzjPersonBasicInfoCooperationStartDate", "2012-05-01"},
                {"DTPhzjPersonBasicInfoCooperationEndDate", "2025-10-31"}});
  });
  // Tag 2 under HZJ is a single form with no editor, filled like the basic information.
  ok &= Shoot(out, 2, "FrmHZJRecommendationSuggestions", "TFrmHZJRecommendationSuggestions.png",
              [](QWidget* form) {
                Fill(form,
                     {{"cbbhzjRecommendUnit", "广西壮族自治区科学技术厅"},
                      {"edthzjRecommendUnitAddress", "南宁市星湖路"},
                      {"edthzjRecommendUnitZipCode", "530022"},
                      {"edthzjRecommendUnitContactPerson", "王芳"},
                      {"edthzjRecommendUnitPhone", "0771-5886000"},
                      {"edthzjRecommendUnitEmail", "kjt@gxst.gov.cn"},
                      {"edthzjRecommendUnitFax", "0771-5886001"},
                      {"mmohzjRecommendUnitContent",
                       "Smith教授自2012年起与广西大学合作开展高效电机研究，帮助建立了联合实验室，"
                       "培养博士研究生8名，合作成果获国家科学技术进步奖二等奖。\n同意推荐。"}});
              });
  // True only if every dialog above appeared and every picture was written.
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // The platform is chosen when QApplication is built, so offscreen must be set before that. A
  // value already in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // QApplication removes the Qt options it knows from argc and argv, so only the output folder is
  // left to count.
  if (argc != 2) {
    std::fprintf(stderr, "usage: dialog_screenshots DIR\n");
    return 2;
  }
  // Sets one application font, a CJK family at 10 points, for every dialog drawn below.
  QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 10));
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(out.path());
  // Questions get the recorder's default answer. ScopedUi installs the recorder for the rest of
  // main and owns it after the move.
  auto recorder = std::make_unique<qelm::RecordingUiService>();
  recorder->SetDefaultAnswer(true);  // closing a list drops its unsaved sample rows
  qelm::ScopedUi ui(std::move(recorder));

  // The FMJ nomination sits in the root of the temporary folder, unlike the GZJ and HZJ ones that
  // StartNomination puts in subfolders. Everything up to ShootEntryDialogs runs on it.
  QTemporaryDir dir;
  const QString file = qelm::templates::NominationFileName();
  qelm::templates::CreateNomination(QStringLiteral("FMJ"), dir.filePath(file),
                                    QStringLiteral("2026"));
  qelm::InitiaMain(dir.path(), file, QStringLiteral("FMJ"), 2026);

  bool ok = true;
  // Tag 3 opens the text area. If it does not appear, ok is left as it is here, and the check
  // against kEntryDialogNames at the end reports the missing picture.
  qelm::CallMain(3);
  if (QWidget* text = Window("FrmTextArea")) {
    text->findChild<QPlainTextEdit*>(QStringLiteral("mmoTextArea"))
        ->setPlainText(QStringLiteral(
            "本项目属于电气工程领域，针对高效电机设计与制造中的关键技术难题，经过十年的研究，"
            "提出了一种新的电磁设计方法，研制了系列高效节能电机。\n\n"
            "主要技术创新：一、建立了电机多物理场耦合分析模型；二、发明了低损耗定子结构；"
            "三、开发了电机控制软件。\n\n项目成果已在多家企业推广应用，取得了显著的经济和社会效益"
            "。"));
    ok &= Save(text, out, "TFrmTextArea.png");
    text->findChild<QPushButton*>(QStringLiteral("BtnCancel"))->click();
  }

  // Tag 10 opens the intellectual-property list. Its three rows are built key by key, the same way
  // FillRows builds them.
  qelm::CallMain(10);
  if (QWidget* list = Window("FrmIntellectualProperty")) {
    qelm::PartList rows;
    const char* sample[][4] = {
        {"一种高效电机及其制造方法", "发明专利权", "中国", "ZL201010001234.5"},
        {"电机定子冷却结构", "实用新型专利权", "中国", "ZL201120004567.8"},
        {"电机控制软件V1.0", "计算机软件著作权", "中国", "2011SR012345"}};
    const char* stems[] = {"intellectualPropertyName", "intellectualPropertyType",
                           "intellectualPropertyCountry", "intellectualPropertyCode"};
    // r + 1 makes the keys 1-based: intellectualPropertyName1 up to intellectualPropertyCode3.
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c)
        rows.setValue(QString::fromLatin1(stems[c]) + QString::number(r + 1),
                      QString::fromUtf8(sample[r][c]));
    dynamic_cast<qelm::PartForm*>(list)->SetFrmWithStringList(
        rows, QStringLiteral("intellectualProperty"), -1);
    ok &= Save(list, out, "TFrmIntellectualProperty.png");
    list->findChild<QPushButton*>(QStringLiteral("btnAdd"))->click();
    if (QWidget* editor = Window("FrmIntellectualPropertyModify")) {
      editor->findChild<QLineEdit*>(QStringLiteral("edtintellectualPropertyName"))
          ->setText(QStringLiteral("驱动芯片布图设计"));
      // Type and country are chosen by index, not by text, so the picture shows whatever items sit
      // at positions 3 and 0.
      editor->findChild<QComboBox*>(QStringLiteral("cbbintellectualPropertyType"))
          ->setCurrentIndex(3);
      editor->findChild<QComboBox*>(QStringLiteral("cbbintellectualPropertyCountry"))
          ->setCurrentIndex(0);
      editor->findChild<QLineEdit*>(QStringLiteral("edtintellectualPropertyCode"))
          ->setText(QStringLiteral("BS.11500001.2"));
      ok &= Save(editor, out, "TFrmIntellectualPropertyModify.png");
      editor->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    } else {
      ok = false;
    }
    // Back to the rows of the nomination, so the list closes without a question.
    dynamic_cast<qelm::PartForm*>(list)->SetFrmWithStringList(
        qelm::PartList(), QStringLiteral("intellectualProperty"), 0);
    list->close();
  } else {
    ok = false;
  }

  // On FMJ, tag 1 opens FrmRecommend. Its two date pickers take ISO dates through Fill, and the
  // picture is taken before Button1 is clicked.
  qelm::CallMain(1);
  if (QWidget* basics = Window("FrmRecommend")) {
    Fill(basics, {{"cmbRecommendUnit", "柳州市科学技术局"},
                  {"cmbNationalEconomy", "制造业"},
                  {"DTPStartDate", "2015-03-01"},
                  {"DTPEndDate", "2024-12-31"}});
    ok &= Save(basics, out, "TFrmRecommend.png");
    basics->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
  } else {
    ok = false;
  }

  qelm::CallMain(2);
  // Tag 2 opens the subject-category list. The picker is built separately, with the list passed to
  // its constructor, and shown by hand.
  if (QWidget* categories = Window("FrmSubjectCategory")) {
    FillRows(categories, "SubjectCategoryInfo", {"SubjectCategoryCode", "SubjectCategoryName"},
             {{"4704031", "电力电子技术"}, {"4704057", "电力拖动及其自动化"}});
    ok &= Save(categories, out, "TFrmSubjectCategory.png");
    qelm::TFrmSCSelection picker(categories);
    picker.show();
    // The first-level combo is set before the second-level one. activated is emitted after each,
    // so the form reacts as it does to a user's choice before the next combo is set.
    for (auto [name, text] : {std::pair{"cbbSCOne", "470-动力与电气科学技术"},
                              std::pair{"cbbSCTwo", "47040-电气工程"}}) {
      auto* combo = picker.findChild<QComboBox*>(QLatin1String(name));
      combo->setCurrentIndex(combo->findText(QString::fromUtf8(text)));
      Q_EMIT combo->activated(combo->currentIndex());
    }
    ok &= Save(&picker, out, "TFrmSCSelection.png");
    picker.close();
    dynamic_cast<qelm::PartForm*>(categories)
        ->SetFrmWithStringList(qelm::PartList(), QStringLiteral("SubjectCategoryInfo"), 0);
    categories->close();
  } else {
    ok = false;
  }

  qelm::CallMain(7);
  if (QWidget* persons = Window("FrmMainCompleteMen")) {
    // Eleven stems, including completeMenOrder for the rank; the list's other columns stay empty.
    FillRows(persons, "completePersonInfo",
             {"completePersonName", "completePersonSex", "completeMenOrder",
              "completePersonBirthDate", "completePersonBirthPlace", "completePersonNation",
              "completePersonIdentifier", "completePersonAdministrativeJob",
              "completePersonWorkPlace", "completePersonOfficePhone", "completePersonCompleteUnit"},
             {{"张明远", "男", "1", "1970-01-01", "南宁", "汉族", "450102197001011232", "院长",
               "广西大学", "0771-3230000", "广西大学"},
              {"李华", "女", "2", "1975-03-15", "柳州", "壮族", "450102197503152342", "",
               "广西电机厂", "0772-2820000", "广西电机厂"}});
    ok &= Save(persons, out, "TFrmMainCompleteMen.png");
    persons->findChild<QPushButton*>(QStringLiteral("btnAdd"))->click();
    if (QWidget* editor = Window("FrmMainCompleteMenModify")) {
      // Besides the fields of the tests' Person record, this sample also fills
      // edtcompletePersonGraduateSchool.
      Fill(editor, {{"edtcompletePersonName", "王建国"},
                    {"cbbcompletePersonSex", "男"},
                    {"DTPcompletePersonBirthDate", "1982-07-04"},
                    {"cbbcompletePersonNation", "汉族"},
                    {"cbbcompletePersonParty", "中国民主同盟"},
                    {"edtcompletePersonIdentifier", "110108198207043453"},
                    {"cbbcompletePersonTechnicalTitle", "副教授"},
                    {"edtcompletePersonWorkPlace", "广西大学电气工程学院"},
                    {"edtcompletePersonCompleteUnit", "广西大学"},
                    {"edtcompletePersonAddress", "南宁市大学东路100号"},
                    {"edtcompletePersonOfficePhone", "0771-3230001"},
                    {"edtcompletePersonMobilePhone", "13907710001"},
                    {"edtcompletePersonEmail", "wangjg@gxu.edu.cn"},
                    {"cbbcompletePersonEducationalLevel", "博士研究生"},
                    {"edtcompletePersonZipCode", "530004"},
                    {"cbbcompletePersonHighestDegree", "博士"},
                    {"DTPcompletePersonGraduateDate", "2010-07-01"},
                    {"edtcompletePersonMajor", "电机设计"},
                    {"DTPcompletePersonInProjectStartDate", "2015-03-01"},
                    {"DTPCompletePersonInProjectEndDate", "2024-12-31"},
                    {"mmocompletePersonAwardInfo", "2019年广西科学技术进步奖二等奖（排名第三）"},
                    {"mmocompletePersonContribution",
                     "提出了电机多物理场耦合设计方法，主持了低损耗定子结构的研制，是发明专利ZL20101"
                     "0001234.5的"
                     "第一发明人。"},
                    {"edtcompletePersonAdministrativeJob", "系主任"},
                    {"edtcompletePersonBirthPlace", "北京"},
                    {"edtcompletePersonGraduateSchool", "清华大学"}});
      ok &= Save(editor, out, "TFrmMainCompleteMenModify.png");
      editor->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
    } else {
      ok = false;
    }
    dynamic_cast<qelm::PartForm*>(persons)->SetFrmWithStringList(
        qelm::PartList(), QStringLiteral("completePersonInfo"), 0);
    persons->close();
  } else {
    ok = false;
  }

  qelm::CallMain(8);
  if (QWidget* units = Window("FrmCompleteUnitInfo")) {
    // Seven of the list's thirteen columns get values, so mobile phone, address, zip code, email,
    // organization code and contribution stay empty in the picture.
    FillRows(units, "completeUnit",
             {"completeUnitName", "completeUnitLocation", "completeUnitOrder", "completeUnitNature",
              "completeUnitFax", "completeUnitContactPerson", "completeUnitContactPhone"},
             {{"广西大学", "广西", "1", "学校", "0771-3230002", "刘明", "0771-3230001"},
              {"广西电机厂", "广西", "2", "国有企业", "0772-2820002", "陈强", "0772-2820001"}});
    ok &= Save(units, out, "TFrmCompleteUnitInfo.png");
    units->findChild<QPushButton*>(QStringLiteral("btnAdd"))->click();
    if (QWidget* editor = Window("FrmCompleteUnitInfoModify")) {
      Fill(editor, {{"edtcompleteUnitName", "南宁电机研究所"},
                    {"cbbcompleteUnitLocation", "广西"},
                    {"cbbcompleteUnitNature", "转制研究院所"},
                    {"edtcompleteUnitContactPerson", "黄华"},
                    {"edtcompleteUnitContactPhone", "0771-5550001"},
                    {"edtcompleteUnitMobilePhone", "13907716666"},
                    {"edtcompleteUnitOrganizationCode", "49850002-3"},
                    {"edtcompleteUnitAddress", "南宁市高新区科园大道8号"},
                    {"edtcompleteUnitEmail", "kyc@nndj.com.cn"},
                    {"edtcompleteUnitFax", "0771-5550002"},
                    {"edtcompleteUnitZipCode", "530007"},
                    {"mmocompleteUnitContribution",
                     "承担样机试制与型式试验，建成高效电机示范生产线，推动项目成果在区内外十余家企"
                     "业应用。"}});
      ok &= Save(editor, out, "TFrmCompleteUnitInfoModify.png");
      editor->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
    } else {
      ok = false;
    }
    dynamic_cast<qelm::PartForm*>(units)->SetFrmWithStringList(qelm::PartList(),
                                                               QStringLiteral("completeUnit"), 0);
    units->close();
  } else {
    ok = false;
  }

  // The FMJ dialogs above must come first, because ShootEntryDialogs leaves the HZJ nomination in
  // force.
  ok &= ShootEntryDialogs(out, dir);

  // The information box needs no nomination. A title, a text and a resource string are set on a
  // window of its own, which is then grabbed.
  qelm::TFrmInform inform;
  inform.SetShowInfo(
      QStringLiteral("输入超出限制提示"),
      QStringLiteral(
          "对不起，您的输入长度超出1200个字，请您检查后重新输入，系统已为您自动去除多出的字符。"),
      qelm::ResourceString65026());
  inform.show();
  ok &= Save(&inform, out, "TFrmInform.png");

  // Every dialog of the list has its picture, named after its class.
  for (const qelm::EntryDialogName& dialog : qelm::kEntryDialogNames) {
    // A class name X needs X.png in the output folder. Each missing file is printed and makes the
    // run fail, and the loop continues so that every missing one is listed.
    const std::string file = std::string(dialog.className) + ".png";
    if (QFileInfo::exists(out.filePath(QString::fromStdString(file)))) continue;
    std::fprintf(stderr, "no picture of %s\n", file.c_str());
    ok = false;
  }

  // Entry dialogs are released while app still exists; it is destroyed only when main returns.
  qelm::ReleaseEntryDialogs();
  // Exit code 0 when every dialog was shown and pictured, 1 when any was not, and 2 for the usage
  // error above.
  std::printf("%s\n", ok ? "written" : "some dialogs could not be shown");
  return ok ? 0 : 1;
}
