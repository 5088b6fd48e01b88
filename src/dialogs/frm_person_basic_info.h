// TFrmPersonBasicInfo: the nominee's personal data in the person-based
// nominations (GZJ, JCJ): the required values, then the optional ones.
#pragma once

#include "dialogs/kvx_single_frm_info.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qelm {

class TFrmPersonBasicInfo : public TKVXSingleFrmInfo {
  Q_OBJECT
 public:
  explicit TFrmPersonBasicInfo(QWidget* owner = nullptr);

  // Base step; unless cancelling, every required value in order, the birth
  // date not after the award year and a valid identity number.
  int SetBeforeWindowClose() override;

 private:
  QLineEdit* edtPersonBasicInfoName;
  QComboBox* cbbPersonBasicInfoSex;
  QDateEdit* DTPPersonBasicInfoBirthDate;
  QLineEdit* edtPersonBasicInfoIdentifier;
  QLineEdit* edtPersonBasicInfoBirthPlace;
  QComboBox* cbbPersonBasicInfoNation;
  QComboBox* cbbPersonBasicInfoParty;
  QComboBox* cbbPersonBasicInfoTechnicalTitle;
  QComboBox* cbbPersonBasicInfoEducationalLevel;
  QComboBox* cbbPersonBasicInfoHighestDegree;
  QLineEdit* edtPersonBasicInfoMajor;
  QLineEdit* edtPersonBasicInfoUnitName;
  QLineEdit* edtPersonBasicInfoUnitAddress;
  QLineEdit* edtPersonBasicInfoUnitZipCode;
  QLineEdit* edtPersonBasicInfoUnitPhone;
  QPlainTextEdit* mmoPersonBasicInfoEducationInfo;
  QPushButton* btnOk;
  QPushButton* btnCancel;
};

}  // namespace qelm
