/*
 * Runs an entry dialog's input checks in the order given and stops at the first one that fails:
 * its message is shown and the cursor goes to its field. The field tests pair a verdict with the
 * widget, so a failing test also names where the cursor goes.
 */
#include "dialogs/dialog_checks.h"

#include "host/ui_service.h"
#include "profile/text_rules.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace qelm {

int RefuseFirstFailure(std::initializer_list<InputCheck> checks) {
  for (const InputCheck& check : checks) {
    if (!check.fails) continue;
    Ui().Message(QString::fromUtf8(check.message));
    FocusFieldAtFault(check.field);
    return -1;
  }
  return 0;
}

void FocusFieldAtFault(QWidget* field) {
  // A check of no single field has a null field, and a disabled field cannot take focus, so both
  // are left as they are.
  if (!field || !field->isEnabled()) return;
  field->setFocus(Qt::OtherFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
}

FieldFault IsEmpty(QLineEdit* edit) { return {IsBlank(edit->text()), edit}; }

FieldFault IsEmpty(QPlainTextEdit* memo) { return {IsBlank(memo->toPlainText()), memo}; }

FieldFault IsUnchosen(QComboBox* combo) { return {combo->currentIndex() < 0, combo}; }

bool IsListEntry(const QComboBox* combo) {
  return combo->findText(combo->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
}

}  // namespace qelm
