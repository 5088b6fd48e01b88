// The checks the entry dialogs run before they accept their input: a value
// left empty, a drop-down list with nothing chosen, a typed text that is not
// one of the list's entries; and the rule that shows the first failing one
// and puts the cursor in the field at fault.
#pragma once

#include <initializer_list>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace qelm {

// The outcome of a test of one field: whether it fails, and the field.
struct FieldFault {
  bool fails;
  QWidget* field;
  explicit operator bool() const { return fails; }
};

// One test of a dialog's input, the message shown when it fails and the
// field at fault (none for a test of no single field).
struct InputCheck {
  InputCheck(bool fails, const char* message, QWidget* field = nullptr)
      : fails(fails), message(message), field(field) {}
  InputCheck(FieldFault fault, const char* message)
      : fails(fault.fails), message(message), field(fault.field) {}

  bool fails;
  const char* message;  // UTF-8
  QWidget* field;
};

// Shows the message of the first failing check, puts the cursor in its
// field and answers -1; 0 when every check passes.
int RefuseFirstFailure(std::initializer_list<InputCheck> checks);

// Puts the cursor in a field the user is to mend; the text of an edit is
// selected, so typing replaces it.
void FocusFieldAtFault(QWidget* field);

// Empty after trimming.
FieldFault IsEmpty(QLineEdit* edit);
FieldFault IsEmpty(QPlainTextEdit* memo);
// No entry of the list is chosen.
FieldFault IsUnchosen(QComboBox* combo);
// The text (typed or chosen) equals one of the list's entries exactly.
bool IsListEntry(const QComboBox* combo);

}  // namespace qelm
