// The desktop editor lives in a library of its own (with Qt Widgets and the
// add-in's dialogs), loaded from beside the executable only when it is asked
// for, so that the other subcommands start without the widget stack.
#include "app/gui_library.h"
#include "app/subcommands.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>

namespace qelm::app {

int RunGuiLibrary(int argc, char** argv) {
  if (argc > 3) return UsageError(FindSubcommand("gui"));
  const QString folder =
      QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
  QLibrary library(folder + u'/' + QStringLiteral(QELM_GUI_LIBRARY));
  const auto entry = reinterpret_cast<GuiMain>(library.resolve(kGuiMainSymbol));
  if (!entry)
    return Fail(
        QStringLiteral("the desktop editor cannot be started: %1").arg(library.errorString()));
  return entry(argc, argv);
}

}  // namespace qelm::app
