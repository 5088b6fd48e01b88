/*
 * Counts the document positions a rich text takes: one for each character or picture, plus each
 * paragraph mark.
 */
#include "word/rich_text.h"

namespace qelm::word {

int RichTextLength(const RichText& text) {
  int length = 0;
  for (const RichParagraph& p : text) {
    for (const RichInline& item : p.items) length += item.isPicture ? 1 : int(item.run.text.size());
    ++length;
  }
  return length;
}

}  // namespace qelm::word
