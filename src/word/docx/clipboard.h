// The back end's own clipboard, shared by every open document of the process
// (Word's Copy/Cut/Paste never reach the user's clipboard here).
#pragma once

#include "word/docx/story.h"

namespace qelm::word::docx {

Fragment& Clipboard();

}  // namespace qelm::word::docx
