// The subcommands of the `qelm` host. Each prints its errors as one line on
// stderr and returns the process exit code.
#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace qelm::app {

struct Subcommand {
  const char* name;
  const char* usage;                    // arguments, after the name
  const char* summary;                  // one line
  int (*run)(const QStringList& args);  // null for the desktop editor
  // The desktop editor runs in the GUI library, which only it loads
  // (RunGuiLibrary); every other subcommand runs without widgets.
  bool needsGui = false;
  // What --help adds to the usage: what the command reads and writes, and an example.
  const char* details = nullptr;
};

const std::vector<Subcommand>& Subcommands();

// Output helpers: UTF-8 lines on stdout; one error line on stderr.
void PrintOut(const QString& text);
int Fail(const QString& message, int exitCode = 1);
// True (after printing the usage) when args ask for --help.
bool HandleHelp(const Subcommand& command, const QStringList& args);
// Prints the usage line of a command as an error and returns 2.
int UsageError(const Subcommand& command);
const Subcommand& FindSubcommand(const char* name);
// Removes `name VALUE` from args and gives VALUE; nothing when name is absent.
// Throws std::runtime_error when the value is missing.
std::optional<QString> TakeOption(QStringList& args, const QString& name);

int RunProfile(const QStringList& args);
int RunCodes(const QStringList& args);
int RunNew(const QStringList& args);
// Loads the GUI library beside the executable and runs the desktop editor
// with the process's arguments; no application object may exist yet.
int RunGuiLibrary(int argc, char** argv);
// The desktop editor, inside the GUI library (args: those after "gui").
int RunGui(const QStringList& args);
int RunPages(const QStringList& args);
int RunRead(const QStringList& args);
int RunWrite(const QStringList& args);
int RunField(const QStringList& args);
int RunCheck(const QStringList& args);
int RunParts(const QStringList& args);
int RunKeys(const QStringList& args);
int RunSubmit(const QStringList& args);
int RunUnprotect(const QStringList& args);
int RunDecode(const QStringList& args);
int RunOffice(const QStringList& args);

}  // namespace qelm::app
