// The running text of one table cell of the main text, read as rich text and
// written back from it: paragraphs, runs with bold, italic, superscript and
// subscript, and inline pictures (each picture an image part of the package
// with its relationship). What the text is written in (the cell's paragraph
// and run properties) comes from the cell's first paragraph.
#pragma once

#include "word/docx/docx_document.h"
#include "word/rich_text.h"

namespace qelm::word::docx {

// The content of the cell whose first position is `cellStart`. Raises
// AutomationError when no cell begins there, or when the cell holds what
// rich text cannot carry (a table, a picture that is not an inline image).
RichText ReadCellText(DocxDocument& document, int cellStart);

// Replaces the content of that cell with `text` (one empty paragraph for no
// text). Bookmark markers of the cell stay, at its beginning.
void WriteCellText(DocxDocument& document, int cellStart, const RichText& text);

}  // namespace qelm::word::docx
