/*
 * Shows the unprotect dialog: a password field inside a group box and one default button. Clicking
 * the button reads and clears the field, hands the password to UnprotectNomination, logs and shows
 * any exception, and then always closes the dialog as accepted.
 */
#include "submit/frm_uncheck_protect.h"

#include "host/diagnostics_log.h"
#include "host/ui_service.h"
#include "submit/dialog_helpers.h"
#include "submit/nomination_protection.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace qelm {

TFrmUncheckProtect::TFrmUncheckProtect(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmUncheckProtect"));
  setWindowTitle(QString());
  // The dialog has a fixed 349 by 131 frame; the absolute geometries below are placed within it.
  SetFixedDialogFrame(*this, 349, 131);

  GroupBox1 = new QGroupBox(QStringLiteral("请输入文档保护的密码以解除文档保护"), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(8, 8, 333, 72);
  edtPassword = PasswordEdit(GroupBox1, "edtPassword");
  edtPassword->setGeometry(16, 30, 301, 26);

  Button1 = new QPushButton(QStringLiteral("解除文档保护"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(229, 92, 112, 30);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &TFrmUncheckProtect::Button1Click);
}

// The dialog closes as accepted whatever the outcome, because DealWithUnCheckProtect always
// returns 0 and has already shown its own messages.
void TFrmUncheckProtect::Button1Click() {
  DealWithUnCheckProtect();
  accept();
}

int TFrmUncheckProtect::DealWithUnCheckProtect() {
  const QString password = edtPassword->text();
  // The field is emptied before the attempt, so the typed password does not stay in the widget,
  // even after a failure.
  edtPassword->clear();
  try {
    // The UnprotectResult is discarded here, because UnprotectNomination itself shows the
    // wrong-password box.
    UnprotectNomination(password);
  } catch (const std::exception& e) {
    // Nothing may escape into the event loop: the user sees what failed.
    WriteLog(lcSubmit(),
             QStringLiteral("in DealWithUnCheckProtect: ") + QString::fromUtf8(e.what()));
    Ui().Message(QString::fromUtf8(e.what()));
  }
  return 0;
}

}  // namespace qelm
