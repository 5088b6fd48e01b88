// The selection of a document's window.
#include "word/automation_error.h"
#include "word/docx/clipboard.h"
#include "word/docx/docx_range.h"
#include "word/selection.h"
#include "word/wd_constants.h"

#include <algorithm>

namespace qelm::word::docx {

namespace {

using DocPtr = std::shared_ptr<DocxDocument>;

// Reads and writes alignment through the document's selection at call time, so it follows any
// later move of the selection.
class DocxParagraphFormat : public ParagraphFormat {
 public:
  explicit DocxParagraphFormat(DocPtr doc) : doc_(std::move(doc)) {}
  int Alignment() const override {
    const auto& s = doc_->selection();
    // Only the paragraph at the selection's start decides. Any value not listed below, an empty
    // one included, reads as left.
    const QString jc = s.story->Alignment(s.start);
    if (jc == QStringLiteral("center")) return wdAlignParagraphCenter;
    if (jc == QStringLiteral("right") || jc == QStringLiteral("end")) return wdAlignParagraphRight;
    if (jc == QStringLiteral("both") || jc == QStringLiteral("distribute"))
      return wdAlignParagraphJustify;
    return wdAlignParagraphLeft;
  }
  void SetAlignment(int alignment) override {
    // Any constant other than these four is refused before the story is touched.
    const char* jc = alignment == wdAlignParagraphCenter    ? "center"
                     : alignment == wdAlignParagraphRight   ? "right"
                     : alignment == wdAlignParagraphJustify ? "both"
                     : alignment == wdAlignParagraphLeft    ? "left"
                                                            : nullptr;
    if (!jc) throw NotSupported(QStringLiteral("alignment %1 is not supported").arg(alignment));
    const auto& s = doc_->selection();
    s.story->SetAlignment(s.start, s.end, jc);
  }

 private:
  DocPtr doc_;
};

// Holds no position of its own. Every call reads or moves the selection state kept by the
// document, so several of these objects share one selection.
class DocxSelection : public Selection {
 public:
  explicit DocxSelection(DocPtr doc) : doc_(std::move(doc)) {}
  int Start() const override { return state().start; }
  int End() const override { return state().end; }
  void SetStart(int position) override {
    auto& s = state();
    // Moving the start past the end drags the end along. For example, with 2..5, SetStart(8)
    // selects 8..8.
    doc_->Select(s.story, position, std::max(position, s.end));
  }
  void SetEnd(int position) override {
    auto& s = state();
    // Moving the end before the start drags the start back. For example, with 4..9, SetEnd(1)
    // selects 1..1.
    doc_->Select(s.story, std::min(s.start, position), position);
  }
  RangePtr Range() override {
    auto& s = state();
    return std::make_shared<DocxRange>(doc_, s.story, s.start, s.end);
  }
  QString Text() const override {
    auto& s = state();
    return s.story->Text(s.start, s.end);
  }
  void SetText(const QString& text) override {
    auto& s = state();
    const int end = s.story->SetText(s.start, s.end, text);
    // The story returns where the new text ends, so the selection then covers exactly the inserted
    // text.
    doc_->Select(s.story, s.start, end);
  }
  void Delete() override {
    auto& s = state();
    s.story->Delete(s.start, s.end);
    doc_->Select(s.story, s.start, s.start);
  }
  void Copy() override {
    auto& s = state();
    Clipboard() = s.story->Copy(s.start, s.end);
  }
  void Cut() override {
    // Copy must run first, because Delete removes the text it reads.
    Copy();
    Delete();
  }
  void Paste() override {
    // An empty clipboard is refused before any selected text is deleted.
    if (Clipboard().empty()) throw WrongState(QStringLiteral("the clipboard is empty"));
    auto& s = state();
    // A non-empty selection is replaced: its text goes first, then the clipboard is pasted at its
    // start and the caret is placed after the pasted content.
    if (s.end > s.start) s.story->Delete(s.start, s.end);
    const int end = s.story->Paste(s.start, Clipboard());
    doc_->Select(s.story, end, end);
  }
  void TypeParagraph() override {
    auto& s = state();
    if (s.end > s.start) s.story->Delete(s.start, s.end);
    const int end = s.story->InsertParagraph(s.start);
    doc_->Select(s.story, end, end);
  }
  void MoveRight(int unit, int count) override {
    auto& s = state();
    if (unit == wdCharacter) {
      // Character moves count from the selection's end and collapse the selection there. The
      // position is not clamped here.
      const int p = s.end + count;
      doc_->Select(s.story, p, p);
      return;
    }
    if (unit != wdCell)
      throw NotSupported(QStringLiteral("MoveRight unit %1 is not supported").arg(unit));
    const StoryIndex& ix = s.story->index();
    // Cell moves start from the cell that holds the selection's start.
    int cell = ix.CellAt(s.start);
    if (cell < 0) throw WrongState(QStringLiteral("the selection is not in a table"));
    for (int i = 0; i < count; ++i) {
      const CellInfo& c = ix.cells()[cell];
      const TableInfo& t = ix.tables()[c.table];
      const RowInfo& row = ix.rows()[c.row];
      const int column = int(row.cells.indexOf(cell));
      // Steps across the row, then wraps to the first cell of the table's next row. For example,
      // in a 2x2 table, one step from (1,2) reaches (2,1). The last cell of the last row, or a
      // next row with no cells, has no next cell.
      if (column + 1 < row.cells.size()) {
        cell = row.cells[column + 1];
      } else {
        const int r = int(t.rows.indexOf(c.row));
        if (r + 1 >= t.rows.size() || ix.rows()[t.rows[r + 1]].cells.isEmpty())
          throw OutOfRange(QStringLiteral("there is no next cell"));
        cell = ix.rows()[t.rows[r + 1]].cells.first();
      }
    }
    // The whole reached cell is selected, from its start to its end in the index.
    doc_->Select(s.story, ix.cells()[cell].start, ix.cells()[cell].end);
  }
  void GoTo(int what, int which, int count, const QString& name) override {
    if (what != wdGoToPage)
      throw NotSupported(QStringLiteral("GoTo %1 is not supported").arg(what));
    // The main text's page count, used to clamp the target page below.
    const int pages = doc_->Information(doc_->main(), 0, 0, wdNumberOfPagesInDocument);
    bool named = false;
    // A name that parses as an integer is taken as a page number. Any other name leaves named
    // false and falls back to the direction.
    int page = name.isEmpty() ? 0 : name.toInt(&named);
    if (named) {
      // a page number given by name wins over the direction
    } else if (which == wdGoToAbsolute) {
      page = count;
    } else if (which == wdGoToNext) {
      auto& s = state();
      // Next counts from the page of the selection's active end when the selection is in the main
      // text. From any other story it counts from page 1, so count 1 goes to page 2.
      page = (s.story == &doc_->main()
                  ? doc_->Information(doc_->main(), s.start, s.end, wdActiveEndPageNumber)
                  : 1) +
             count;
    } else {
      throw NotSupported(QStringLiteral("GoTo direction %1 is not supported").arg(which));
    }
    // For example, page 9 in a 4-page document goes to page 4, and page 0 goes to page 1. A
    // document reporting 0 pages still allows page 1.
    page = std::clamp(page, 1, std::max(1, pages));
    const int position = doc_->Estimator().PageStart(doc_->Layout(), page);
    // The caret always lands in the main text, so a view seeking a footer is switched back first.
    if (doc_->SeekView() != wdSeekMainDocument) doc_->SetSeekView(wdSeekMainDocument);
    doc_->Select(&doc_->main(), position, position);
  }
  int Information(int type) const override {
    auto& s = state();
    return doc_->Information(*s.story, s.start, s.end, type);
  }
  std::shared_ptr<word::ParagraphFormat> ParagraphFormat() override {
    return std::make_shared<DocxParagraphFormat>(doc_);
  }

 private:
  DocxDocument::SelectionState& state() const { return doc_->selection(); }
  DocPtr doc_;
};

}  // namespace

std::shared_ptr<word::Selection> DocxDocument::Selection() {
  return std::make_shared<DocxSelection>(shared_from_this());
}

}  // namespace qelm::word::docx
