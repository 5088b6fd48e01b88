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
    return -1;
  }
  return 0;
}

bool IsEmpty(const QLineEdit* edit) { return IsBlank(edit->text()); }

bool IsEmpty(const QPlainTextEdit* memo) { return IsBlank(memo->toPlainText()); }

bool IsUnchosen(const QComboBox* combo) { return combo->currentIndex() < 0; }

bool IsListEntry(const QComboBox* combo) {
  return combo->findText(combo->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
}

}  // namespace qelm
