// TFrmCheckProtect: the protect dialog of the submission. The user types the
// password twice; "确认" stores it and puts the nomination into its submitted
// look (nomination_protection.h), "取消" gives up. The outcome, read with
// GetResult: kProtected (0), kProtectCancelled (1), or kNotProtected (-1: a
// blank or mismatched password, a failed protection, or the close box).
#pragma once

#include <QDialog>

#include <exception>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qelm {

class TFrmCheckProtect : public QDialog {
  Q_OBJECT
 public:
  explicit TFrmCheckProtect(QWidget* parent = nullptr);

  // Raises what the protection raised, when it did not end in an outcome.
  int GetResult() const {
    if (FFailure) std::rethrow_exception(FFailure);
    return FResult;
  }

  void BtnOkClick();
  void BtnCancelClick();

 private:
  QLabel* Label1;
  QGroupBox* GroupBox1;
  QLabel* Label2;
  QLabel* Label3;
  QLineEdit* edtPassWd;
  QLineEdit* edtPasswdAgain;
  QPushButton* BtnOk;
  QPushButton* BtnCancel;
  int FResult;
  std::exception_ptr FFailure;
};

}  // namespace qelm
