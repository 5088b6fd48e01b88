// qelm gui [DOC]: the desktop editor on the nomination (its start page
// without one: new, open, the recent nominations). Part of the GUI library (gui_main.cpp).
#include "app/subcommands.h"
#include "editor/editor.h"

#include <QFileInfo>

namespace qelm::app {

int RunGui(const QStringList& args) {
  if (args.size() > 1) return Fail(QStringLiteral("usage: qelm gui [DOC]"), 2);
  return editor::RunEditor(args.isEmpty() ? QString() : QFileInfo(args[0]).absoluteFilePath());
}

}  // namespace qelm::app
