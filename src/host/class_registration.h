// Fills the class registry with every class the system creates by name
// (entry dialogs, recommendation documents, part checkers, the part manager)
// and installs the routes of callMain. Called by initiaMain.
#pragma once

#include "host/host_context.h"

namespace qelm {

void RegisterSystemClasses(HostContext& context);

}  // namespace qelm
