/*
 * Builds the add-in on the core: it registers the core's classes plus the entry dialogs, and sends
 * callMain's tag to one dialog.
 */
#include "addin/addin_main.h"

#include "addin/class_registration.h"
#include "dialogs/form_dispatcher.h"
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
  // Before initiaMain or after destroyMain, every tag is ignored; below -1, no branch matches.
  if (!HostInitialised()) return;
  if (tag > 0) DispatchEntryDialog(tag);
  if (tag == 0) ShowSubmissionDialog();
  if (tag == -1) ShowUnprotectDialog();
}

}  // namespace qelm
