// TFrmTextArea: one memo for a block of prose (the project summary, the
// recommending unit's opinion, a work unit's opinion). The profile part that
// opened it decides the memo's key, its limits and where the text goes. Its
// layout is frm_text_area.ui.
#pragma once

#include "dialogs/kvx_single_frm_info.h"

#include <memory>

namespace Ui {
class FrmTextArea;
}

namespace qelm {

class TFrmTextArea : public TKVXSingleFrmInfo {
  Q_OBJECT
 public:
  explicit TFrmTextArea(QWidget* owner = nullptr);
  ~TFrmTextArea() override;

  // Base step; then, unless cancelling, a blank memo is refused with "请填写信息".
  int SetBeforeWindowClose() override;

 private:
  std::unique_ptr<::Ui::FrmTextArea> ui_;
};

}  // namespace qelm
