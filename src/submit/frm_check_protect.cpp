/*
 * Builds the protect dialog and turns one OK click into an outcome code. BtnOkClick first has
 * CheckNewPassword judge the two typed passwords; only when that gives kProtected does
 * ProtectNomination run, and its result replaces the check's. An exception from the protection is
 * kept in FFailure rather than escaping the slot, and GetResult rethrows it. Cancel gives
 * kProtectCancelled; the close box leaves the constructor's kNotProtected.
 */
#include "submit/frm_check_protect.h"

#include "submit/dialog_helpers.h"
#include "submit/nomination_protection.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qelm {

TFrmCheckProtect::TFrmCheckProtect(QWidget* parent) : QDialog(parent), FResult(kNotProtected) {
  setObjectName(QStringLiteral("FrmCheckProtect"));
  setWindowTitle(QStringLiteral("检查保护文档"));
  SetFixedDialogFrame(*this, 320, 171);

  Label1 = new QLabel(QStringLiteral("此密码用来保护项目申请书"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(16, 10, 288, 20);

  GroupBox1 = new QGroupBox(QStringLiteral("请输入密码"), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(8, 34, 304, 90);
  Label2 = new QLabel(QStringLiteral("密码："), GroupBox1);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(12, 24, 80, 22);
  Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edtPassWd = PasswordEdit(GroupBox1, "edtPassWd");
  edtPassWd->setGeometry(96, 24, 192, 24);
  Label3 = new QLabel(QStringLiteral("确认密码："), GroupBox1);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setGeometry(12, 56, 80, 22);
  Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edtPasswdAgain = PasswordEdit(GroupBox1, "edtPasswdAgain");
  edtPasswdAgain->setGeometry(96, 56, 192, 24);
  Label2->setBuddy(edtPassWd);
  Label3->setBuddy(edtPasswdAgain);

  BtnOk = new QPushButton(QStringLiteral("确认"), this);
  BtnOk->setObjectName(QStringLiteral("BtnOk"));
  BtnOk->setGeometry(136, 134, 80, 28);
  BtnOk->setDefault(true);
  BtnCancel = new QPushButton(QStringLiteral("取消"), this);
  BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
  BtnCancel->setGeometry(228, 134, 80, 28);
  connect(BtnOk, &QPushButton::clicked, this, &TFrmCheckProtect::BtnOkClick);
  connect(BtnCancel, &QPushButton::clicked, this, &TFrmCheckProtect::BtnCancelClick);
}

void TFrmCheckProtect::BtnOkClick() {
  BtnOk->setEnabled(false);  // protecting takes a moment: no second click
  const QString password = edtPassWd->text();
  FResult = CheckNewPassword(password, edtPasswdAgain->text());
  if (FResult == kProtected) {
    // What the protection raises goes to the caller of GetResult, not into the event loop.
    try {
      FResult = ProtectNomination(password);
    } catch (...) {
      // ProtectNomination gave no outcome, so FResult falls back to not protected; GetResult
      // rethrows the kept exception before it could return this.
      FResult = kNotProtected;
      FFailure = std::current_exception();
    }
  }
  // Both edits are emptied on every path, success or not, so the typed password does not stay in
  // the widgets.
  edtPassWd->clear();
  edtPasswdAgain->clear();
  BtnOk->setEnabled(true);
  // The dialog closes after every OK click, even a mismatch, and is accepted exactly when FResult
  // is kProtected.
  done(FResult == kProtected ? QDialog::Accepted : QDialog::Rejected);
}

void TFrmCheckProtect::BtnCancelClick() {
  FResult = kProtectCancelled;
  reject();
}

}  // namespace qelm
