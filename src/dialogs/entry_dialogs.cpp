// The factories of the entry dialogs, in the order of the one list of
// dialogs (host/entry_dialog_names.h); the dispatcher creates them under
// "<FormUnit>.<FormClass>".
#include "dialogs/form_dispatcher.h"
#include "dialogs/frm_award.h"
#include "dialogs/frm_complete_unit_info.h"
#include "dialogs/frm_economy.h"
#include "dialogs/frm_hzj_basic_info.h"
#include "dialogs/frm_hzj_recommendation_suggestions.h"
#include "dialogs/frm_intellectual_property.h"
#include "dialogs/frm_main_complete_men.h"
#include "dialogs/frm_person_basic_info.h"
#include "dialogs/frm_recommend.h"
#include "dialogs/frm_subject_category.h"
#include "dialogs/frm_tech_plan.h"
#include "dialogs/frm_text_area.h"
#include "dialogs/frm_work_history.h"
#include "host/entry_dialog_names.h"

#include <array>
#include <string_view>

namespace qelm {

namespace {

using Registration = void (*)(ClassRegistry&, const QString&);

// Pairs a dialog class name with the function that registers that class; the name exists so that
// the static_assert below can compare the table with the dialog list.
struct EntryDialogFactory {
  std::string_view className;
  Registration registration;
};

// The lambda captures nothing, so it converts to the plain function pointer Registration and the
// table can stay constexpr. It registers Dialog as a TKVXSingleFrmInfo built from a QWidget*
// owner.
template <class Dialog>
constexpr EntryDialogFactory Factory(std::string_view className) {
  return {className, [](ClassRegistry& registry, const QString& qualifiedName) {
            registry.RegisterClass<TKVXSingleFrmInfo, Dialog, QWidget*>(qualifiedName);
          }};
}

// Sized by the dialog list, so one entry too many or too few fails to compile. The order must
// follow kEntryDialogNames index by index, because RegisterEntryDialogs pairs the two tables by
// position.
constexpr std::array<EntryDialogFactory, kEntryDialogNames.size()> kFactories = {{
    Factory<TFrmRecommend>("TFrmRecommend"),
    Factory<TFrmSubjectCategory>("TFrmSubjectCategory"),
    Factory<TFrmEconomy>("TFrmEconomy"),
    Factory<TFrmAward>("TFrmAward"),
    Factory<TFrmTechPlan>("TFrmTechPlan"),
    Factory<TFrmMainCompleteMen>("TFrmMainCompleteMen"),
    Factory<TFrmCompleteUnitInfo>("TFrmCompleteUnitInfo"),
    Factory<TFrmIntellectualProperty>("TFrmIntellectualProperty"),
    Factory<TFrmTextArea>("TFrmTextArea"),
    Factory<TFrmHZJBasicInfo>("TFrmHZJBasicInfo"),
    Factory<TFrmHZJRecommendationSuggestions>("TFrmHZJRecommendationSuggestions"),
    Factory<TFrmPersonBasicInfo>("TFrmPersonBasicInfo"),
    Factory<TFrmWorkHistory>("TFrmWorkHistory"),
}};

constexpr bool FactoriesFollowTheList() {
  for (std::size_t i = 0; i < kFactories.size(); ++i)
    if (kFactories[i].className != kEntryDialogNames[i].className) return false;
  return true;
}
// Compares the names at compile time, index by index; swapping two Factory lines breaks the build
// instead of registering a dialog under another dialog's name.
static_assert(FactoriesFollowTheList(),
              "every dialog of host/entry_dialog_names.h has its factory, in the same order");

// The length is passed explicitly, so the view need not be null-terminated; each byte becomes one
// character.
QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void RegisterEntryDialogs(ClassRegistry& registry) {
  for (std::size_t i = 0; i < kFactories.size(); ++i) {
    const EntryDialogName& name = kEntryDialogNames[i];
    // The key is the unit, a dot and the class name, the same form that DispatchEntryDialog builds
    // from the profile's FormUnit and FormClass.
    kFactories[i].registration(registry, Latin1(name.unit) + u'.' + Latin1(name.className));
  }
}

}  // namespace qelm
