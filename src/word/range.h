// A range: a pair of character positions in one story of a document (the main
// text or a footer), counted as Word counts them (see README.md). Moving Start
// or End reshapes the range; the text and tables it covers follow.
#pragma once

#include <QString>

#include <memory>

namespace qelm::word {

class TableCollection;

class Range {
 public:
  virtual ~Range() = default;

  virtual int Start() const = 0;
  virtual int End() const = 0;
  // Start beyond End moves End along, End before Start moves Start along, as in
  // Word; positions outside the story are clamped to it.
  virtual void SetStart(int position) = 0;
  virtual void SetEnd(int position) = 0;

  // The characters of the range: paragraph marks as "\r", a cell or row end as
  // "\r\a", line breaks "\v", page and section breaks "\f", tabs "\t".
  virtual QString Text() const = 0;
  // Replaces the contents of the range with text, the range then covering the
  // new text. "\r" (or "\n", "\r\n") starts a new paragraph formatted like the
  // one it splits, "\v" is a line break, "\t" a tab. Bookmarks around the old
  // text stay around the new one.
  virtual void SetText(const QString& text) = 0;

  // Makes this range the document's selection.
  virtual void Select() = 0;
  // Puts a copy of the range (its text, paragraphs and whole tables with their
  // formatting) on the back end's clipboard.
  virtual void Copy() = 0;
  // Removes the contents of the range; paragraphs whose marks go are joined,
  // tables or rows covered whole go, cells covered in part are emptied.
  virtual void Delete() = 0;

  // The tables of the story that this range covers or touches.
  virtual std::shared_ptr<TableCollection> Tables() = 0;

  // wdActiveEndPageNumber (3): the page on which the range ends;
  // wdNumberOfPagesInDocument (4): the number of pages. Other types raise.
  virtual int Information(int type) const = 0;
};

using RangePtr = std::shared_ptr<Range>;

}  // namespace qelm::word
