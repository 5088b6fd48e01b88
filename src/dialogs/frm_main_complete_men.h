// The main completion persons of a project, in rank order:
// TFrmMainCompleteMen lists them (at most the part's MaxLines, the rank
// column renumbered after every change, a person recognised by the identity
// number) and TFrmMainCompleteMenModify edits one, the strictest editor of
// the system: nearly every value required, the identity number checked,
// dates checked against each other and the award year, and education and
// degree that contradict each other refused.
#pragma once

#include "dialogs/custom_lv.h"

#include <memory>

namespace Ui {
class FrmMainCompleteMenModify;
}

namespace qelm {

// Whether the education level fits the highest degree (both trimmed):
// 博士 wants 博士研究生; 硕士 硕士研究生 or 博士研究生; 学士 硕士研究生 or 大学本科;
// 无 中专, 技校, 高中, 职高, 其他 (其它 as the code table spells it) or 大学专科;
// any other degree accepts any level.
bool CheckEducationDegree(const QString& education, const QString& degree);

class TFrmMainCompleteMen : public TFrmCustomLVInfo {
  Q_OBJECT
 public:
  explicit TFrmMainCompleteMen(QWidget* owner = nullptr);
  int OrderColumn() const override { return 3; }

 protected:
  TFrmCustomLVModify* Editor() override;
};

class TFrmMainCompleteMenModify : public TFrmCustomLVModify {
  Q_OBJECT
 public:
  explicit TFrmMainCompleteMenModify(QWidget* owner = nullptr);
  ~TFrmMainCompleteMenModify() override;

  // The checks in their fixed order, the first failure shown: -1; else 0.
  int SetBeforeWindowClose() override;

 protected:
  QString DuplicateMessage() const override;

 private:
  // A valid identity number, once typed, fills the sex and birth date not
  // yet given.
  void TakeWhatTheIdentityNumberStates();
  std::unique_ptr<::Ui::FrmMainCompleteMenModify> ui_;
};

}  // namespace qelm
