#include "addin/addin_desktop.h"

#include "dialogs/form_dispatcher.h"
#include "dialogs/qt_ui_service.h"
#include "host/ui_service.h"

#include <QApplication>
#include <QThread>

#include <cstdio>
#include <memory>

namespace qelm {

namespace {

// The application object the add-in made, while it lives.
QApplication* ownApplication = nullptr;

// Why no window can be shown in this process now; empty when one can.
QString WhyNoWindow() {
  if (const QCoreApplication* app = QCoreApplication::instance()) {
    if (!qobject_cast<const QApplication*>(app))
      return QStringLiteral("the host's Qt application has no widgets");
    if (app->thread() != QThread::currentThread())
      return QStringLiteral("the call comes from another thread than the host's Qt application");
    return {};
  }
  // Without a desktop, making the application would end the process.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    return QStringLiteral("no desktop (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  return {};
}

// Message boxes while windows can show; the command line's stderr lines when not.
class AddinUiService : public UiService {
 public:
  void Message(const QString& text) override { Pick().Message(text); }
  bool Question(const QString& text, const QString& caption) override {
    return Pick().Question(text, caption);
  }
  void Information(const QString& caption, const QString& summary, const QString& extra) override {
    Pick().Information(caption, summary, extra);
  }
  int RunModal(QObject* dialog) override { return Pick().RunModal(dialog); }

 private:
  UiService& Pick() {
    if (AddinWindowsCanShow()) return desktop_;
    return commandLine_;
  }
  QtUiService desktop_;
  CommandLineUiService commandLine_;
};

}  // namespace

void UseAddinDesktop() {
  if (!UiInstalled()) InstallUi(std::make_unique<AddinUiService>());
}

bool AddinWindowsCanShow() {
  const QString reason = WhyNoWindow();
  if (!reason.isEmpty()) {
    std::fprintf(stderr, "qelm add-in: this window cannot be shown: %s\n",
                 reason.toUtf8().constData());
    std::fflush(stderr);
    return false;
  }
  if (!QCoreApplication::instance()) {
    // QApplication keeps the argument count and vector for its lifetime.
    static int argc = 1;
    static char name[] = "qelm";
    static char* argv[] = {name, nullptr};
    // No display name: the desktop would add it to every window's own title.
    ownApplication = new QApplication(argc, argv);
  }
  return true;
}

void ReleaseAddinDesktop() {
  const QCoreApplication* app = QCoreApplication::instance();
  if (!qobject_cast<const QApplication*>(app) || app->thread() != QThread::currentThread()) return;
  ReleaseEntryDialogs();
  delete ownApplication;
  ownApplication = nullptr;
}

}  // namespace qelm
