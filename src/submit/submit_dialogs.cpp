/*
 * Each command builds its dialog on the stack, parented to the active window, and runs it modally
 * through the host's UI service.
 */
#include "submit/submit_dialogs.h"

#include "host/ui_service.h"
#include "submit/frm_submission.h"
#include "submit/frm_uncheck_protect.h"

#include <QApplication>

namespace qelm {

void ShowSubmissionDialog() {
  TFrmSubmission dialog(QApplication::activeWindow());
  Ui().RunModal(&dialog);
}

void ShowUnprotectDialog() {
  TFrmUncheckProtect dialog(QApplication::activeWindow());
  Ui().RunModal(&dialog);
}

}  // namespace qelm
