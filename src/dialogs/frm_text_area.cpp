/*
 * Shows a single memo for a block of prose, checked for its limits as it is typed, with OK and
 * Cancel going to the base save and cancel paths.
 */
#include "dialogs/frm_text_area.h"

#include "dialogs/dialog_checks.h"
#include "ui_frm_text_area.h"

namespace qelm {

TFrmTextArea::TFrmTextArea(QWidget* owner)
    : TKVXSingleFrmInfo(owner), ui_(std::make_unique<::Ui::FrmTextArea>()) {
  ui_->setupUi(this);
  // The dialog starts as cancelled, so a close before OK skips the blank check; AcceptAndSave sets
  // FbCancel to false before checking.
  FbCancel = true;
  WatchMemoLimits(ui_->mmoTextArea);
  connect(ui_->btnOk, &QPushButton::clicked, this, &TFrmTextArea::AcceptAndSave);
  connect(ui_->BtnCancel, &QPushButton::clicked, this, &TFrmTextArea::CancelEntry);
}

TFrmTextArea::~TFrmTextArea() = default;

int TFrmTextArea::SetBeforeWindowClose() {
  TKVXSingleFrmInfo::SetBeforeWindowClose();
  if (FbCancel) return 0;
  return RefuseFirstFailure({{IsEmpty(ui_->mmoTextArea), "请填写信息"}});
}

}  // namespace qelm
