// TFrmHZJBasicInfo: the nominee (a person or an organisation) of the
// international cooperation award. The period of domestic cooperation is
// picked as two dates; left at today's date it means there was none.
#pragma once

#include "dialogs/kvx_single_frm_info.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace qelm {

class TFrmHZJBasicInfo : public TKVXSingleFrmInfo {
  Q_OBJECT
 public:
  explicit TFrmHZJBasicInfo(QWidget* owner = nullptr);

  // The cooperation pickers set from the stored dates, when there are both.
  void SetAfterWindowShow() override;
  // Base step; unless cancelling, the required values in order, the
  // recommending unit one of its list, and the cooperation period.
  int SetBeforeWindowClose() override;
  // A birth date left at today is no birth date: it is stored empty.
  int GetStringListFromFrm(PartList& list, const QString& partName) override;

 private:
  QLineEdit* edthzjPersonBasicInfoName;
  QLineEdit* edthzjPersonBasicInfoAddress;
  QLineEdit* edthzjPersonBasicInfoZipCode;
  QLineEdit* edthzjPersonBasicInfoPhone;
  QLineEdit* edthzjPersonBasicInfoCooperationUnit;
  QComboBox* cbbhzjPersonBasicInfoRecommendUnit;
  QDateEdit* DTPhzjPersonBasicInfoBirthDate;
  QDateEdit* DTPhzjPersonBasicInfoCooperationStartDate;
  QDateEdit* DTPhzjPersonBasicInfoCooperationEndDate;
  QLineEdit* edthzjPersonBasicInfoCooperationStartDate;
  QLineEdit* edthzjPersonBasicInfoCooperationEndDate;
  QPushButton* btnOk;
  QPushButton* btnCancel;
};

}  // namespace qelm
