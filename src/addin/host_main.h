// The entry points of the add-in's core, with UTF-16 arguments, on the one
// host context (Ctx()). The programs built on it (the add-in, addin_main.h,
// and the command line) call initiaMain with the classes they create by name;
// callMain belongs to the add-in, whose routes open windows.
#pragma once

#include "host/class_registry.h"

#include <QString>

namespace qelm {

// Registers the classes a program creates by name: initiaMain's step 4.
using ClassRegistration = void (*)(ClassRegistry& registry);

// initiaMain's steps, in their order; step 4 runs registerClasses.
void InitiaMain(ClassRegistration registerClasses, const QString& workPath,
                const QString& wordFileName, const QString& awardType, int awardYear);
// Releases the class registry; callMain then does nothing until the next initiaMain.
void DestroyMain();
// True from initiaMain to destroyMain.
bool HostInitialised();
void GetStr(const QString& wordFileName, const QString& awardType);
// Shows text, then number + 10; a number that is not a 32-bit integer, or a
// sum that overflows, gives a message instead.
void KvxDispatch(const QString& number, const QString& text);

}  // namespace qelm
