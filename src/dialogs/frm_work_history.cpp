/*
 * Gives the career list and its record editor. When the editor opens, the stored period text
 * "start至end" is split into the two date pickers and cleared; on a successful OK it is rebuilt
 * from the pickers, so the hidden edit holds a period only when the record is accepted.
 */
#include "dialogs/frm_work_history.h"

#include "dialogs/check_date_range.h"
#include "dialogs/dialog_checks.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/profile_dates.h"
#include "host/diagnostics_log.h"
#include "profile/text_rules.h"
#include "ui_frm_work_history.h"
#include "ui_frm_work_history_modify.h"

#include <QPushButton>

namespace qelm {

namespace {

// The separator between the two dates of a stored period.
const QString kTo = QStringLiteral("至");

// The date of a piece of a stored period; today for a blank or unreadable one.
QDate PeriodDate(const QStringList& pieces, int i) {
  try {
    return ParseProfileDate(i < pieces.size() ? TrimBlank(pieces[i]) : QString());
  } catch (const DateConversionError& e) {
    WriteLog(lcDialogs(), QStringLiteral("TFrmWorkHistoryModify: ") + QString::fromUtf8(e.what()));
    return QDate::currentDate();
  }
}

}  // namespace

// ---- list ----

TFrmWorkHistory::TFrmWorkHistory(QWidget* owner) : TFrmCustomLVInfo(owner) {
  ::Ui::FrmWorkHistory ui;
  ui.setupUi(this);
  SetUpListDialog(ui.lvWorkHistory);
}

TFrmCustomLVModify* TFrmWorkHistory::Editor() { return EditorInstance<TFrmWorkHistoryModify>(); }

// ---- record editor ----

TFrmWorkHistoryModify::TFrmWorkHistoryModify(QWidget* owner)
    : TFrmCustomLVModify(owner), ui_(std::make_unique<::Ui::FrmWorkHistoryModify>()) {
  ui_->setupUi(this);
  MakeDatePicker(ui_->DTPWorkHistoryPeriodStart);
  MakeDatePicker(ui_->DTPWorkHistoryPeriodEnd);
  connect(ui_->Button1, &QPushButton::clicked, this, &TFrmWorkHistoryModify::AcceptRecord);
  connect(ui_->Button2, &QPushButton::clicked, this, &TFrmWorkHistoryModify::CancelEntry);
}

TFrmWorkHistoryModify::~TFrmWorkHistoryModify() = default;

void TFrmWorkHistoryModify::SetAfterWindowShow() {
  // Example: "2001-09-01至2005-07-01" splits into two pieces. A text without 至 gives one piece, so
  // the end date falls back to PeriodDate's default for a missing piece.
  const QStringList pieces = ui_->edtWorkHistoryPeriod->text().split(kTo);
  ui_->DTPWorkHistoryPeriodStart->setDate(PeriodDate(pieces, 0));
  ui_->DTPWorkHistoryPeriodEnd->setDate(PeriodDate(pieces, 1));
  // The text is cleared so that the period is rebuilt from the pickers alone.
  ui_->edtWorkHistoryPeriod->clear();
}

int TFrmWorkHistoryModify::SetBeforeWindowClose() {
  TFrmCustomLVModify::SetBeforeWindowClose();
  const QDate start = ui_->DTPWorkHistoryPeriodStart->date();
  const QDate end = ui_->DTPWorkHistoryPeriodEnd->date();
  const int result = RefuseFirstFailure({
      {IsEmpty(ui_->edtWorkHistoryUnit), "请填写工作单位信息"},
      {IsEmpty(ui_->edtWorkHistoryAdministrativeJob), "请填写职务职称信息"},
      {!IsProperPeriod(start, end), "您的工作简历起止日期有明显错误，请重新填写",
       ui_->DTPWorkHistoryPeriodStart},
  });
  if (result != 0) return result;
  // Written only after the checks pass. For example, a start on 1 September 2001 and an end on 1
  // July 2005 give "2001-09-01至2005-07-01".
  ui_->edtWorkHistoryPeriod->setText(GetYYMMDDDateStr(start, QStringLiteral("-")) + kTo +
                                     GetYYMMDDDateStr(end, QStringLiteral("-")));
  return 0;
}

QString TFrmWorkHistoryModify::DuplicateMessage() const {
  return QStringLiteral("已经存在这个工作简历信息，请重新填写");
}

}  // namespace qelm
