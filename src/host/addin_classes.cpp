// The add-in library's own classes: the entry dialogs, the submission and
// unprotect dialogs, and the routes of callMain to them, registered as the
// library is loaded.
#include "dialogs/form_dispatcher.h"
#include "host/class_registration.h"
#include "submit/submit_dialogs.h"

namespace qelm {
namespace {

void RegisterEntryDialogClasses(HostContext& context) {
  RegisterEntryDialogs(context.Registry);
  context.OpenEntryDialog = DispatchEntryDialog;
  InstallSubmitRoutes(context);
}

[[maybe_unused]] const bool kRegistered = AddClassRegistration(RegisterEntryDialogClasses);

}  // namespace
}  // namespace qelm
