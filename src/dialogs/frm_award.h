// The awards already received: the list TFrmAward with its record editor
// TfrmAwardModify. The editor joins an award chosen from the code table with
// free text for awards the table does not know: such an award is chosen as
// 其它 and stored with the mark （其它） after its name and its awarding
// body, by which the editor recognises it again.
#pragma once

#include "dialogs/custom_lv.h"

#include <memory>

namespace Ui {
class FrmAwardModify;
}

namespace qelm {

class TFrmAward : public TFrmCustomLVInfo {
  Q_OBJECT
 public:
  explicit TFrmAward(QWidget* owner = nullptr);

 protected:
  TFrmCustomLVModify* Editor() override;
};

class TfrmAwardModify : public TFrmCustomLVModify {
  Q_OBJECT
 public:
  explicit TfrmAwardModify(QWidget* owner = nullptr);
  ~TfrmAwardModify() override;

  // The base preparation; the two extra fields locked again.
  void SetBeforeSetWindowData() override;
  // On modifying: 其它 selected again for an award stored with （其它）, else
  // the award of the stored name.
  void SetAfterWindowShow() override;
  // Every value required, the award not dated after the award year; an
  // award chosen as 其它 gets its mark.
  int SetBeforeWindowClose() override;

 protected:
  QString DuplicateMessage() const override;

 private:
  void OnAwardChosen(int index);
  // The extra fields follow the code table (locked) or take typed text.
  void LockExtras(bool locked);

  std::unique_ptr<::Ui::FrmAwardModify> ui_;
};

}  // namespace qelm
