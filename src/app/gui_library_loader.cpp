// The desktop editor lives in a library of its own (with Qt Widgets and the
// add-in's dialogs), loaded only when it is asked for, so that the other
// subcommands start without the widget stack. The library is found through
// the executable's run path: beside it in the build tree, ../lib/qelm once
// installed; dlopen is called from here so that the run path of `qelm`
// itself applies.
#include "app/gui_library.h"
#include "app/subcommands.h"

#include <dlfcn.h>

namespace qelm::app {

int RunGuiLibrary(int argc, char** argv) {
  if (argc > 3) return UsageError(FindSubcommand("gui"));
  void* library = dlopen(QELM_GUI_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  const auto entry = library ? reinterpret_cast<GuiMain>(dlsym(library, kGuiMainSymbol)) : nullptr;
  if (!entry)
    return Fail(QStringLiteral("the desktop editor cannot be started: %1")
                    .arg(QString::fromLocal8Bit(dlerror())));
  return entry(argc, argv);
}

}  // namespace qelm::app
