// The units that completed a project, in rank order: TFrmCompleteUnitInfo
// lists them (at most the part's MaxLines, the rank column renumbered after
// every change, a unit recognised by its name) and TFrmCompleteUnitInfoModify
// edits one, every value required.
#pragma once

#include "dialogs/custom_lv.h"

#include <memory>

namespace Ui {
class FrmCompleteUnitInfoModify;
}

namespace qelm {

class TFrmCompleteUnitInfo : public TFrmCustomLVInfo {
  Q_OBJECT
 public:
  explicit TFrmCompleteUnitInfo(QWidget* owner = nullptr);
  int OrderColumn() const override { return 3; }

 protected:
  TFrmCustomLVModify* Editor() override;
};

class TFrmCompleteUnitInfoModify : public TFrmCustomLVModify {
  Q_OBJECT
 public:
  explicit TFrmCompleteUnitInfoModify(QWidget* owner = nullptr);
  ~TFrmCompleteUnitInfoModify() override;

  // Every value required, checked in a fixed order, the first failure
  // shown: -1; else 0.
  int SetBeforeWindowClose() override;

 protected:
  QString DuplicateMessage() const override;

 private:
  std::unique_ptr<::Ui::FrmCompleteUnitInfoModify> ui_;
};

}  // namespace qelm
