// What the submission, protect and unprotect dialogs share: a fixed,
// centred window with a system menu and a minimise box, and password edits.
#pragma once

#include <QDialog>
#include <QLineEdit>

namespace qelm {

inline void SetFixedDialogFrame(QDialog& dialog, int width, int height) {
  dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                        Qt::WindowCloseButtonHint);
  dialog.setFixedSize(width, height);
}

// A single-line edit that shows "*" for every character.
inline QLineEdit* PasswordEdit(QWidget* parent, const char* objectName) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(objectName));
  edit->setEchoMode(QLineEdit::Password);
  edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
  return edit;
}

}  // namespace qelm
