/*
 * Holds the process-wide UI service in a function-local static that starts as a DefaultUiService,
 * and implements the command-line service that prints each text as a line on stderr. InstallUi
 * swaps ownership so the caller gets the previous service back, which is what ScopedUi restores on
 * destruction.
 */
#include "host/ui_service.h"

#include <cstdio>

namespace qelm {

namespace {

// The command-line service in force while no other is installed.
class DefaultUiService : public CommandLineUiService {};

std::unique_ptr<UiService>& Current() {
  // Created on first use of any of Ui, UiInstalled or InstallUi.
  static std::unique_ptr<UiService> service = std::make_unique<DefaultUiService>();
  return service;
}

void PrintLine(const QString& text) {
  QByteArray line = text.toUtf8();
  // CRLF becomes LF, so Windows-style line ends print as plain newlines; a text with several lines
  // still prints on several lines.
  line.replace("\r\n", "\n");
  std::fprintf(stderr, "%s\n", line.constData());
  std::fflush(stderr);
}

}  // namespace

UiService& Ui() { return *Current(); }

// The default is recognised by its private type, so a CommandLineUiService installed explicitly
// counts as installed.
bool UiInstalled() { return dynamic_cast<DefaultUiService*>(Current().get()) == nullptr; }

std::unique_ptr<UiService> InstallUi(std::unique_ptr<UiService> service) {
  // A null service is replaced by a fresh default one before the swap.
  if (!service) service = std::make_unique<DefaultUiService>();
  std::swap(Current(), service);
  return service;
}

void CommandLineUiService::Message(const QString& text) { PrintLine(text); }

bool CommandLineUiService::Question(const QString& text, const QString& caption) {
  // E.g. caption "Save" and text "Go on?" without assumeYes print "Save: Go on? [否]"; the printed
  // mark always matches the returned answer.
  PrintLine((caption.isEmpty() ? QString() : caption + QStringLiteral(": ")) + text +
            (assumeYes_ ? QStringLiteral(" [是]") : QStringLiteral(" [否]")));
  return assumeYes_;
}

void CommandLineUiService::Information(const QString& caption, const QString& summary,
                                       const QString& extra) {
  QString line = caption.isEmpty() ? summary : caption + QStringLiteral(": ") + summary;
  // The extra text is trimmed and left out when blank.
  if (!extra.trimmed().isEmpty()) line += QStringLiteral(" (") + extra.trimmed() + u')';
  PrintLine(line);
}

int CommandLineUiService::RunModal(QObject* dialog) {
  PrintLine(QStringLiteral("this window can only be shown on the desktop: ") +
            (dialog ? dialog->objectName() : QString()));
  return 0;
}

}  // namespace qelm
