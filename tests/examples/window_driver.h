// Answers every dialog and message box of the add-in as a user would, so that
// a host runs to its end offscreen without a click: it confirms messages,
// starts the submission, types the password into the protect and unprotect
// windows, and leaves the parts' dialogs open. Each window it meets gives one
// line on stdout and in Driven(). Preloaded into a host (LD_PRELOAD) or linked
// into a test, it starts with the first application object.
#pragma once

#include <QStringList>

namespace qelm::testing {

inline constexpr const char* kDriverPassword = "Pass-1234";

// The lines of the windows met so far, in order:
//   "message: TEXT", "information: CAPTION: SUMMARY", "window: TITLE" (the
//   submission, protect and unprotect windows), "dialog: NAME" (a part's dialog).
QStringList Driven();
void ClearDriven();

}  // namespace qelm::testing
