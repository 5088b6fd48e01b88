// TFrmHZJRecommendationSuggestions: the recommending unit's opinion on an
// international cooperation award nomination, with the unit's contact data.
#pragma once

#include "dialogs/kvx_single_frm_info.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qelm {

class TFrmHZJRecommendationSuggestions : public TKVXSingleFrmInfo {
  Q_OBJECT
 public:
  explicit TFrmHZJRecommendationSuggestions(QWidget* owner = nullptr);

  // Base step; unless cancelling, the contact data in order, the unit one of
  // its list, and the opinion.
  int SetBeforeWindowClose() override;

 private:
  QComboBox* cbbhzjRecommendUnit;
  QLineEdit* edthzjRecommendUnitAddress;
  QLineEdit* edthzjRecommendUnitZipCode;
  QLineEdit* edthzjRecommendUnitContactPerson;
  QLineEdit* edthzjRecommendUnitPhone;
  QLineEdit* edthzjRecommendUnitEmail;
  QLineEdit* edthzjRecommendUnitFax;
  QPlainTextEdit* mmohzjRecommendUnitContent;
  QPushButton* btnOk;
  QPushButton* btnCancel;
};

}  // namespace qelm
