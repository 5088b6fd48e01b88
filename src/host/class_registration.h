// Fills the class registry with every class the system creates by name and
// installs the routes of callMain. Called by initiaMain. The core registers
// the recommendation documents and the part checkers with their manager; a
// library that brings windows (the add-in's entry dialogs with the form
// dispatcher) adds its own registration when it is loaded.
#pragma once

#include "host/host_context.h"

namespace qelm {

using ClassRegistration = void (*)(HostContext& context);

// A registration that RegisterSystemClasses runs after the core's own, in the
// order they were added. Returns true (so it can initialise a constant).
bool AddClassRegistration(ClassRegistration registration);

void RegisterSystemClasses(HostContext& context);

}  // namespace qelm
