/*
 * Shows the submission dialog and serves as the submission workflow's front end. BtnOkClick sets
 * bBusy and hands this dialog to RunSubmission, which reaches it through StepStarted and StepDone
 * (revealing and completing step labels), Protect (the modal password dialog) and RunPackaging (a
 * worker thread driving a progress bar). While bBusy is set, closeEvent and reject keep the window
 * open, though event processing keeps it painting. An unexpected failure shows FError as a
 * message, and the dialog is accepted whatever happened.
 */
#include "submit/frm_submission.h"

#include "host/ui_service.h"
#include "submit/dialog_helpers.h"
#include "submit/frm_check_protect.h"
#include "submit/nomination_protection.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QThread>

#include <exception>

namespace qelm {

namespace {

const QString kDone = QStringLiteral("完成");

// Every label is one 22-pixel row; `visible` false lets a step label wait hidden until StepStarted
// shows it.
QLabel* NewLabel(const QString& text, QWidget* parent, const char* name, int x, int y, int w,
                 bool red = false, bool visible = true) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(x, y, w, 22);
  if (red) label->setStyleSheet(QStringLiteral("color: red;"));
  label->setVisible(visible);
  return label;
}

// The workflow runs on the GUI thread, so without handling pending events here the changed labels
// would not paint until it returned.
void LetPaint() { QCoreApplication::processEvents(); }

}  // namespace

TFrmSubmission::TFrmSubmission(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmSubmission"));
  setWindowTitle(QStringLiteral("提交数据生成"));
  SetFixedDialogFrame(*this, 480, 403);

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(0, 0, 64, 403);
  Image1->setStyleSheet(QStringLiteral(
      "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #b22222, stop:1 #f5deb3);"));

  GroupBox1 = new QGroupBox(QStringLiteral("重要提示"), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(76, 8, 396, 110);
  GroupBox1->setStyleSheet(QStringLiteral("QGroupBox { color: red; }"));
  Image2 = new QLabel(GroupBox1);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->setGeometry(10, 26, 40, 40);
  Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(40, 40));
  Label1 = NewLabel(QStringLiteral("现在即将生成数据提交文件，所有步骤正确完成后，"), GroupBox1,
                    "Label1", 58, 24, 330);
  Label1->setStyleSheet(QStringLiteral("color: palette(window-text);"));
  Label2 = NewLabel(QStringLiteral("最终提交文件将保存在桌面上，名称为"), GroupBox1, "Label2", 58,
                    50, 330);
  Label2->setStyleSheet(QStringLiteral("color: palette(window-text);"));
  Label3 = NewLabel(QStringLiteral("“推荐书提交.kvxd”"), GroupBox1, "Label3", 58, 76, 330, true);

  GroupBox2 = new QGroupBox(QStringLiteral("步骤信息"), this);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  GroupBox2->setGeometry(76, 126, 396, 224);
  lbCheck = NewLabel(QStringLiteral("检查推荐书填写规范性......"), GroupBox2, "lbCheck", 16, 28,
                     364, false, false);
  lbProtect = NewLabel(QStringLiteral("进行文档保护......"), GroupBox2, "lbProtect", 16, 60, 364,
                       false, false);
  lbPrepareSubmission = NewLabel(QStringLiteral("生成预提交文件......."), GroupBox2,
                                 "lbPrepareSubmission", 16, 92, 364, false, false);
  lbCreateKVXD = NewLabel(QStringLiteral("生成提交文件......"), GroupBox2, "lbCreateKVXD", 16, 124,
                          150, false, false);
  lbProgress = NewLabel(QStringLiteral("请稍候，可能需要半分到1分钟"), GroupBox2, "lbProgress", 170,
                        124, 210, true, false);
  pbCreateKVXD = new QProgressBar(GroupBox2);
  pbCreateKVXD->setObjectName(QStringLiteral("pbCreateKVXD"));
  pbCreateKVXD->setGeometry(16, 150, 364, 20);
  // A scale of 1000 lets ShowProgress map any total onto steps of a tenth of a percent.
  pbCreateKVXD->setRange(0, 1000);
  pbCreateKVXD->setVisible(false);
  lbClean =
      NewLabel(QStringLiteral("后续清理......"), GroupBox2, "lbClean", 16, 182, 364, false, false);

  BtnOk = new QPushButton(QStringLiteral("生成提交文件"), this);
  BtnOk->setObjectName(QStringLiteral("BtnOk"));
  BtnOk->setGeometry(352, 362, 120, 32);
  BtnOk->setDefault(true);
  connect(BtnOk, &QPushButton::clicked, this, &TFrmSubmission::BtnOkClick);
}

void TFrmSubmission::BtnOkClick() {
  bBusy = true;
  BtnOk->setEnabled(false);
  // Only code 2, an unexpected failure, shows a message; after any outcome the busy flag is
  // cleared and the dialog accepted.
  if (DealWithCheckProtect() == 2) Ui().Message(SubmissionFailureMessage(FError));
  bBusy = false;
  BtnOk->setEnabled(true);
  accept();
}

int TFrmSubmission::DealWithCheckProtect() {
  bBusy = true;
  const SubmissionResult result =
      RunSubmission(*this, FDesktop.isEmpty() ? DesktopFolder() : FDesktop);
  switch (result.outcome) {
    case SubmissionOutcome::NotProtected:
      return -1;
    case SubmissionOutcome::Failed:
      FError = result.error;
      return 2;
    default:
      return 0;
  }
}

void TFrmSubmission::closeEvent(QCloseEvent* event) {
  // Ignoring the close event keeps the window open while RunPackaging's event loop is still
  // handling events.
  if (bBusy)
    event->ignore();
  else
    QDialog::closeEvent(event);
}

void TFrmSubmission::reject() {
  // Escape reaches reject rather than closeEvent, so it needs its own busy check.
  if (!bBusy) QDialog::reject();
}

QLabel* TFrmSubmission::StepLabel(SubmissionStep step) const {
  switch (step) {
    case SubmissionStep::Check:
      return lbCheck;
    case SubmissionStep::Protect:
      return lbProtect;
    case SubmissionStep::PrepareSubmission:
      return lbPrepareSubmission;
    case SubmissionStep::CreateKVXD:
      return lbCreateKVXD;
    case SubmissionStep::Clean:
      return lbClean;
  }
  // Reached only for a value outside the enumeration; it falls back to the first step's label.
  return lbCheck;
}

void TFrmSubmission::StepStarted(SubmissionStep step) {
  StepLabel(step)->setVisible(true);
  if (step == SubmissionStep::CreateKVXD) {
    lbProgress->setVisible(true);
    pbCreateKVXD->setValue(0);
    pbCreateKVXD->setVisible(true);
  }
  LetPaint();
}

void TFrmSubmission::StepDone(SubmissionStep step) {
  QLabel* label = StepLabel(step);
  // The text grows by kDone on each call, so a step reported done twice shows it twice.
  label->setText(label->text() + kDone);
  if (step == SubmissionStep::CreateKVXD) {
    lbProgress->setVisible(false);
    pbCreateKVXD->setValue(pbCreateKVXD->maximum());
  }
  LetPaint();
}

int TFrmSubmission::Protect() {
  TFrmCheckProtect protect(this);
  Ui().RunModal(&protect);
  // GetResult rethrows an exception the protection raised, so it reaches the workflow rather than
  // vanishing with the dialog.
  return protect.GetResult();
}

void TFrmSubmission::ShowProgress(qint64 done, qint64 total) {
  // The product is taken in 64 bits before dividing: 3 done of 12 gives 3000 / 12 = 250 on the
  // 0..1000 bar; a zero or negative total shows it full.
  pbCreateKVXD->setValue(total > 0 ? int(done * pbCreateKVXD->maximum() / total)
                                   : pbCreateKVXD->maximum());
}

void TFrmSubmission::RunPackaging(const std::function<void(const PackageProgress&)>& work) {
  // The worker reports to this thread through queued calls; the dialog keeps
  // handling its events (and refusing to close) until the worker is done.
  const PackageProgress progress = [this](qint64 done, qint64 total) {
    QMetaObject::invokeMethod(
        this, [this, done, total] { ShowProgress(done, total); }, Qt::QueuedConnection);
  };
  std::exception_ptr failure;
  QEventLoop loop;
  std::unique_ptr<QThread> worker(QThread::create([&] {
    try {
      work(progress);
    } catch (...) {
      failure = std::current_exception();
    }
  }));
  worker->setObjectName(QStringLiteral("TnWorking"));
  // The queued quit is posted even if the worker ends before exec starts, and the loop handles it
  // once running, so it never waits on a finish it missed.
  connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
  worker->start();
  loop.exec();
  // Waiting ensures the thread has ended before the unique_ptr destroys its QThread and before
  // failure is read.
  worker->wait();
  QCoreApplication::processEvents();  // the last progress reports
  // The worker's exception leaves RunPackaging on the GUI thread, where the workflow called it.
  if (failure) std::rethrow_exception(failure);
}

}  // namespace qelm
