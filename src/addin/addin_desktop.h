// The add-in's windows in whatever process loaded it. The editor makes its
// application object and installs its UI service itself; any other host gets
// them from here, through the exports: the Qt application of the host when it
// has one, else one the add-in makes on the calling thread when a window is
// first needed, and a UI service that shows message boxes whenever windows
// can show, and prints to stderr when they cannot.
#pragma once

namespace qelm {

// Installs the add-in's UI service, unless the host installed one.
void UseAddinDesktop();

// True when windows can be shown now; makes the application object when the
// host has none. False, after one line on stderr with the reason, when no
// desktop is reachable, the host's application has no widgets, or the call
// comes from another thread than the application's.
bool AddinWindowsCanShow();

// Destroys the entry dialogs, and the application object if the add-in made it.
void ReleaseAddinDesktop();

}  // namespace qelm
