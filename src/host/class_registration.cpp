#include "host/class_registration.h"

#include "dialogs/form_dispatcher.h"
#include "document/recommendation_operations.h"
#include "submit/kvx_part.h"
#include "submit/submit_dialogs.h"

namespace qelm {

void RegisterSystemClasses(HostContext& context) {
  // Each subsystem adds its classes and routes here as it arrives: the
  // recommendation documents, the part checkers with their manager, the entry
  // dialogs with the form dispatcher, the submission and unprotect dialogs.
  RegisterRecommendationClasses(context.Registry);
  RegisterPartClasses(context.Registry);
  RegisterEntryDialogs(context.Registry);
  context.OpenEntryDialog = DispatchEntryDialog;
  InstallSubmitRoutes(context);
}

}  // namespace qelm
