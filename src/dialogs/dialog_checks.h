// The checks the entry dialogs run before they accept their input: a value
// left empty, a drop-down list with nothing chosen, a typed text that is not
// one of the list's entries; and the rule that shows the first failing one.
#pragma once

#include <initializer_list>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace qelm {

// One test of a dialog's input and the message shown when it fails.
struct InputCheck {
  bool fails;
  const char* message;  // UTF-8
};

// Shows the message of the first failing check and answers -1; 0 when every
// check passes.
int RefuseFirstFailure(std::initializer_list<InputCheck> checks);

// Empty after trimming.
bool IsEmpty(const QLineEdit* edit);
bool IsEmpty(const QPlainTextEdit* memo);
// No entry of the list is chosen.
bool IsUnchosen(const QComboBox* combo);
// The text (typed or chosen) equals one of the list's entries exactly.
bool IsListEntry(const QComboBox* combo);

}  // namespace qelm
