// The intellectual-property list (patents, software rights, layout designs,
// plant varieties): TFrmIntellectualProperty with its record editor
// TFrmIntellectualPropertyModify. No row limit of its own, no order column;
// a record is a duplicate only when all four columns equal a row.
#pragma once

#include "dialogs/custom_lv.h"

#include <memory>

namespace Ui {
class FrmIntellectualPropertyModify;
}

namespace qelm {

class TFrmIntellectualProperty : public TFrmCustomLVInfo {
  Q_OBJECT
 public:
  explicit TFrmIntellectualProperty(QWidget* owner = nullptr);

 protected:
  TFrmCustomLVModify* Editor() override;
};

class TFrmIntellectualPropertyModify : public TFrmCustomLVModify {
  Q_OBJECT
 public:
  explicit TFrmIntellectualPropertyModify(QWidget* owner = nullptr);
  ~TFrmIntellectualPropertyModify() override;

  // The four values are required, checked in order, the first failure shown.
  int SetBeforeWindowClose() override;

 protected:
  QString DuplicateMessage() const override;

 private:
  std::unique_ptr<::Ui::FrmIntellectualPropertyModify> ui_;
};

}  // namespace qelm
