// The desktop editor, what `qelm gui` starts: the main window on a
// nomination (its start page when `documentPath` is empty), run until it
// closes. Needs a QApplication. Returns the exit code;
// raises OpenError when the nomination cannot be opened.
#pragma once

#include <QString>

namespace qelm::editor {

int RunEditor(const QString& documentPath);

}  // namespace qelm::editor
