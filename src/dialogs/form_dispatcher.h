// The form dispatcher: callMain for a positive tag. It finds the part's
// dialog in the profile, refuses when the nomination is password-protected
// or another entry dialog is open, creates the dialog by its qualified name,
// drives it through its start-up steps and shows it without blocking.
#pragma once

#include "host/class_registry.h"

namespace qelm {

// Registers every entry dialog under "<FormUnit>.<FormClass>"; the factories
// take the owner widget (null: a top-level window of the application).
void RegisterEntryDialogs(ClassRegistry& registry);

// The information box that refuses an edit of a password-protected nomination.
void ExplainProtectedDocument();

// callMain(tag) for tag > 0.
void DispatchEntryDialog(int tag);

// Destroys every entry dialog and record editor made so far (the host at
// its end; tests between cases).
void ReleaseEntryDialogs();

}  // namespace qelm
