/*
 * Gives the technology-plan list and its record editor. The editor splits the stored text
 * "number(start-end)" into a number edit and two year lists when it opens, and joins them back
 * into the hidden edit on a successful OK, so the hidden edit is what the record holds. The number
 * edit's character limit is that of the combined text minus the eleven characters the years take.
 */
#include "dialogs/frm_tech_plan.h"

#include "dialogs/dialog_checks.h"
#include "dialogs/part_profile.h"
#include "host/diagnostics_log.h"
#include "host/host_context.h"
#include "profile/text_rules.h"
#include "ui_frm_tech_plan.h"
#include "ui_frm_tech_plan_modify.h"

#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>

namespace qelm {

namespace {

// What the years add to the number: "(2008-2010)".
constexpr int kYearsLength = 11;

// Chooses the year in the sorted list; a stored year older than the list is
// put into it, so that saving the plan unchanged keeps it.
void SelectYear(QComboBox* years, const QString& year) {
  // Only a four-digit year is chosen; anything else leaves the list with nothing chosen.
  static const QRegularExpression kYear(QStringLiteral("^\\d{4}$"));
  if (!kYear.match(year).hasMatch()) return;
  int i = 0;
  while (i < years->count() && years->itemText(i) < year) ++i;
  // The year is inserted only when it is not already in the list, so no year appears twice.
  if (i == years->count() || years->itemText(i) != year) years->insertItem(i, year);
  years->setCurrentIndex(i);
}

}  // namespace

// ---- list ----

TFrmTechPlan::TFrmTechPlan(QWidget* owner) : TFrmCustomLVInfo(owner) {
  ::Ui::FrmTechPlan ui;
  // The generated ui object is a local one: the list dialog needs only the list view it hands to
  // SetUpListDialog.
  ui.setupUi(this);
  SetUpListDialog(ui.lvTechPlan);
}

TFrmCustomLVModify* TFrmTechPlan::Editor() { return EditorInstance<TFrmTechPlanModify>(); }

// ---- record editor ----

TFrmTechPlanModify::TFrmTechPlanModify(QWidget* owner)
    : TFrmCustomLVModify(owner), ui_(std::make_unique<::Ui::FrmTechPlanModify>()) {
  ui_->setupUi(this);
  connect(ui_->btnOk, &QPushButton::clicked, this, &TFrmTechPlanModify::AcceptRecord);
  connect(ui_->btnCancel, &QPushButton::clicked, this, &TFrmTechPlanModify::CancelEntry);
}

TFrmTechPlanModify::~TFrmTechPlanModify() = default;

void TFrmTechPlanModify::SetBeforeSetWindowData() {
  TFrmCustomLVModify::SetBeforeSetWindowData();
  QStringList years;
  // 21 years are offered: for award year 2024 they run from 2004 to 2024, in ascending order,
  // which SelectYear relies on.
  for (int year = Ctx().AwardYear - 20; year <= Ctx().AwardYear; ++year)
    years << QString::number(year);
  for (QComboBox* list :
       {ui_->cbbtechPlanInfoProjectIdentifierYear, ui_->cbbtechPlanInfoProjectIdentifierEndYear}) {
    list->clear();
    list->addItems(years);
    list->setCurrentIndex(-1);
  }
  // The stored number holds the years too and must stay within its limit.
  try {
    const PartProfile profile(FProfileStr, FPartName);
    // The limit is read for the hidden combined edit, because that is the text that gets stored.
    const int limit = profile.CharLimitation(
        profile.ControlKey(ui_->edtechPlanInfoProjectIdentifierExtra->objectName()));
    // Example: a combined limit of 30 shows 限填19字 on the number edit. The base eventFilter reads
    // this hint back through HintLimit, so installing the filter is what makes the limit apply; at
    // 11 or less neither the hint nor the filter is set.
    if (limit > kYearsLength) {
      ui_->edtechPlanInfoProjectIdentifier->setToolTip(
          QStringLiteral("限填%1字").arg(limit - kYearsLength));
      ui_->edtechPlanInfoProjectIdentifier->installEventFilter(this);
    }
  } catch (const std::exception& e) {
    // When the profile cannot be read, the editor still opens, with no limit on the number.
    WriteLog(lcDialogs(), QStringLiteral("TFrmTechPlanModify: ") + QString::fromUtf8(e.what()));
  }
}

void TFrmTechPlanModify::SetAfterWindowShow() {
  const QString combined = ui_->edtechPlanInfoProjectIdentifierExtra->text();
  // Example: "K2009-01(2008-2010)" gives p = 8, the start year mid(9,4) = "2008", the end year
  // mid(14,4) = "2010" and the number "K2009-01". The first "(" always splits the text.
  const int p = combined.indexOf(u'(');
  if (p < 0) {
    // A number stored without its years stays as it is.
    ui_->edtechPlanInfoProjectIdentifier->setText(combined);
    return;
  }
  SelectYear(ui_->cbbtechPlanInfoProjectIdentifierYear, combined.mid(p + 1, 4));
  SelectYear(ui_->cbbtechPlanInfoProjectIdentifierEndYear, combined.mid(p + 6, 4));
  ui_->edtechPlanInfoProjectIdentifier->setText(combined.left(p));
}

int TFrmTechPlanModify::SetBeforeWindowClose() {
  TFrmCustomLVModify::SetBeforeWindowClose();
  const int result = RefuseFirstFailure({
      {IsEmpty(ui_->edtechPlanInfoProjectIdentifier), "请填写项目编号信息"},
      {IsEmpty(ui_->edttechPlanInfoProjectName), "请填写项目名称"},
      {IsEmpty(ui_->edttechPlanInfoIssueUnit), "请填写下达部门信息"},
      {IsUnchosen(ui_->cbbtechPlanInfoProjectType), "请填写类别信息"},
      {ui_->cbbtechPlanInfoProjectIdentifierYear->currentIndex() >
               ui_->cbbtechPlanInfoProjectIdentifierEndYear->currentIndex() &&
           ui_->cbbtechPlanInfoProjectIdentifierEndYear->currentIndex() >= 0,
       "起始年度不能晚于终止年度，请重新选择", ui_->cbbtechPlanInfoProjectIdentifierYear},
  });
  if (result != 0) return result;
  // The combined text is built only after every check passes. A year that was never chosen
  // contributes an empty text, giving for example "K2009-01(-)".
  ui_->edtechPlanInfoProjectIdentifierExtra->setText(
      ui_->edtechPlanInfoProjectIdentifier->text() + u'(' +
      ui_->cbbtechPlanInfoProjectIdentifierYear->currentText() + u'-' +
      ui_->cbbtechPlanInfoProjectIdentifierEndYear->currentText() + u')');
  return 0;
}

QString TFrmTechPlanModify::DuplicateMessage() const {
  return QStringLiteral("已经存在这个奖励信息，请重新填写");
}

}  // namespace qelm
