/*
 * Gives each award type's recommendation class its submission look, the label and check-box names
 * that TAwardRecommendation receives with the other constructor arguments. Each look is a
 * function-local static built on its first call and handed out by reference, so every object of a
 * type shares one instance, and FMJ and JBJ share the same one.
 */
#include "document/award_recommendations.h"

namespace qelm {

namespace {

// The three award-level boxes shared by the invention and natural-science looks; the other three
// looks leave checkBoxes at its default.
const QStringList kAwardLevelBoxes = {QStringLiteral("bCheckboxAllow"),
                                      QStringLiteral("bCheckboxFirst"),
                                      QStringLiteral("bCheckboxSecond")};

// FMJ and JBJ: the benefit label too shows its value, or nothing, in the
// submitted copy, and its placeholder again when the nomination is unprotected.
const SubmissionLook& InventionLook() {
  // Static so the returned reference stays valid after the call; the designated initialisers must
  // follow the member order of SubmissionLook.
  static const SubmissionLook look{
      .labels = {QStringLiteral("lbSummary"), QStringLiteral("lbRecommendSuggestions"),
                 QStringLiteral("RecommendUnit"), QStringLiteral("subjectCategoryName1"),
                 QStringLiteral("BenefitNewProfitBefore1"), QStringLiteral("lbAwardItemName"),
                 QStringLiteral("lbProjectNumber1"), QStringLiteral("lbCompleteManName"),
                 QStringLiteral("lbCompleteUnitName"), QStringLiteral("bIntellectualName")},
      .checkBoxes = kAwardLevelBoxes};
  return look;
}

// InventionLook without BenefitNewProfitBefore1 and bIntellectualName.
const SubmissionLook& NaturalScienceLook() {
  static const SubmissionLook look{
      .labels = {QStringLiteral("lbSummary"), QStringLiteral("lbRecommendSuggestions"),
                 QStringLiteral("RecommendUnit"), QStringLiteral("subjectCategoryName1"),
                 QStringLiteral("lbAwardItemName"), QStringLiteral("lbProjectNumber1"),
                 QStringLiteral("lbCompleteManName"), QStringLiteral("lbCompleteUnitName")},
      .checkBoxes = kAwardLevelBoxes};
  return look;
}

const SubmissionLook& GZJLook() {
  static const SubmissionLook look{
      .labels = {QStringLiteral("lbRecommendSuggestions"), QStringLiteral("lbWorkHistoryPeriod"),
                 QStringLiteral("lbWorkUnitSuggestion"), QStringLiteral("lbAwardItemName"),
                 QStringLiteral("bIntellectualName")}};
  return look;
}

// The only look that sets restoreInReverse, and it names no check boxes.
const SubmissionLook& HZJLook() {
  static const SubmissionLook look{.labels = {QStringLiteral("lbhzjPersonBasicInfoName"),
                                              QStringLiteral("lbRecommendUnitSuggestion")},
                                   .restoreInReverse = true};
  return look;
}

// GZJLook's labels with bPersonName added in second place.
const SubmissionLook& JCJLook() {
  static const SubmissionLook look{
      .labels = {QStringLiteral("lbRecommendSuggestions"), QStringLiteral("bPersonName"),
                 QStringLiteral("lbWorkHistoryPeriod"), QStringLiteral("lbWorkUnitSuggestion"),
                 QStringLiteral("lbAwardItemName"), QStringLiteral("bIntellectualName")}};
  return look;
}

}  // namespace

// The three arguments go to the base unchanged; only the look differs between these six classes.
TFMJRecommendation::TFMJRecommendation(const QString& f, const QString& p, int t)
    : TAwardRecommendation(f, p, t, InventionLook()) {}
TJBJRecommendation::TJBJRecommendation(const QString& f, const QString& p, int t)
    : TAwardRecommendation(f, p, t, InventionLook()) {}
TZRJRecommendation::TZRJRecommendation(const QString& f, const QString& p, int t)
    : TAwardRecommendation(f, p, t, NaturalScienceLook()) {}
TGZJRecommendation::TGZJRecommendation(const QString& f, const QString& p, int t)
    : TAwardRecommendation(f, p, t, GZJLook()) {}
THZJRecommendation::THZJRecommendation(const QString& f, const QString& p, int t)
    : TAwardRecommendation(f, p, t, HZJLook()) {}
TJCJRecommendation::TJCJRecommendation(const QString& f, const QString& p, int t)
    : TAwardRecommendation(f, p, t, JCJLook()) {}

}  // namespace qelm
