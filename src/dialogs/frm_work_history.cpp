#include "dialogs/frm_work_history.h"

#include "dialogs/check_date_range.h"
#include "dialogs/dialog_checks.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/profile_dates.h"
#include "host/diagnostics_log.h"
#include "profile/text_rules.h"
#include "ui_frm_work_history.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qelm {

namespace {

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

TFrmWorkHistoryModify::TFrmWorkHistoryModify(QWidget* owner) : TFrmCustomLVModify(owner) {
  setObjectName(QStringLiteral("FrmWorkHistoryModify"));
  setWindowTitle(QStringLiteral("工作简历具体信息填写"));
  resize(480, 220);

  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  FieldGrid fields(grid, 1);
  fields.Add(QStringLiteral("起始时间："),
             DTPWorkHistoryPeriodStart = NewDatePicker(this, "DTPWorkHistoryPeriodStart"));
  fields.Add(QStringLiteral("终止时间："),
             DTPWorkHistoryPeriodEnd = NewDatePicker(this, "DTPWorkHistoryPeriodEnd"));
  fields.Add(QStringLiteral("工作单位："),
             edtWorkHistoryUnit = NewControl<QLineEdit>(this, "edtWorkHistoryUnit"));
  fields.Add(QStringLiteral("职务职称："), edtWorkHistoryAdministrativeJob = NewControl<QLineEdit>(
                                               this, "edtWorkHistoryAdministrativeJob"));
  layout->addLayout(grid);
  edtWorkHistoryPeriod = NewControl<QLineEdit>(this, "edtWorkHistoryPeriod");
  edtWorkHistoryPeriod->hide();
  layout->addStretch();
  Button1 = NewButton(this, "Button1", QStringLiteral("确定"));
  Button2 = NewButton(this, "Button2", QStringLiteral("取消"));
  AddButtonRow(layout, {Button1, Button2});

  connect(Button1, &QPushButton::clicked, this, &TFrmWorkHistoryModify::AcceptRecord);
  connect(Button2, &QPushButton::clicked, this, &TFrmWorkHistoryModify::CancelEntry);
}

void TFrmWorkHistoryModify::SetAfterWindowShow() {
  const QStringList pieces = edtWorkHistoryPeriod->text().split(kTo);
  DTPWorkHistoryPeriodStart->setDate(PeriodDate(pieces, 0));
  DTPWorkHistoryPeriodEnd->setDate(PeriodDate(pieces, 1));
  edtWorkHistoryPeriod->clear();
}

int TFrmWorkHistoryModify::SetBeforeWindowClose() {
  TFrmCustomLVModify::SetBeforeWindowClose();
  const QDate start = DTPWorkHistoryPeriodStart->date();
  const QDate end = DTPWorkHistoryPeriodEnd->date();
  const int result = RefuseFirstFailure({
      {IsEmpty(edtWorkHistoryUnit), "请填写工作单位信息"},
      {IsEmpty(edtWorkHistoryAdministrativeJob), "请填写职务职称信息"},
      {!IsProperPeriod(start, end), "您的工作简历起止日期有明显错误，请重新填写",
       DTPWorkHistoryPeriodStart},
  });
  if (result != 0) return result;
  edtWorkHistoryPeriod->setText(GetYYMMDDDateStr(start, QStringLiteral("-")) + kTo +
                                GetYYMMDDDateStr(end, QStringLiteral("-")));
  return 0;
}

QString TFrmWorkHistoryModify::DuplicateMessage() const {
  return QStringLiteral("已经存在这个工作简历信息，请重新填写");
}

}  // namespace qelm
