/*
 * Builds the list of main completing persons and the editor for one person. Typing an identity
 * number fills in the sex and birth date while they are still at their defaults. On OK every value
 * is required; then the number is validated, the dates are checked against the award year and the
 * project period, and CheckEducationDegree tests whether the education level fits the highest
 * degree.
 */
#include "dialogs/frm_main_complete_men.h"

#include "dialogs/check_date_range.h"
#include "dialogs/dialog_checks.h"
#include "dialogs/dialog_controls.h"
#include "profile/id_verify.h"
#include "profile/text_rules.h"
#include "ui_frm_main_complete_men.h"
#include "ui_frm_main_complete_men_modify.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace qelm {

// Any degree other than the four listed returns true, so only those four are checked. E.g. 学士 with
// 大学本科 passes, but 学士 with 博士研究生 fails, because its list holds only 硕士研究生 and 大学本科.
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
  // The trimmed education must equal one of the accepted entries exactly.
  return accepted.contains(e);
}

// ---- list ----

TFrmMainCompleteMen::TFrmMainCompleteMen(QWidget* owner) : TFrmCustomLVInfo(owner) {
  ::Ui::FrmMainCompleteMen ui;
  ui.setupUi(this);
  SetUpListDialog(ui.lvCompletePersonInfo);
  // The %1 placeholder is left in the text for the person limit.
  SetRowLimitMessage(QStringLiteral("完成人数不能超过 %1 人"));
}

TFrmCustomLVModify* TFrmMainCompleteMen::Editor() {
  return EditorInstance<TFrmMainCompleteMenModify>();
}

// ---- record editor ----

TFrmMainCompleteMenModify::TFrmMainCompleteMenModify(QWidget* owner)
    : TFrmCustomLVModify(owner), ui_(std::make_unique<::Ui::FrmMainCompleteMenModify>()) {
  ui_->setupUi(this);
  for (QDateEdit* date :
       {ui_->DTPcompletePersonBirthDate, ui_->DTPcompletePersonGraduateDate,
        ui_->DTPcompletePersonInProjectStartDate, ui_->DTPCompletePersonInProjectEndDate})
    MakeDatePicker(date);
  // Only digits are accepted, and an empty field is allowed.
  ui_->edtcompletePersonZipCode->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9]*")), ui_->edtcompletePersonZipCode));
  WatchMemoLimits(ui_->mmocompletePersonAwardInfo);
  WatchMemoLimits(ui_->mmocompletePersonContribution);
  // textEdited fires only on user typing, not on setText, so loading a record does not trigger the
  // fill.
  connect(ui_->edtcompletePersonIdentifier, &QLineEdit::textEdited, this,
          &TFrmMainCompleteMenModify::TakeWhatTheIdentityNumberStates);
  connect(ui_->Button1, &QPushButton::clicked, this, &TFrmMainCompleteMenModify::AcceptRecord);
  connect(ui_->Button2, &QPushButton::clicked, this, &TFrmMainCompleteMenModify::CancelEntry);
}

TFrmMainCompleteMenModify::~TFrmMainCompleteMenModify() = default;

void TFrmMainCompleteMenModify::TakeWhatTheIdentityNumberStates() {
  const QString number = TrimBlank(ui_->edtcompletePersonIdentifier->text());
  const QDate birth = IdentityBirthDate(number);
  // An incomplete or unreadable number gives an invalid date, and nothing is changed.
  if (!birth.isValid()) return;
  // Sex is filled only while unchosen and the birth date only while the picker shows today, so
  // values the user picked are never overwritten.
  if (IsUnchosen(ui_->cbbcompletePersonSex))
    SetCBBWithStr(ui_->cbbcompletePersonSex, IdentitySex(number));
  if (ui_->DTPcompletePersonBirthDate->date() == QDate::currentDate())
    ui_->DTPcompletePersonBirthDate->setDate(birth);
}

int TFrmMainCompleteMenModify::SetBeforeWindowClose() {
  // Every required field is checked before any plausibility check, so an empty field is reported
  // first; the education and degree match is checked last.
  return RefuseFirstFailure({
      {IsEmpty(ui_->edtcompletePersonName), "请填写完成人姓名"},
      {IsUnchosen(ui_->cbbcompletePersonSex), "请填性别"},
      {IsEmpty(ui_->edtcompletePersonIdentifier), "请填写身份证号信息"},
      {IsEmpty(ui_->edtcompletePersonWorkPlace), "请填写工作单位信息"},
      {IsEmpty(ui_->edtcompletePersonCompleteUnit), "请填写完成单位信息"},
      {IsEmpty(ui_->edtcompletePersonOfficePhone), "请填写办公电话信息"},
      {IsEmpty(ui_->edtcompletePersonMobilePhone), "请填写移动电话信息"},
      {IsEmpty(ui_->edtcompletePersonZipCode), "请填写邮政编码信息"},
      {IsEmpty(ui_->edtcompletePersonEmail), "请填写电子信箱信息"},
      {IsEmpty(ui_->edtcompletePersonAddress), "请填写通讯地址信息"},
      {IsEmpty(ui_->edtcompletePersonMajor), "请填写专业专长信息"},
      {IsUnchosen(ui_->cbbcompletePersonNation), "请填写民族信息"},
      {IsUnchosen(ui_->cbbcompletePersonParty), "请填写党派信息"},
      {IsUnchosen(ui_->cbbcompletePersonEducationalLevel), "请填写文化程度信息"},
      {IsUnchosen(ui_->cbbcompletePersonTechnicalTitle), "请填写技术职称信息"},
      {IsUnchosen(ui_->cbbcompletePersonHighestDegree), "请填写最高学位信息"},
      {IsEmpty(ui_->mmocompletePersonAwardInfo), "请填写曾获科技奖励情况"},
      {IsEmpty(ui_->mmocompletePersonContribution), "请填写对本项目技术创造性贡献信息"},
      {!IsValidIdentityNumber(TrimBlank(ui_->edtcompletePersonIdentifier->text())),
       "身份证号无效，请重新填写", ui_->edtcompletePersonIdentifier},
      {IsAfterAwardYear(ui_->DTPcompletePersonGraduateDate->date()), "毕业时间填写错误，请重新填写",
       ui_->DTPcompletePersonGraduateDate},
      {!IsProperPeriod(ui_->DTPcompletePersonInProjectStartDate->date(),
                       ui_->DTPCompletePersonInProjectEndDate->date()),
       "参加项目时间填写有明显错误，请重新填写", ui_->DTPcompletePersonInProjectStartDate},
      {IsAfterAwardYear(ui_->DTPcompletePersonBirthDate->date()), "出生时间填写错误，请重新填写",
       ui_->DTPcompletePersonBirthDate},
      {!CheckEducationDegree(ui_->cbbcompletePersonEducationalLevel->currentText(),
                             ui_->cbbcompletePersonHighestDegree->currentText()),
       "文化程度和最高学位所填有矛盾", ui_->cbbcompletePersonHighestDegree},
  });
}

QString TFrmMainCompleteMenModify::DuplicateMessage() const {
  return QStringLiteral("已经存在这个完成人信息，请重新填写");
}

}  // namespace qelm
