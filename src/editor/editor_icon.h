// The editor's icon (the same picture as share/qelm.svg, which the desktop
// entry names), drawn at the sizes a window manager asks for.
#pragma once

#include <QIcon>

namespace qelm::editor {

QIcon EditorIcon();

}  // namespace qelm::editor
