// TFrmRecommend: the project's basic information that is chosen rather than
// typed in the nomination: recommending unit, industry, security
// classification, publication permission, award category (JBJ only) and the
// project's start and end dates. Its layout is frm_recommend.ui.
#pragma once

#include "dialogs/kvx_single_frm_info.h"

#include <memory>

namespace Ui {
class FrmRecommend;
}

namespace qelm {

class TFrmRecommend : public TKVXSingleFrmInfo {
  Q_OBJECT
 public:
  explicit TFrmRecommend(QWidget* owner = nullptr);
  ~TFrmRecommend() override;

  // Security classification and publication permission take their first
  // entry and are locked; the award category is asked only for JBJ.
  void SetAfterWindowShow() override;
  // In order: award category (JBJ), recommending unit and industry must each
  // be an entry of its list, and the project must end after it starts, in
  // no year after the award year.
  int SetBeforeWindowClose() override;

 private:
  std::unique_ptr<::Ui::FrmRecommend> ui_;
};

}  // namespace qelm
