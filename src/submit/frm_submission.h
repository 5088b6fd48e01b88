// TFrmSubmission: the submission dialog (callMain(0)). Its one button runs the
// whole workflow (submission_workflow.h) and the dialog shows each step as it
// runs, with a progress bar while the package is written on a worker thread.
// It cannot be closed while the workflow runs.
#pragma once

#include "submit/submission_workflow.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace qelm {

class TFrmSubmission : public QDialog, private SubmissionFrontEnd {
  Q_OBJECT
 public:
  explicit TFrmSubmission(QWidget* parent = nullptr);

  // Runs the workflow, shows the failure message when it failed unexpectedly,
  // and closes the dialog.
  void BtnOkClick();
  // The workflow: 0 when it ended normally (also after a failed check, a
  // cancelled protection or a refusal), -1 when the nomination was not
  // protected, 2 when it failed unexpectedly.
  int DealWithCheckProtect();

  bool busy() const { return bBusy; }

  // The package folder; the desktop (DesktopFolder()) unless set.
  void SetDesktopFolder(const QString& folder) { FDesktop = folder; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void StepStarted(SubmissionStep step) override;
  void StepDone(SubmissionStep step) override;
  int Protect() override;
  void RunPackaging(const std::function<void(const PackageProgress&)>& work) override;

  QLabel* StepLabel(SubmissionStep step) const;
  void ShowProgress(qint64 done, qint64 total);

  QLabel* Image1;
  QGroupBox* GroupBox1;
  QLabel* Image2;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QGroupBox* GroupBox2;
  QLabel* lbCheck;
  QLabel* lbProtect;
  QLabel* lbPrepareSubmission;
  QLabel* lbCreateKVXD;
  QLabel* lbProgress;
  QProgressBar* pbCreateKVXD;
  QLabel* lbClean;
  QPushButton* BtnOk;
  bool bBusy = false;
  QString FDesktop;
  QString FError;  // why the last run failed unexpectedly
};

}  // namespace qelm
