// Renders the entry dialogs (with sample values), the record editors, the
// subject-category picker and the information box offscreen on a sample FMJ
// nomination and writes them as PNG files: dialog_screenshots DIR
#include "dialogs/form_dispatcher.h"
#include "dialogs/frm_inform.h"
#include "dialogs/frm_subject_category.h"
#include "dialogs/resource_strings.h"
#include "document/part_form.h"
#include "host/host_context.h"
#include "host/host_main.h"
#include "host/recording_ui_service.h"
#include "host/ui_service.h"
#include "templates/builtin_templates.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>

namespace {

QWidget* Window(const char* objectName) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String(objectName) && w->isVisible()) return w;
  return nullptr;
}

// Values by control name: edits and memos get the text, lists select it,
// date pickers take it as yyyy-MM-dd.
void Fill(QWidget* form, std::initializer_list<std::pair<const char*, const char*>> values) {
  for (const auto& [name, value] : values) {
    QWidget* w = form->findChild<QWidget*>(QLatin1String(name));
    const QString text = QString::fromUtf8(value);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      combo->setCurrentIndex(combo->findText(text));
      if (combo->isEditable()) combo->setCurrentText(text);
    } else if (auto* date = qobject_cast<QDateEdit*>(w)) {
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
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < stems.size() && c < rows[r].size(); ++c)
      values.setValue(QString::fromLatin1(stems[c]) + QString::number(r + 1),
                      QString::fromUtf8(rows[r][c]));
  dynamic_cast<qelm::PartForm*>(list)->SetFrmWithStringList(values, QString::fromLatin1(part), -1);
}

bool Save(QWidget* w, const QDir& out, const char* file) {
  if (!w) return false;
  QApplication::processEvents();
  return w->grab().save(out.filePath(QLatin1String(file)));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: dialog_screenshots DIR\n");
    return 2;
  }
  QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 10));
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(out.path());
  qelm::ScopedUi ui(std::make_unique<qelm::RecordingUiService>());

  QTemporaryDir dir;
  const QString file = qelm::templates::NominationFileName();
  qelm::templates::CreateNomination(QStringLiteral("FMJ"), dir.filePath(file), QStringLiteral("2026"));
  qelm::InitiaMain(dir.path(), file, QStringLiteral("FMJ"), 2026);

  bool ok = true;
  qelm::CallMain(3);
  if (QWidget* text = Window("FrmTextArea")) {
    text->findChild<QPlainTextEdit*>(QStringLiteral("mmoTextArea"))
        ->setPlainText(QStringLiteral(
            "本项目属于电气工程领域，针对高效电机设计与制造中的关键技术难题，经过十年的研究，"
            "提出了一种新的电磁设计方法，研制了系列高效节能电机。\n\n"
            "主要技术创新：一、建立了电机多物理场耦合分析模型；二、发明了低损耗定子结构；"
            "三、开发了电机控制软件。\n\n项目成果已在多家企业推广应用，取得了显著的经济和社会效益。"));
    ok &= Save(text, out, "TFrmTextArea.png");
    text->findChild<QPushButton*>(QStringLiteral("BtnCancel"))->click();
  }

  qelm::CallMain(10);
  if (QWidget* list = Window("FrmIntellectualProperty")) {
    qelm::PartList rows;
    const char* sample[][4] = {{"一种高效电机及其制造方法", "发明专利权", "中国", "ZL201010001234.5"},
                               {"电机定子冷却结构", "实用新型专利权", "中国", "ZL201120004567.8"},
                               {"电机控制软件V1.0", "计算机软件著作权", "中国", "2011SR012345"}};
    const char* stems[] = {"intellectualPropertyName", "intellectualPropertyType", "intellectualPropertyCountry",
                           "intellectualPropertyCode"};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c)
        rows.setValue(QString::fromLatin1(stems[c]) + QString::number(r + 1), QString::fromUtf8(sample[r][c]));
    dynamic_cast<qelm::PartForm*>(list)->SetFrmWithStringList(rows, QStringLiteral("intellectualProperty"), -1);
    ok &= Save(list, out, "TFrmIntellectualProperty.png");
    list->findChild<QPushButton*>(QStringLiteral("btnAdd"))->click();
    if (QWidget* editor = Window("FrmIntellectualPropertyModify")) {
      editor->findChild<QLineEdit*>(QStringLiteral("edtintellectualPropertyName"))->setText(QStringLiteral("驱动芯片布图设计"));
      editor->findChild<QComboBox*>(QStringLiteral("cbbintellectualPropertyType"))->setCurrentIndex(3);
      editor->findChild<QComboBox*>(QStringLiteral("cbbintellectualPropertyCountry"))->setCurrentIndex(0);
      editor->findChild<QLineEdit*>(QStringLiteral("edtintellectualPropertyCode"))->setText(QStringLiteral("BS.11500001.2"));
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
  if (QWidget* categories = Window("FrmSubjectCategory")) {
    FillRows(categories, "SubjectCategoryInfo", {"SubjectCategoryCode", "SubjectCategoryName"},
             {{"4704031", "电力电子技术"}, {"4704057", "电力拖动及其自动化"}});
    ok &= Save(categories, out, "TFrmSubjectCategory.png");
    qelm::TFrmSCSelection picker(categories);
    picker.show();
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

  qelm::TFrmInform inform;
  inform.SetShowInfo(QStringLiteral("输入超出限制提示"),
                     QStringLiteral("对不起，您的输入长度超出1200个字，请您检查后重新输入，系统已为您自动去除多出的字符。"),
                     qelm::ResourceString65026());
  inform.show();
  ok &= Save(&inform, out, "TFrmInform.png");

  qelm::ReleaseEntryDialogs();
  std::printf("%s\n", ok ? "written" : "some dialogs could not be shown");
  return ok ? 0 : 1;
}
