/*
 * Maps the profile names of label values to the controls in the document that show them. The
 * mapping is one fixed table, built on first use and searched linearly.
 */
#include "document/label_table.h"

namespace qelm {

const std::vector<std::pair<QString, QString>>& LabelTable() {
  // Most entries map a name to itself. SubjectCategoryName1 differs only in the case of its first
  // letter, and ProjectIdentifier maps to lbProjectNumber1.
  static const std::vector<std::pair<QString, QString>> table = {
      {QStringLiteral("RecommendUnit"), QStringLiteral("RecommendUnit")},
      {QStringLiteral("SubjectCategoryName1"), QStringLiteral("subjectCategoryName1")},
      {QStringLiteral("lbAwardItemName"), QStringLiteral("lbAwardItemName")},
      {QStringLiteral("lbTotalInvestment"), QStringLiteral("lbTotalInvestment")},
      {QStringLiteral("BenefitNewProfitBefore1"), QStringLiteral("BenefitNewProfitBefore1")},
      {QStringLiteral("ProjectIdentifier"), QStringLiteral("lbProjectNumber1")},
      {QStringLiteral("lbCompleteUnitName"), QStringLiteral("lbCompleteUnitName")},
      {QStringLiteral("lbCompleteManName"), QStringLiteral("lbCompleteManName")},
      {QStringLiteral("bIntellectualName"), QStringLiteral("bIntellectualName")},
      {QStringLiteral("bPersonName"), QStringLiteral("bPersonName")},
      {QStringLiteral("lbWorkHistoryPeriod"), QStringLiteral("lbWorkHistoryPeriod")},
      {QStringLiteral("lbhzjPersonBasicInfoName"), QStringLiteral("lbhzjPersonBasicInfoName")},
      {QStringLiteral("lbRecommendUnitSuggestion"), QStringLiteral("lbRecommendUnitSuggestion")},
  };
  return table;
}

QString LabelControl(const QString& profileName) {
  // QString equality is case-sensitive, so "recommendUnit" finds nothing. The first match in table
  // order is returned.
  for (const auto& [name, control] : LabelTable())
    if (profileName == name) return control;
  return {};
}

}  // namespace qelm
