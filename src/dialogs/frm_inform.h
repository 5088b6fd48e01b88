// TFrmInform: the modal box that explains a refusal or a failed check with a
// caption, a short summary and a block of extra information.
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace qelm {

class TFrmInform : public QDialog {
  Q_OBJECT
 public:
  explicit TFrmInform(QWidget* parent = nullptr);

  // Window caption, the summary, and the extra information split into lines
  // at its line breaks.
  void SetShowInfo(const QString& strCaption, const QString& strSummary, const QString& strExtraInfo);

 private:
  QLabel* Image1;
  QPlainTextEdit* mmoSummary;
  QGroupBox* GroupBox1;
  QPlainTextEdit* mmoExtraInfo;
  QPushButton* btnOk;
};

}  // namespace qelm
