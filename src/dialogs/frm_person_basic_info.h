// TFrmPersonBasicInfo: the nominee's personal data in the person-based
// nominations (GZJ, JCJ): the required values, then the optional ones.
// Its layout is frm_person_basic_info.ui.
#pragma once

#include "dialogs/kvx_single_frm_info.h"

#include <memory>

namespace Ui {
class FrmPersonBasicInfo;
}

namespace qelm {

class TFrmPersonBasicInfo : public TKVXSingleFrmInfo {
  Q_OBJECT
 public:
  explicit TFrmPersonBasicInfo(QWidget* owner = nullptr);
  ~TFrmPersonBasicInfo() override;

  // Base step; unless cancelling, every required value in order, the birth
  // date not after the award year and a valid identity number.
  int SetBeforeWindowClose() override;

 private:
  std::unique_ptr<::Ui::FrmPersonBasicInfo> ui_;
};

}  // namespace qelm
