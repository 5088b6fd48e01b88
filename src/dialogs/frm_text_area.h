// TFrmTextArea: one memo for a block of prose (the project summary, the
// recommending unit's opinion, a work unit's opinion). The profile part that
// opened it decides the memo's key, its limits and where the text goes.
#pragma once

#include "dialogs/kvx_single_frm_info.h"

class QPlainTextEdit;
class QPushButton;

namespace qelm {

class TFrmTextArea : public TKVXSingleFrmInfo {
  Q_OBJECT
 public:
  explicit TFrmTextArea(QWidget* owner = nullptr);

  // Base step; then, unless cancelling, a blank memo is refused with "请填写信息".
  int SetBeforeWindowClose() override;

 private:
  QPlainTextEdit* mmoTextArea;
  QPushButton* btnOk;
  QPushButton* BtnCancel;
  QPushButton* btnHelp;
};

}  // namespace qelm
