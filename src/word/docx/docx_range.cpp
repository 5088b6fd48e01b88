/*
 * Holds a span of one story and forwards each call to that story or to the owning document. The
 * shared pointer keeps the document alive while the range exists; the story is held only by a raw
 * pointer. SetText and Delete move the end so that the span covers what they leave behind.
 */
#include "word/docx/docx_range.h"

#include "word/docx/clipboard.h"

#include <algorithm>

namespace qelm::word::docx {

DocxRange::DocxRange(std::shared_ptr<DocxDocument> doc, Story* story, int start, int end)
    : doc_(std::move(doc)), story_(story), start_(start), end_(end) {}

void DocxRange::SetStart(int position) {
  // The start is clamped to the story and pulls the end along. For example, with start 3 and end 5
  // on a story of length 7, SetStart(9) gives 7..7.
  start_ = std::clamp(position, 0, story_->length());
  end_ = std::max(end_, start_);
}

void DocxRange::SetEnd(int position) {
  end_ = std::clamp(position, 0, story_->length());
  start_ = std::min(start_, end_);
}

QString DocxRange::Text() const { return story_->Text(start_, end_); }

// The story returns where the new text ends, so afterwards the range covers exactly the written
// text.
void DocxRange::SetText(const QString& text) { end_ = story_->SetText(start_, end_, text); }

void DocxRange::Select() { doc_->Select(story_, start_, end_); }

void DocxRange::Copy() { Clipboard() = story_->Copy(start_, end_); }

void DocxRange::Delete() {
  story_->Delete(start_, end_);
  end_ = start_ = std::min(start_, story_->length());
}

std::shared_ptr<TableCollection> DocxRange::Tables() {
  return MakeTableCollection(doc_, story_, start_, end_);
}

int DocxRange::Information(int type) const {
  return doc_->Information(*story_, start_, end_, type);
}

}  // namespace qelm::word::docx
