// TFrmRecommend: the project's basic information that is chosen rather than
// typed in the nomination: recommending unit, industry, security
// classification, publication permission, award category (JBJ only) and the
// project's start and end dates.
#pragma once

#include "dialogs/kvx_single_frm_info.h"

class QAction;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace qelm {

class TFrmRecommend : public TKVXSingleFrmInfo {
  Q_OBJECT
 public:
  explicit TFrmRecommend(QWidget* owner = nullptr);

  // Security classification and publication permission take their first
  // entry and are locked; the award category is asked only for JBJ.
  void SetAfterWindowShow() override;
  // In order: award category (JBJ), recommending unit and industry must each
  // be an entry of its list, and the project must end after it starts, in
  // no year after the award year.
  int SetBeforeWindowClose() override;

 private:
  QComboBox* cmbRecommendUnit;
  QComboBox* cmbNationalEconomy;
  QComboBox* cmbSecurityClassification;
  QComboBox* cmbCanPublic;
  QLabel* Label3;
  QComboBox* cmbAwardType;
  QDateEdit* DTPStartDate;
  QDateEdit* DTPEndDate;
  QGroupBox* GroupBox1;
  QPlainTextEdit* mmoprojectBasicInfoIntroduction;
  QAction* actOK;
  QPushButton* btnOK;
  QPushButton* Button1;
  QPushButton* Button2;
};

}  // namespace qelm
