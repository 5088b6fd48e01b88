// The subcommands of the `qelm` host. Each prints its errors as one line on
// stderr and returns the process exit code.
#pragma once

#include "app/command_line.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qelm::app {

// An option of a subcommand: --name, with a value when valueName is set.
struct CommandOption {
  const char* name;
  const char* valueName;  // null for a switch
  const char* description;
};

struct Subcommand {
  const char* name;
  const char* usage;                    // arguments, after the name
  const char* summary;                  // one line
  int (*run)(const CommandLine& line);  // null for the desktop editor
  // The desktop editor runs in the GUI library, which only it loads
  // (RunGuiLibrary); every other subcommand runs without widgets.
  bool needsGui = false;
  // What --help adds to the usage: what the command reads and writes, and an example.
  const char* details = nullptr;
  std::vector<CommandOption> options = {};
};

const std::vector<Subcommand>& Subcommands();

// Output helpers: UTF-8 lines on stdout; one error line on stderr.
void PrintOut(const QString& text);
int Fail(const QString& message, int exitCode = 1);
// Prints the usage line of a command as an error (after why, when given) and returns 2.
int UsageError(const Subcommand& command, const QString& why = QString());
const Subcommand& FindSubcommand(const char* name);

int RunProfile(const CommandLine& line);
int RunCodes(const CommandLine& line);
int RunNew(const CommandLine& line);
// Loads the GUI library beside the executable and runs the desktop editor
// with the process's arguments; no application object may exist yet.
int RunGuiLibrary(int argc, char** argv);
// The desktop editor, inside the GUI library (args: those after "gui").
int RunGui(const QStringList& args);
int RunPages(const CommandLine& line);
int RunRead(const CommandLine& line);
int RunWrite(const CommandLine& line);
int RunField(const CommandLine& line);
int RunCheck(const CommandLine& line);
int RunParts(const CommandLine& line);
int RunKeys(const CommandLine& line);
int RunSubmit(const CommandLine& line);
int RunUnprotect(const CommandLine& line);
int RunDecode(const CommandLine& line);
int RunOffice(const CommandLine& line);

}  // namespace qelm::app
