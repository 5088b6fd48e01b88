/*
 * Builds the recommending unit's opinion form, with a searchable unit combo and a watched memo. On
 * OK it refuses the first missing contact value, then a unit not taken from its list, then an
 * empty opinion, in that order.
 */
#include "dialogs/frm_hzj_recommendation_suggestions.h"

#include "dialogs/dialog_checks.h"
#include "dialogs/dialog_controls.h"
#include "ui_frm_hzj_recommendation_suggestions.h"

namespace qelm {

TFrmHZJRecommendationSuggestions::TFrmHZJRecommendationSuggestions(QWidget* owner)
    : TKVXSingleFrmInfo(owner), ui_(std::make_unique<::Ui::FrmHZJRecommendationSuggestions>()) {
  ui_->setupUi(this);
  MakeSearchable(ui_->cbbhzjRecommendUnit);
  WatchMemoLimits(ui_->mmohzjRecommendUnitContent);
  connect(ui_->btnOk, &QPushButton::clicked, this,
          &TFrmHZJRecommendationSuggestions::AcceptAndSave);
  connect(ui_->btnCancel, &QPushButton::clicked, this,
          &TFrmHZJRecommendationSuggestions::CancelEntry);
}

TFrmHZJRecommendationSuggestions::~TFrmHZJRecommendationSuggestions() = default;

int TFrmHZJRecommendationSuggestions::SetBeforeWindowClose() {
  TKVXSingleFrmInfo::SetBeforeWindowClose();
  // Cancelling skips every check and returns 0.
  if (FbCancel) return 0;
  const ::Ui::FrmHZJRecommendationSuggestions& ui = *ui_;
  // The value is returned directly from RefuseFirstFailure; the list check passes the combo itself
  // along with its message.
  return RefuseFirstFailure({
      {IsEmpty(ui.edthzjRecommendUnitAddress), "请填写通讯地址"},
      {IsEmpty(ui.edthzjRecommendUnitZipCode), "请填写邮政编码"},
      {IsEmpty(ui.edthzjRecommendUnitContactPerson), "请填写联系人"},
      {IsEmpty(ui.edthzjRecommendUnitPhone), "请填写联系电话"},
      {IsEmpty(ui.edthzjRecommendUnitEmail), "请填写电子信箱"},
      {IsEmpty(ui.edthzjRecommendUnitFax), "请填写传真"},
      {!IsListEntry(ui.cbbhzjRecommendUnit), "请填写推荐单位信息", ui.cbbhzjRecommendUnit},
      {IsEmpty(ui.mmohzjRecommendUnitContent), "请填写推荐意见"},
  });
}

}  // namespace qelm
