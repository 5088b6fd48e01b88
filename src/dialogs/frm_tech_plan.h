// The technology plans and funds that supported the project: the list
// TFrmTechPlan with its record editor TFrmTechPlanModify. The editor edits
// the project number (含年度) stored as one text, number(start-end) as in
// K2009-01(2008-2010), in three controls: the number and two year lists.
#pragma once

#include "dialogs/custom_lv.h"

#include <memory>

namespace Ui {
class FrmTechPlanModify;
}

namespace qelm {

class TFrmTechPlan : public TFrmCustomLVInfo {
  Q_OBJECT
 public:
  explicit TFrmTechPlan(QWidget* owner = nullptr);

 protected:
  TFrmCustomLVModify* Editor() override;
};

class TFrmTechPlanModify : public TFrmCustomLVModify {
  Q_OBJECT
 public:
  explicit TFrmTechPlanModify(QWidget* owner = nullptr);
  ~TFrmTechPlanModify() override;

  // The base preparation; both year lists hold the 21 years up to the award
  // year, nothing chosen; the number leaves room for the years.
  void SetBeforeSetWindowData() override;
  // On modifying: the stored number taken apart into number and years.
  void SetAfterWindowShow() override;
  // Number, name, issuing department and type required; the combined number
  // is made on success.
  int SetBeforeWindowClose() override;

 protected:
  QString DuplicateMessage() const override;

 private:
  std::unique_ptr<::Ui::FrmTechPlanModify> ui_;
};

}  // namespace qelm
