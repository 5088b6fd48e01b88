// The entry point of the GUI library (libqelm_gui.so): the whole process of
// `qelm gui`, from the application object to its exit code.
#pragma once

namespace qelm::app {

// argv as the executable received it ("qelm", "gui", [DOC]).
using GuiMain = int (*)(int argc, char** argv);
inline constexpr const char* kGuiMainSymbol = "qelm_gui_main";

}  // namespace qelm::app
