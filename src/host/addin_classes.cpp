// The add-in library's own classes: the entry dialogs and the route of
// callMain to them, registered as the library is loaded.
#include "dialogs/form_dispatcher.h"
#include "host/class_registration.h"

namespace qelm {
namespace {

void RegisterEntryDialogClasses(HostContext& context) {
  RegisterEntryDialogs(context.Registry);
  context.OpenEntryDialog = DispatchEntryDialog;
}

[[maybe_unused]] const bool kRegistered = AddClassRegistration(RegisterEntryDialogClasses);

}  // namespace
}  // namespace qelm
