// The selection of a document's window: a range in the main text or, while
// the view is in a footer, in that footer. Cut, Copy and Paste use the back
// end's own clipboard; the user's clipboard is never touched.
#pragma once

#include "word/range.h"

#include <QString>

#include <memory>

namespace qelm::word {

class ParagraphFormat {
 public:
  virtual ~ParagraphFormat() = default;
  // WdParagraphAlignment of the first paragraph of the selection.
  virtual int Alignment() const = 0;
  // Applies to every paragraph the selection touches.
  virtual void SetAlignment(int alignment) = 0;
};

class Selection {
 public:
  virtual ~Selection() = default;
  virtual int Start() const = 0;
  virtual int End() const = 0;
  virtual void SetStart(int position) = 0;
  virtual void SetEnd(int position) = 0;
  virtual RangePtr Range() = 0;

  virtual QString Text() const = 0;
  // Replaces the selection with text; the selection then covers the new text.
  virtual void SetText(const QString& text) = 0;
  // Removes the selected contents (as Range.Delete); the selection collapses.
  virtual void Delete() = 0;
  virtual void Copy() = 0;
  // Copy, then Delete.
  virtual void Cut() = 0;
  // Replaces the selection with the clipboard's contents; the selection
  // collapses after them. Raises when the clipboard is empty.
  virtual void Paste() = 0;
  // Replaces the selection with a paragraph mark; the selection collapses after it.
  virtual void TypeParagraph() = 0;
  // wdCell: selects the next cell of the table (count times), raising when
  // the selection is not in a table or there is no next cell; wdCharacter:
  // collapses to the end and moves count characters on.
  virtual void MoveRight(int unit, int count = 1) = 0;
  // wdGoToPage: collapses the selection at the start of a page. The page is
  // `name` when given, else `count` for wdGoToAbsolute, else the current page
  // plus `count` for wdGoToNext; pages beyond the last go to the last.
  virtual void GoTo(int what, int which, int count, const QString& name = QString()) = 0;
  virtual int Information(int type) const = 0;
  virtual std::shared_ptr<word::ParagraphFormat> ParagraphFormat() = 0;
};

using SelectionPtr = std::shared_ptr<Selection>;

}  // namespace qelm::word
