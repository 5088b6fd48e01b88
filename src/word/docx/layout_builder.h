// Builds the layout model of a main text (layout_model.h) with paragraph and
// character styles and the document defaults resolved.
#pragma once

#include "word/docx/story.h"
#include "word/layout_model.h"

namespace qelm::word::docx {

// `styles` is the root of the styles part (null when the document has none).
DocumentLayout BuildLayout(const Story& main, pugi::xml_node styles);

}  // namespace qelm::word::docx
