// Open-window markers: one per top-level entry-dialog class, non-zero while a
// dialog of that class is open. Only zero or non-zero carries meaning.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace qelm {

struct TMutexRecord {
  // Field names in declaration order: the dialog class name followed by "Mutex".
  static constexpr std::array<const char*, 13> kFieldNames = {
      "TFrmRecommendMutex",       "TFrmSubjectCategoryMutex",      "TFrmEconomyMutex",
      "TFrmAwardMutex",           "TFrmTechPlanMutex",             "TFrmMainCompleteMenMutex",
      "TFrmCompleteUnitInfoMutex", "TFrmIntellectualPropertyMutex", "TFrmTextAreaMutex",
      "TFrmHZJBasicInfoMutex",    "TFrmHZJRecommendationSuggestionsMutex", "TFrmPersonBasicInfoMutex",
      "TFrmWorkHistoryMutex"};
  std::array<std::int32_t, 13> values{};

  // The field of that exact name, or null.
  std::int32_t* Field(const QString& name);
};

// Sets every marker to 0.
void InitialMutexRecord();
// Sum of the markers of the dialog classes the profile can open; -1 on failure.
int GetTotalMutex();
// 1: this class is open and no other profile dialog is; -1: this class is not
// open but another is; 0 otherwise.
int GetMutexExist(const QString& strMutexName);

}  // namespace qelm
