// The one way the system talks to the user: plain message boxes, yes/no
// questions, the information box (caption, summary, extra information) and
// dialogs shown modally. The desktop installs a Qt implementation, the command
// line the stderr one below, tests the recording one (recording_ui_service.h).
#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace qelm {

class UiService {
 public:
  virtual ~UiService() = default;
  // Plain message box with an OK button.
  virtual void Message(const QString& text) = 0;
  // Yes/no question box; true for yes.
  virtual bool Question(const QString& text, const QString& caption = QString()) = 0;
  // The information box: caption, summary and extra information.
  virtual void Information(const QString& caption, const QString& summary,
                           const QString& extra) = 0;
  // Shows a dialog (a QDialog) modally and returns its result code
  // (1 accepted, 0 rejected).
  virtual int RunModal(QObject* dialog) = 0;
};

// The service in force. Until one is installed, the command-line service.
UiService& Ui();
// Installs a service and returns the one it replaces; null puts the
// command-line service back.
std::unique_ptr<UiService> InstallUi(std::unique_ptr<UiService> service);
// True while a service other than the default command-line one is in force.
bool UiInstalled();

// Installs a service for the lifetime of the object, then puts the previous back.
class ScopedUi {
 public:
  explicit ScopedUi(std::unique_ptr<UiService> service)
      : previous_(InstallUi(std::move(service))) {}
  ~ScopedUi() { InstallUi(std::move(previous_)); }
  ScopedUi(const ScopedUi&) = delete;
  ScopedUi& operator=(const ScopedUi&) = delete;

 private:
  std::unique_ptr<UiService> previous_;
};

// Command line: every text goes to stderr, one line each; questions are
// answered "no" unless assumeYes; no dialog can be shown modally.
class CommandLineUiService : public UiService {
 public:
  explicit CommandLineUiService(bool assumeYes = false) : assumeYes_(assumeYes) {}
  void Message(const QString& text) override;
  bool Question(const QString& text, const QString& caption) override;
  void Information(const QString& caption, const QString& summary, const QString& extra) override;
  int RunModal(QObject* dialog) override;

 private:
  bool assumeYes_;
};

}  // namespace qelm
