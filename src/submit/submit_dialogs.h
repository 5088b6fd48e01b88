// The submission and unprotect commands as the host and the desktop editor
// call them: callMain(0) and callMain(-1).
#pragma once

namespace qelm {

// Shows the submission dialog modally and runs the workflow from its button.
void ShowSubmissionDialog();
// Shows the unprotect dialog modally.
void ShowUnprotectDialog();

}  // namespace qelm
