/*
 * Drives each dialog window a Qt application shows. An application-wide event filter is installed
 * as the core application starts. On each dialog's Show event it records one line describing the
 * dialog, then answers it on a later pass of the event loop. The lines are kept in a process-wide
 * list that Driven returns and ClearDriven empties, and each is also printed to stdout so a parent
 * process can read it. Describe and Answer switch on the same object names, so a new kind of
 * window needs a case in both.
 */
#include "window_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace qelm::testing {

namespace {

QStringList& Lines() {
  static QStringList lines;
  return lines;
}

// Newlines become spaces so a multi-line message stays one line, both in the list and on stdout.
// The flush puts each line out at once instead of leaving it buffered in the host process.
void Record(QString line) {
  line.replace(u'\n', u' ');
  Lines() << line;
  std::printf("%s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

void Type(QWidget* window, const char* edit, const QString& text) {
  if (auto* e = window->findChild<QLineEdit*>(QLatin1String(edit))) e->setText(text);
}

void Click(QWidget* window, const char* button) {
  if (auto* b = window->findChild<QPushButton*>(QLatin1String(button))) b->click();
}

// A window's title as its title bar shows it: the desktop adds the
// application's display name, when one is set, after the window's own.
QString ShownTitle(const QWidget* window) {
  // Qt gives the application name as the display name when none is set, so equality means the
  // title bar shows no suffix.
  const QString name = QGuiApplication::applicationDisplayName();
  return name == QCoreApplication::applicationName()
             ? window->windowTitle()
             : window->windowTitle() + QStringLiteral(" — ") + name;
}

// The line of a window, as it shows.
QString Describe(QDialog* window) {
  const QString name = window->objectName();
  if (auto* box = qobject_cast<QMessageBox*>(window))
    return QStringLiteral("message: ") + box->text();
  if (name == QLatin1String("FrmInform")) {
    const auto* summary = window->findChild<QPlainTextEdit*>(QStringLiteral("mmoSummary"));
    return QStringLiteral("information: %1: %2")
        .arg(ShownTitle(window), summary ? summary->toPlainText() : QString());
  }
  if (name == QLatin1String("FrmSubmission") || name == QLatin1String("FrmCheckProtect"))
    return QStringLiteral("window: ") + ShownTitle(window);
  if (name == QLatin1String("FrmUncheckProtect")) return QStringLiteral("window: unprotect");
  return QStringLiteral("dialog: ") + name;
}

// What a user does in it; a part's dialog is left open.
void Answer(QDialog* window) {
  const QString name = window->objectName();
  const QString password = QString::fromLatin1(kDriverPassword);
  // Yes wins over Ok when a box has both; a box with neither is accepted directly.
  if (auto* box = qobject_cast<QMessageBox*>(window)) {
    QAbstractButton* yes = box->button(QMessageBox::Yes);
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    if (yes || ok)
      (yes ? yes : ok)->click();
    else
      box->accept();
  } else if (name == QLatin1String("FrmInform")) {
    window->accept();
  } else if (name == QLatin1String("FrmSubmission")) {
    Click(window, "BtnOk");
  } else if (name == QLatin1String("FrmCheckProtect")) {
    Type(window, "edtPassWd", password);
    Type(window, "edtPasswdAgain", password);
    Click(window, "BtnOk");
  } else if (name == QLatin1String("FrmUncheckProtect")) {
    Type(window, "edtPassword", password);
    Click(window, "Button1");
  }
}

// Records each dialog as it shows, and answers it once the event loop that
// shows it runs.
class Driver : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* dialog = qobject_cast<QDialog*>(watched);
    // Only dialogs that are windows of their own count, so a dialog widget placed inside another
    // window is neither recorded nor answered.
    if (event->type() == QEvent::Show && dialog && dialog->isWindow()) {
      Record(Describe(dialog));
      // At Show, exec has not yet entered its event loop, so the answer is queued for that loop.
      // With the dialog as context, the queued call is dropped if the dialog is deleted first.
      QTimer::singleShot(0, dialog, [dialog] { Answer(dialog); });
    }
    // Returning false lets every event, the Show included, go on to its target unchanged.
    return false;
  }
};

void InstallDriver() {
  // Parented to the application, the driver is deleted with it.
  auto* driver = new Driver;
  driver->setParent(qApp);
  qApp->installEventFilter(driver);
}
// Runs InstallDriver from the constructor of the first QCoreApplication, so a preloaded or linked
// driver needs no call from the host.
Q_COREAPP_STARTUP_FUNCTION(InstallDriver)

}  // namespace

// Returns a copy, so windows met later do not change a list already taken.
QStringList Driven() { return Lines(); }
void ClearDriven() { Lines().clear(); }

}  // namespace qelm::testing
