// The subject categories of a project: TFrmSubjectCategory lists up to three
// codes with their names; each is picked in TFrmSCSelection, a three-level
// cascading choice over the code table tSubjectCategory that insists on the
// most precise level offered and refuses a code already in the list.
#pragma once

#include "dialogs/kvx_single_frm_info.h"

#include <QStringList>

#include <memory>

class QComboBox;

namespace Ui {
class FrmSCSelection;
class FrmSubjectCategory;
}  // namespace Ui

namespace qelm {

class TFrmSCSelection : public TKVXSingleFrmInfo {
  Q_OBJECT
 public:
  explicit TFrmSCSelection(QWidget* owner = nullptr);
  ~TFrmSCSelection() override;

  // The codes already in the caller's list (a copy).
  void setSCSelected(const QStringList& tmpLstSCSlected);
  // The accepted choice, "code-name"; empty until accepted.
  QString GetSCSelected() const { return strSCSelection; }

 private:
  void FillSubjectCategoryLevel(QComboBox* combo, const QString& parentCode);
  // Empty when the list has entries but none is chosen; "-1" when it has none.
  QString GetLevelSelection(const QComboBox* combo) const;
  // The choice of the deepest level that offers entries.
  QString GetMostPreciseSelection() const;
  bool IsSubjectCategorySelected(const QString& text, const QStringList& list) const;
  void OnOk();

  QString strSCSelection;
  QStringList lstSCSelected;
  std::unique_ptr<::Ui::FrmSCSelection> ui_;
};

class TFrmSubjectCategory : public TKVXSingleFrmInfo {
  Q_OBJECT
 public:
  explicit TFrmSubjectCategory(QWidget* owner = nullptr);
  ~TFrmSubjectCategory() override;

  // An empty list offers to pick the first category at once.
  void SetAfterWindowShow() override;

 private:
  void OnAdd();
  // Appends the row of a picked "code-name"; a blank text adds nothing.
  void AddSubjectCategoryRow(const QString& text);
  void OnDelete();
  std::unique_ptr<::Ui::FrmSubjectCategory> ui_;
};

}  // namespace qelm
