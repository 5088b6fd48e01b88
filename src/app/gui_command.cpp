// qelm gui [DOC]: the desktop editor on the nomination (a new FMJ sample in a
// temporary folder without one).
#include "app/subcommands.h"
#include "editor/editor.h"

#include <QFileInfo>

namespace qelm::app {

int RunGui(const QStringList& args) {
  if (args.size() > 1) return UsageError(FindSubcommand("gui"));
  return editor::RunEditor(args.isEmpty() ? QString() : QFileInfo(args[0]).absoluteFilePath());
}

}  // namespace qelm::app
