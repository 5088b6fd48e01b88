/*
 * Builds the dialog for the project's chosen basic information: two searchable lists, two date
 * pickers and a summary memo watched for its limits. OK runs through an action into the base
 * AcceptAndSave, and the checks in SetBeforeWindowClose follow the AwardCode of the host context.
 */
#include "dialogs/frm_recommend.h"

#include "dialogs/check_date_range.h"
#include "dialogs/dialog_checks.h"
#include "dialogs/dialog_controls.h"
#include "host/host_context.h"
#include "ui_frm_recommend.h"

namespace qelm {

TFrmRecommend::TFrmRecommend(QWidget* owner)
    : TKVXSingleFrmInfo(owner), ui_(std::make_unique<::Ui::FrmRecommend>()) {
  ui_->setupUi(this);
  MakeSearchable(ui_->cmbRecommendUnit);
  MakeSearchable(ui_->cmbNationalEconomy);
  MakeDatePicker(ui_->DTPStartDate);
  MakeDatePicker(ui_->DTPEndDate);

  WatchMemoLimits(ui_->mmoprojectBasicInfoIntroduction);
  connect(ui_->actOK, &QAction::triggered, this, &TFrmRecommend::AcceptAndSave);
  // The button only triggers the action, so clicking it and triggering the action reach the same
  // AcceptAndSave once.
  connect(ui_->btnOK, &QPushButton::clicked, ui_->actOK, &QAction::trigger);
  connect(ui_->Button1, &QPushButton::clicked, this, &TFrmRecommend::CancelEntry);
}

TFrmRecommend::~TFrmRecommend() = default;

void TFrmRecommend::SetAfterWindowShow() {
  // Both lists are forced to their first entry and disabled, so the user cannot pick another
  // value.
  for (QComboBox* fixed : {ui_->cmbSecurityClassification, ui_->cmbCanPublic}) {
    fixed->setCurrentIndex(0);
    fixed->setEnabled(false);
  }
  // The same award-code test in SetBeforeWindowClose makes the award category required only when
  // it is shown.
  const bool asked = Ctx().AwardCode == QLatin1String("JBJ");
  ui_->Label3->setVisible(asked);
  ui_->cmbAwardType->setVisible(asked);
}

int TFrmRecommend::SetBeforeWindowClose() {
  TKVXSingleFrmInfo::SetBeforeWindowClose();
  if (FbCancel) return 0;
  const ::Ui::FrmRecommend& ui = *ui_;
  // A list value counts only if it is an entry of its list; for JBJ the award category is checked
  // first, so its message comes before the others.
  return RefuseFirstFailure({
      {Ctx().AwardCode == QLatin1String("JBJ") && !IsListEntry(ui.cmbAwardType),
       "请填写奖励类别信息", ui.cmbAwardType},
      {!IsListEntry(ui.cmbRecommendUnit), "请填写推荐单位信息", ui.cmbRecommendUnit},
      {!IsListEntry(ui.cmbNationalEconomy), "请填写所属国民经济行业信息", ui.cmbNationalEconomy},
      {!IsProperPeriod(ui.DTPStartDate->date(), ui.DTPEndDate->date()),
       "您的项目起止日期有明显错误，请重新填写", ui.DTPStartDate},
  });
}

}  // namespace qelm
