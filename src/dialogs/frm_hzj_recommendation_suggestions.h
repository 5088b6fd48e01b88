// TFrmHZJRecommendationSuggestions: the recommending unit's opinion on an
// international cooperation award nomination, with the unit's contact data.
// Its layout is frm_hzj_recommendation_suggestions.ui.
#pragma once

#include "dialogs/kvx_single_frm_info.h"

#include <memory>

namespace Ui {
class FrmHZJRecommendationSuggestions;
}

namespace qelm {

class TFrmHZJRecommendationSuggestions : public TKVXSingleFrmInfo {
  Q_OBJECT
 public:
  explicit TFrmHZJRecommendationSuggestions(QWidget* owner = nullptr);
  ~TFrmHZJRecommendationSuggestions() override;

  // Base step; unless cancelling, the contact data in order, the unit one of
  // its list, and the opinion.
  int SetBeforeWindowClose() override;

 private:
  std::unique_ptr<::Ui::FrmHZJRecommendationSuggestions> ui_;
};

}  // namespace qelm
