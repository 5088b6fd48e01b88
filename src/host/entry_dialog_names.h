// The entry dialogs by the names the award profiles give them (FormUnit and
// FormClass). This is the one list of dialogs: the open-window markers follow
// its order, the dialogs layer gives each entry its factory in the same order
// (entry_dialogs.cpp checks that at compile time), and the screenshot program
// names its pictures after it. A dialog joins with one line here and one there.
#pragma once

#include <array>
#include <string_view>

namespace qelm {

struct EntryDialogName {
  std::string_view unit;       // FormUnit
  std::string_view className;  // FormClass; its marker is this name followed by "Mutex"
};

inline constexpr std::array<EntryDialogName, 13> kEntryDialogNames = {{
    {"uFrmRecommend", "TFrmRecommend"},
    {"uSubjectCategory", "TFrmSubjectCategory"},
    {"uFrmEconomy", "TFrmEconomy"},
    {"uFrmAward", "TFrmAward"},
    {"uFrmTechPlan", "TFrmTechPlan"},
    {"uFrmMainCompletePerson", "TFrmMainCompleteMen"},
    {"uFrmCompleteUnitInfo", "TFrmCompleteUnitInfo"},
    {"uFrmIntellectualProperty", "TFrmIntellectualProperty"},
    {"uFrmTextArea", "TFrmTextArea"},
    {"uFrmHZJBasicInfo", "TFrmHZJBasicInfo"},
    {"uFrmHZJRecommendationSuggestions", "TFrmHZJRecommendationSuggestions"},
    {"uFrmPersonBasicInfo", "TFrmPersonBasicInfo"},
    {"uFrmWorkHistory", "TFrmWorkHistory"},
}};

}  // namespace qelm
