// The entry dialogs the dispatcher can create, under the qualified names the
// award profiles give. A dialog joins with one line here.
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

namespace qelm {

namespace {

template <class Dialog>
void Register(ClassRegistry& registry, const char* qualifiedName) {
  registry.RegisterClass<TKVXSingleFrmInfo, Dialog, QWidget*>(QString::fromLatin1(qualifiedName));
}

}  // namespace

void RegisterEntryDialogs(ClassRegistry& registry) {
  Register<TFrmTextArea>(registry, "uFrmTextArea.TFrmTextArea");
  Register<TFrmIntellectualProperty>(registry, "uFrmIntellectualProperty.TFrmIntellectualProperty");
  Register<TFrmRecommend>(registry, "uFrmRecommend.TFrmRecommend");
  Register<TFrmSubjectCategory>(registry, "uSubjectCategory.TFrmSubjectCategory");
  Register<TFrmMainCompleteMen>(registry, "uFrmMainCompletePerson.TFrmMainCompleteMen");
  Register<TFrmCompleteUnitInfo>(registry, "uFrmCompleteUnitInfo.TFrmCompleteUnitInfo");
  Register<TFrmAward>(registry, "uFrmAward.TFrmAward");
  Register<TFrmTechPlan>(registry, "uFrmTechPlan.TFrmTechPlan");
  Register<TFrmEconomy>(registry, "uFrmEconomy.TFrmEconomy");
  Register<TFrmPersonBasicInfo>(registry, "uFrmPersonBasicInfo.TFrmPersonBasicInfo");
  Register<TFrmWorkHistory>(registry, "uFrmWorkHistory.TFrmWorkHistory");
  Register<TFrmHZJBasicInfo>(registry, "uFrmHZJBasicInfo.TFrmHZJBasicInfo");
  Register<TFrmHZJRecommendationSuggestions>(
      registry, "uFrmHZJRecommendationSuggestions.TFrmHZJRecommendationSuggestions");
}

}  // namespace qelm
