#include "addin/addin_main.h"

#include "addin/class_registration.h"
#include "dialogs/form_dispatcher.h"
#include "host/host_context.h"
#include "submit/submit_dialogs.h"

namespace qelm {

void RegisterAddinClasses(ClassRegistry& registry) {
  RegisterCoreClasses(registry);
  RegisterEntryDialogs(registry);
}

void InitiaMain(const QString& workPath, const QString& wordFileName, const QString& awardType,
                int awardYear) {
  InitiaMain(RegisterAddinClasses, workPath, wordFileName, awardType, awardYear);
}

void CallMain(int tag) {
  // Released by destroyMain, or never initialised: nothing to route to.
  if (Ctx().Registry.size() == 0) return;
  if (tag > 0) DispatchEntryDialog(tag);
  if (tag == 0) ShowSubmissionDialog();
  if (tag == -1) ShowUnprotectDialog();
}

}  // namespace qelm
