// The add-in's composition root: initiaMain and callMain with UTF-16
// arguments, as the exports (exports.cpp) and the desktop editor call them.
// initiaMain registers the core's classes and the entry dialogs; callMain
// leads a positive tag to the form dispatcher, 0 to the submission dialog and
// -1 to the unprotect dialog. The other entry points are the core's
// (host_main.h).
#pragma once

#include "addin/host_main.h"

namespace qelm {

// Every class the add-in creates by name.
void RegisterAddinClasses(ClassRegistry& registry);

void InitiaMain(const QString& workPath, const QString& wordFileName, const QString& awardType,
                int awardYear);
void CallMain(int tag);

}  // namespace qelm
