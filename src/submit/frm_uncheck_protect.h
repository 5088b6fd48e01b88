// TFrmUncheckProtect: the unprotect dialog (callMain(-1)). The user types the
// password the nomination was protected with; "解除文档保护" makes the
// nomination editable again when it is right, and explains when it is not.
#pragma once

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace qelm {

class TFrmUncheckProtect : public QDialog {
  Q_OBJECT
 public:
  explicit TFrmUncheckProtect(QWidget* parent = nullptr);

  void Button1Click();
  // 0 in every case; the dialog's messages tell the user how it went.
  int DealWithUnCheckProtect();

 private:
  QGroupBox* GroupBox1;
  QLineEdit* edtPassword;
  QPushButton* Button1;
};

}  // namespace qelm
