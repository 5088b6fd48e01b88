// TFrmHZJBasicInfo: the nominee (a person or an organisation) of the
// international cooperation award. The period of domestic cooperation is
// picked as two dates; left at today's date it means there was none.
// Its layout is frm_hzj_basic_info.ui.
#pragma once

#include "dialogs/kvx_single_frm_info.h"

#include <memory>

namespace Ui {
class FrmHZJBasicInfo;
}

namespace qelm {

class TFrmHZJBasicInfo : public TKVXSingleFrmInfo {
  Q_OBJECT
 public:
  explicit TFrmHZJBasicInfo(QWidget* owner = nullptr);
  ~TFrmHZJBasicInfo() override;

  // The cooperation pickers set from the stored dates, when there are both.
  void SetAfterWindowShow() override;
  // Base step; unless cancelling, the required values in order, the
  // recommending unit one of its list, and the cooperation period.
  int SetBeforeWindowClose() override;
  // A birth date left at today is no birth date: it is stored empty.
  int GetStringListFromFrm(PartList& list, const QString& partName) override;

 private:
  std::unique_ptr<::Ui::FrmHZJBasicInfo> ui_;
};

}  // namespace qelm
