#include "dialogs/frm_tech_plan.h"

#include "dialogs/dialog_checks.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/part_profile.h"
#include "host/diagnostics_log.h"
#include "host/host_context.h"
#include "profile/text_rules.h"
#include "ui_frm_tech_plan.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qelm {

namespace {

// What the years add to the number: "(2008-2010)".
constexpr int kYearsLength = 11;

// Chooses the year in the sorted list; a stored year older than the list is
// put into it, so that saving the plan unchanged keeps it.
void SelectYear(QComboBox* years, const QString& year) {
  static const QRegularExpression kYear(QStringLiteral("^\\d{4}$"));
  if (!kYear.match(year).hasMatch()) return;
  int i = 0;
  while (i < years->count() && years->itemText(i) < year) ++i;
  if (i == years->count() || years->itemText(i) != year) years->insertItem(i, year);
  years->setCurrentIndex(i);
}

}  // namespace

// ---- list ----

TFrmTechPlan::TFrmTechPlan(QWidget* owner) : TFrmCustomLVInfo(owner) {
  ::Ui::FrmTechPlan ui;
  ui.setupUi(this);
  SetUpListDialog(ui.lvTechPlan);
}

TFrmCustomLVModify* TFrmTechPlan::Editor() { return EditorInstance<TFrmTechPlanModify>(); }

// ---- record editor ----

TFrmTechPlanModify::TFrmTechPlanModify(QWidget* owner) : TFrmCustomLVModify(owner) {
  setObjectName(QStringLiteral("FrmTechPlanModify"));
  setWindowTitle(QStringLiteral("添加/修改科技计划、基金资助情况"));
  resize(500, 300);

  auto* note = NewNote(this, QStringLiteral("以下内容均为必填内容，请您认真填写，谢谢  "));
  edtechPlanInfoProjectIdentifier = NewControl<QLineEdit>(this, "edtechPlanInfoProjectIdentifier");
  cbbtechPlanInfoProjectIdentifierYear =
      NewControl<QComboBox>(this, "cbbtechPlanInfoProjectIdentifierYear");
  cbbtechPlanInfoProjectIdentifierEndYear =
      NewControl<QComboBox>(this, "cbbtechPlanInfoProjectIdentifierEndYear");
  edttechPlanInfoProjectName = NewControl<QLineEdit>(this, "edttechPlanInfoProjectName");
  cbbtechPlanInfoProjectType = NewControl<QComboBox>(this, "cbbtechPlanInfoProjectType");
  edttechPlanInfoIssueUnit = NewControl<QLineEdit>(this, "edttechPlanInfoIssueUnit");
  edtechPlanInfoProjectIdentifierExtra =
      NewControl<QLineEdit>(this, "edtechPlanInfoProjectIdentifierExtra");
  edtechPlanInfoProjectIdentifierExtra->hide();
  btnOk = NewButton(this, "btnOk", QStringLiteral("确定"));
  btnCancel = NewButton(this, "btnCancel", QStringLiteral("取消"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("项目编号："), edtechPlanInfoProjectIdentifier);
  form->addRow(QStringLiteral("起始年度："), cbbtechPlanInfoProjectIdentifierYear);
  form->addRow(QStringLiteral("终止年度："), cbbtechPlanInfoProjectIdentifierEndYear);
  form->addRow(QStringLiteral("项目名称："), edttechPlanInfoProjectName);
  form->addRow(QStringLiteral("类别："), cbbtechPlanInfoProjectType);
  form->addRow(QStringLiteral("下达部门："), edttechPlanInfoIssueUnit);
  layout->addLayout(form);
  layout->addStretch();
  AddButtonRow(layout, {btnOk, btnCancel});

  connect(btnOk, &QPushButton::clicked, this, &TFrmTechPlanModify::AcceptRecord);
  connect(btnCancel, &QPushButton::clicked, this, &TFrmTechPlanModify::CancelEntry);
}

void TFrmTechPlanModify::SetBeforeSetWindowData() {
  TFrmCustomLVModify::SetBeforeSetWindowData();
  QStringList years;
  for (int year = Ctx().AwardYear - 20; year <= Ctx().AwardYear; ++year)
    years << QString::number(year);
  for (QComboBox* list :
       {cbbtechPlanInfoProjectIdentifierYear, cbbtechPlanInfoProjectIdentifierEndYear}) {
    list->clear();
    list->addItems(years);
    list->setCurrentIndex(-1);
  }
  // The stored number holds the years too and must stay within its limit.
  try {
    const PartProfile profile(FProfileStr, FPartName);
    const int limit = profile.CharLimitation(
        profile.ControlKey(edtechPlanInfoProjectIdentifierExtra->objectName()));
    if (limit > kYearsLength) {
      edtechPlanInfoProjectIdentifier->setToolTip(
          QStringLiteral("限填%1字").arg(limit - kYearsLength));
      edtechPlanInfoProjectIdentifier->installEventFilter(this);
    }
  } catch (const std::exception& e) {
    WriteLog(lcDialogs(), QStringLiteral("TFrmTechPlanModify: ") + QString::fromUtf8(e.what()));
  }
}

void TFrmTechPlanModify::SetAfterWindowShow() {
  const QString combined = edtechPlanInfoProjectIdentifierExtra->text();
  const int p = combined.indexOf(u'(');
  if (p < 0) {
    // A number stored without its years stays as it is.
    edtechPlanInfoProjectIdentifier->setText(combined);
    return;
  }
  SelectYear(cbbtechPlanInfoProjectIdentifierYear, combined.mid(p + 1, 4));
  SelectYear(cbbtechPlanInfoProjectIdentifierEndYear, combined.mid(p + 6, 4));
  edtechPlanInfoProjectIdentifier->setText(combined.left(p));
}

int TFrmTechPlanModify::SetBeforeWindowClose() {
  TFrmCustomLVModify::SetBeforeWindowClose();
  const int result = RefuseFirstFailure({
      {IsEmpty(edtechPlanInfoProjectIdentifier), "请填写项目编号信息"},
      {IsEmpty(edttechPlanInfoProjectName), "请填写项目名称"},
      {IsEmpty(edttechPlanInfoIssueUnit), "请填写下达部门信息"},
      {IsUnchosen(cbbtechPlanInfoProjectType), "请填写类别信息"},
      {cbbtechPlanInfoProjectIdentifierYear->currentIndex() >
               cbbtechPlanInfoProjectIdentifierEndYear->currentIndex() &&
           cbbtechPlanInfoProjectIdentifierEndYear->currentIndex() >= 0,
       "起始年度不能晚于终止年度，请重新选择", cbbtechPlanInfoProjectIdentifierYear},
  });
  if (result != 0) return result;
  edtechPlanInfoProjectIdentifierExtra->setText(
      edtechPlanInfoProjectIdentifier->text() + u'(' +
      cbbtechPlanInfoProjectIdentifierYear->currentText() + u'-' +
      cbbtechPlanInfoProjectIdentifierEndYear->currentText() + u')');
  return 0;
}

QString TFrmTechPlanModify::DuplicateMessage() const {
  return QStringLiteral("已经存在这个奖励信息，请重新填写");
}

}  // namespace qelm
