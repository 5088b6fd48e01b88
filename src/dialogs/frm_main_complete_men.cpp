#include "dialogs/frm_main_complete_men.h"

#include "dialogs/check_date_range.h"
#include "dialogs/dialog_checks.h"
#include "dialogs/dialog_controls.h"
#include "profile/id_verify.h"
#include "profile/text_rules.h"
#include "ui_frm_main_complete_men.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qelm {

bool CheckEducationDegree(const QString& education, const QString& degree) {
  const QString e = TrimBlank(education);
  const QString d = TrimBlank(degree);
  QStringList accepted;
  if (d == QStringLiteral("博士"))
    accepted = {QStringLiteral("博士研究生")};
  else if (d == QStringLiteral("硕士"))
    accepted = {QStringLiteral("硕士研究生"), QStringLiteral("博士研究生")};
  else if (d == QStringLiteral("学士"))
    accepted = {QStringLiteral("硕士研究生"), QStringLiteral("大学本科")};
  else if (d == QStringLiteral("无"))
    accepted = {QStringLiteral("中专"),    QStringLiteral("技校"), QStringLiteral("高中"),
                QStringLiteral("职高"),    QStringLiteral("其他"), QStringLiteral("其它"),
                QStringLiteral("大学专科")};
  else
    return true;
  return accepted.contains(e);
}

// ---- list ----

TFrmMainCompleteMen::TFrmMainCompleteMen(QWidget* owner) : TFrmCustomLVInfo(owner) {
  ::Ui::FrmMainCompleteMen ui;
  ui.setupUi(this);
  SetUpListDialog(ui.lvCompletePersonInfo);
  SetRowLimitMessage(QStringLiteral("完成人数不能超过 %1 人"));
}

TFrmCustomLVModify* TFrmMainCompleteMen::Editor() {
  return EditorInstance<TFrmMainCompleteMenModify>();
}

// ---- record editor ----

TFrmMainCompleteMenModify::TFrmMainCompleteMenModify(QWidget* owner) : TFrmCustomLVModify(owner) {
  setObjectName(QStringLiteral("FrmMainCompleteMenModify"));
  setWindowTitle(QStringLiteral("主要完成人信息"));
  resize(720, 640);

  auto* required = NewControl<QGroupBox>(this, "GroupBox1");
  required->setTitle(QStringLiteral("必填内容"));
  auto* requiredGrid = new QGridLayout;
  FieldGrid fields(requiredGrid, 2);
  edtcompletePersonName = NewControl<QLineEdit>(required, "edtcompletePersonName");
  fields.Add(QStringLiteral("姓名："), edtcompletePersonName);
  cbbcompletePersonSex = NewControl<QComboBox>(required, "cbbcompletePersonSex");
  fields.Add(QStringLiteral("性别："), cbbcompletePersonSex);
  DTPcompletePersonBirthDate = NewDatePicker(required, "DTPcompletePersonBirthDate");
  fields.Add(QStringLiteral("出生年月："), DTPcompletePersonBirthDate);
  cbbcompletePersonNation = NewControl<QComboBox>(required, "cbbcompletePersonNation");
  fields.Add(QStringLiteral("民族："), cbbcompletePersonNation);
  cbbcompletePersonParty = NewControl<QComboBox>(required, "cbbcompletePersonParty");
  fields.Add(QStringLiteral("党派："), cbbcompletePersonParty);
  edtcompletePersonIdentifier = NewControl<QLineEdit>(required, "edtcompletePersonIdentifier");
  fields.Add(QStringLiteral("身份证号："), edtcompletePersonIdentifier);
  cbbcompletePersonTechnicalTitle =
      NewControl<QComboBox>(required, "cbbcompletePersonTechnicalTitle");
  fields.Add(QStringLiteral("技术职称："), cbbcompletePersonTechnicalTitle);
  edtcompletePersonWorkPlace = NewControl<QLineEdit>(required, "edtcompletePersonWorkPlace");
  fields.Add(QStringLiteral("工作单位："), edtcompletePersonWorkPlace);
  edtcompletePersonCompleteUnit = NewControl<QLineEdit>(required, "edtcompletePersonCompleteUnit");
  fields.Add(QStringLiteral("完成单位："), edtcompletePersonCompleteUnit);
  edtcompletePersonAddress = NewControl<QLineEdit>(required, "edtcompletePersonAddress");
  fields.Add(QStringLiteral("通讯地址："), edtcompletePersonAddress);
  edtcompletePersonOfficePhone = NewControl<QLineEdit>(required, "edtcompletePersonOfficePhone");
  fields.Add(QStringLiteral("办公电话："), edtcompletePersonOfficePhone);
  edtcompletePersonMobilePhone = NewControl<QLineEdit>(required, "edtcompletePersonMobilePhone");
  fields.Add(QStringLiteral("移动电话："), edtcompletePersonMobilePhone);
  edtcompletePersonEmail = NewControl<QLineEdit>(required, "edtcompletePersonEmail");
  fields.Add(QStringLiteral("电子信箱："), edtcompletePersonEmail);
  cbbcompletePersonEducationalLevel =
      NewControl<QComboBox>(required, "cbbcompletePersonEducationalLevel");
  fields.Add(QStringLiteral("文化程度："), cbbcompletePersonEducationalLevel);
  edtcompletePersonZipCode = NewControl<QLineEdit>(required, "edtcompletePersonZipCode");
  edtcompletePersonZipCode->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9]*")), edtcompletePersonZipCode));
  fields.Add(QStringLiteral("邮政编码："), edtcompletePersonZipCode);
  cbbcompletePersonHighestDegree =
      NewControl<QComboBox>(required, "cbbcompletePersonHighestDegree");
  fields.Add(QStringLiteral("最高学位："), cbbcompletePersonHighestDegree);
  DTPcompletePersonGraduateDate = NewDatePicker(required, "DTPcompletePersonGraduateDate");
  fields.Add(QStringLiteral("毕业时间："), DTPcompletePersonGraduateDate);
  edtcompletePersonMajor = NewControl<QLineEdit>(required, "edtcompletePersonMajor");
  fields.Add(QStringLiteral("专业专长："), edtcompletePersonMajor);
  DTPcompletePersonInProjectStartDate =
      NewDatePicker(required, "DTPcompletePersonInProjectStartDate");
  fields.Add(QStringLiteral("参加项目时间："), DTPcompletePersonInProjectStartDate);
  DTPCompletePersonInProjectEndDate = NewDatePicker(required, "DTPCompletePersonInProjectEndDate");
  fields.Add(QStringLiteral("至"), DTPCompletePersonInProjectEndDate);
  mmocompletePersonAwardInfo = NewControl<QPlainTextEdit>(required, "mmocompletePersonAwardInfo");
  mmocompletePersonContribution =
      NewControl<QPlainTextEdit>(required, "mmocompletePersonContribution");
  auto* requiredLayout = new QVBoxLayout(required);
  requiredLayout->addLayout(requiredGrid);
  requiredLayout->addWidget(NewMemoGroup(required, "GroupBox3", QStringLiteral("曾获科技奖励情况"),
                                         mmocompletePersonAwardInfo));
  requiredLayout->addWidget(NewMemoGroup(required, "GroupBox4",
                                         QStringLiteral("对本项目技术创造性贡献（不超过300字）"),
                                         mmocompletePersonContribution));

  auto* optional = NewControl<QGroupBox>(this, "GroupBox2");
  optional->setTitle(QStringLiteral("选填信息"));
  auto* optionalGrid = new QGridLayout(optional);
  FieldGrid optionalFields(optionalGrid, 2);
  edtcompletePersonAdministrativeJob =
      NewControl<QLineEdit>(optional, "edtcompletePersonAdministrativeJob");
  optionalFields.Add(QStringLiteral("行政职务："), edtcompletePersonAdministrativeJob);
  edtcompletePersonHomePhone = NewControl<QLineEdit>(optional, "edtcompletePersonHomePhone");
  optionalFields.Add(QStringLiteral("住宅电话："), edtcompletePersonHomePhone);
  edtcompletePersonBirthPlace = NewControl<QLineEdit>(optional, "edtcompletePersonBirthPlace");
  optionalFields.Add(QStringLiteral("出生地："), edtcompletePersonBirthPlace);
  edtcompletePersonGraduateSchool =
      NewControl<QLineEdit>(optional, "edtcompletePersonGraduateSchool");
  optionalFields.Add(QStringLiteral("毕业学校："), edtcompletePersonGraduateSchool);

  Button1 = NewButton(this, "Button1", QStringLiteral("确定"));
  Button2 = NewButton(this, "Button2", QStringLiteral("取消"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(required, 1);
  layout->addWidget(optional);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  layout->addLayout(buttons);

  WatchMemoLimits(mmocompletePersonAwardInfo);
  WatchMemoLimits(mmocompletePersonContribution);
  connect(edtcompletePersonIdentifier, &QLineEdit::textEdited, this,
          &TFrmMainCompleteMenModify::TakeWhatTheIdentityNumberStates);
  connect(Button1, &QPushButton::clicked, this, &TFrmMainCompleteMenModify::AcceptRecord);
  connect(Button2, &QPushButton::clicked, this, &TFrmMainCompleteMenModify::CancelEntry);
}

void TFrmMainCompleteMenModify::TakeWhatTheIdentityNumberStates() {
  const QString number = TrimBlank(edtcompletePersonIdentifier->text());
  const QDate birth = IdentityBirthDate(number);
  if (!birth.isValid()) return;
  if (IsUnchosen(cbbcompletePersonSex)) SetCBBWithStr(cbbcompletePersonSex, IdentitySex(number));
  if (DTPcompletePersonBirthDate->date() == QDate::currentDate())
    DTPcompletePersonBirthDate->setDate(birth);
}

int TFrmMainCompleteMenModify::SetBeforeWindowClose() {
  return RefuseFirstFailure({
      {IsEmpty(edtcompletePersonName), "请填写完成人姓名"},
      {IsUnchosen(cbbcompletePersonSex), "请填性别"},
      {IsEmpty(edtcompletePersonIdentifier), "请填写身份证号信息"},
      {IsEmpty(edtcompletePersonWorkPlace), "请填写工作单位信息"},
      {IsEmpty(edtcompletePersonCompleteUnit), "请填写完成单位信息"},
      {IsEmpty(edtcompletePersonOfficePhone), "请填写办公电话信息"},
      {IsEmpty(edtcompletePersonMobilePhone), "请填写移动电话信息"},
      {IsEmpty(edtcompletePersonZipCode), "请填写邮政编码信息"},
      {IsEmpty(edtcompletePersonEmail), "请填写电子信箱信息"},
      {IsEmpty(edtcompletePersonAddress), "请填写通讯地址信息"},
      {IsEmpty(edtcompletePersonMajor), "请填写专业专长信息"},
      {IsUnchosen(cbbcompletePersonNation), "请填写民族信息"},
      {IsUnchosen(cbbcompletePersonParty), "请填写党派信息"},
      {IsUnchosen(cbbcompletePersonEducationalLevel), "请填写文化程度信息"},
      {IsUnchosen(cbbcompletePersonTechnicalTitle), "请填写技术职称信息"},
      {IsUnchosen(cbbcompletePersonHighestDegree), "请填写最高学位信息"},
      {IsEmpty(mmocompletePersonAwardInfo), "请填写曾获科技奖励情况"},
      {IsEmpty(mmocompletePersonContribution), "请填写对本项目技术创造性贡献信息"},
      {!IsValidIdentityNumber(TrimBlank(edtcompletePersonIdentifier->text())),
       "身份证号无效，请重新填写", edtcompletePersonIdentifier},
      {IsAfterAwardYear(DTPcompletePersonGraduateDate->date()), "毕业时间填写错误，请重新填写",
       DTPcompletePersonGraduateDate},
      {!IsProperPeriod(DTPcompletePersonInProjectStartDate->date(),
                       DTPCompletePersonInProjectEndDate->date()),
       "参加项目时间填写有明显错误，请重新填写", DTPcompletePersonInProjectStartDate},
      {IsAfterAwardYear(DTPcompletePersonBirthDate->date()), "出生时间填写错误，请重新填写",
       DTPcompletePersonBirthDate},
      {!CheckEducationDegree(cbbcompletePersonEducationalLevel->currentText(),
                             cbbcompletePersonHighestDegree->currentText()),
       "文化程度和最高学位所填有矛盾", cbbcompletePersonHighestDegree},
  });
}

QString TFrmMainCompleteMenModify::DuplicateMessage() const {
  return QStringLiteral("已经存在这个完成人信息，请重新填写");
}

}  // namespace qelm
