// The nominee's career in the person-based nominations: the list
// TFrmWorkHistory with its record editor TFrmWorkHistoryModify. A period is
// picked as two dates and stored as one text, 2001-09-01至2005-07-01.
#pragma once

#include "dialogs/custom_lv.h"

#include <memory>

namespace Ui {
class FrmWorkHistoryModify;
}

namespace qelm {

class TFrmWorkHistory : public TFrmCustomLVInfo {
  Q_OBJECT
 public:
  explicit TFrmWorkHistory(QWidget* owner = nullptr);

 protected:
  TFrmCustomLVModify* Editor() override;
};

class TFrmWorkHistoryModify : public TFrmCustomLVModify {
  Q_OBJECT
 public:
  explicit TFrmWorkHistoryModify(QWidget* owner = nullptr);
  ~TFrmWorkHistoryModify() override;

  // On modifying: the stored period taken apart into the two pickers.
  void SetAfterWindowShow() override;
  // Unit and title required, the period at least a day long and not ending
  // after the award year; the period text is made on success.
  int SetBeforeWindowClose() override;

 protected:
  QString DuplicateMessage() const override;

 private:
  std::unique_ptr<::Ui::FrmWorkHistoryModify> ui_;
};

}  // namespace qelm
