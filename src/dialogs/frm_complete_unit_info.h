// The units that completed a project, in rank order: TFrmCompleteUnitInfo
// lists them (at most the part's MaxLines, the rank column renumbered after
// every change, a unit recognised by its name) and TFrmCompleteUnitInfoModify
// edits one, every value required.
#pragma once

#include "dialogs/custom_lv.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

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

  // Every value required, checked in a fixed order, the first failure
  // shown: -1; else 0.
  int SetBeforeWindowClose() override;

 protected:
  QString DuplicateMessage() const override;

 private:
  QLineEdit* edtcompleteUnitName;
  QComboBox* cbbcompleteUnitLocation;
  QComboBox* cbbcompleteUnitNature;
  QLineEdit* edtcompleteUnitContactPerson;
  QLineEdit* edtcompleteUnitContactPhone;
  QLineEdit* edtcompleteUnitMobilePhone;
  QLineEdit* edtcompleteUnitOrganizationCode;
  QLineEdit* edtcompleteUnitAddress;
  QLineEdit* edtcompleteUnitEmail;
  QLineEdit* edtcompleteUnitFax;
  QLineEdit* edtcompleteUnitZipCode;
  QPlainTextEdit* mmocompleteUnitContribution;
  QPushButton* Button1;
  QPushButton* Button2;
};

}  // namespace qelm
