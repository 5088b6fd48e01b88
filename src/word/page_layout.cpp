/*
 * Places the document's lines and table cells onto pages whose numbers come from a PageEstimator
 * rather than from measured heights: each line or row is put on the page the estimator gives its
 * position, and a running offset from the top of that page's content area sets its vertical place.
 * Placer walks the sections in order, builds one LineBreaker per section for its line grid, and
 * sets up each page from the section that first writes to it. Every placed line and row end is
 * recorded in the result's PageLayout as a (start, end, page) span, which PageOf later searches.
 */
#include "word/page_layout.h"

#include "word/line_breaker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace qelm::word {

// Among the recorded spans holding the position the narrowest wins, so a cell line beats the
// end-of-row span around it; without one, the span starting last at or before the position
// decides, on a tie the later recorded, and a position before every span lies on page 1.
int PageLayout::PageOf(int position) const {
  const Span* best = nullptr;
  const Span* before = nullptr;
  for (const Span& s : spans_) {
    if (s.start <= position && position < s.end &&
        (!best || s.end - s.start < best->end - best->start))
      best = &s;
    if (s.start <= position && (!before || s.start >= before->start)) before = &s;
  }
  if (best) return best->page;
  return before ? before->page : 1;
}

// An empty span is widened to one position so a mark at `start` can still be found.
void PageLayout::Record(int start, int end, int page) {
  spans_.append({start, std::max(end, start + 1), page});
}

namespace {

class Placer {
 public:
  Placer(const DocumentLayout& layout, PageEstimator& estimator, const PageFlowTuning& tuning)
      : layout_(layout), estimator_(estimator), t_(tuning) {}

  // The page count is taken once from the estimator and never grows; positions on later pages are
  // clamped onto the last page by PageAt.
  PageLayout Run() {
    const int count = std::max(1, estimator_.PageCount(layout_));
    out_.pages.resize(count);
    // A document without sections is laid out as one section with the SectionLayout defaults
    // covering every block.
    if (layout_.sections.isEmpty()) {
      SectionLayout whole;
      whole.endBlock = static_cast<int>(layout_.blocks.size());
      RunSection(whole, 0);
    }
    for (int s = 0; s < layout_.sections.size(); ++s) RunSection(layout_.sections.at(s), s);
    // Pages without text of their own (a blank page before an odd-page
    // section) take the page setup of the page after them.
    for (int p = count - 2; p >= 0; --p)
      if (out_.pages[p].widthPt <= 0) out_.pages[p] = SetupOnly(out_.pages[p + 1]);
    // Pages still unset, those after the last written page, take the setup of the most recently
    // set-up page; `last_` is left default when no page was ever written to.
    for (LaidOutPage& page : out_.pages)
      if (page.widthPt <= 0) page = SetupOnly(last_);
    return std::move(out_);
  }

 private:
  static LaidOutPage SetupOnly(const LaidOutPage& from) {
    LaidOutPage page = from;
    page.lines.clear();
    page.cells.clear();
    return page;
  }

  // A new LineBreaker is built per section because its Snap uses the section's line pitch.
  void RunSection(const SectionLayout& section, int index) {
    section_ = &section;
    sectionIndex_ = index;
    contentHeight_ =
        std::max(1.0, section.pageHeightPt - section.marginTopPt - section.marginBottomPt);
    contentWidth_ =
        std::max(1.0, section.pageWidthPt - section.marginLeftPt - section.marginRightPt);
    breaker_.emplace(t_, section.linePitchPt);
    // Block indices are clamped so a section outside `blocks`, or one whose end is before its
    // start, places nothing instead of reading out of range.
    const int first = std::clamp(section.firstBlock, 0, static_cast<int>(layout_.blocks.size()));
    const int end = std::clamp(section.endBlock, first, static_cast<int>(layout_.blocks.size()));
    for (int b = first; b < end; ++b) {
      if (const auto* p = std::get_if<ParagraphLayout>(&layout_.blocks.at(b)))
        PlaceParagraph(*p);
      else
        PlaceTable(std::get<TableLayout>(layout_.blocks.at(b)));
    }
  }

  // The page a position lies on, clamped to the pages there are.
  int PageAt(int position) const {
    return std::clamp(estimator_.PageOf(layout_, position), 1, static_cast<int>(out_.pages.size()));
  }

  // A page's setup is filled only on first use (widthPt 0 marks it unset), so the section that
  // first writes to a page fixes its size and margins.
  LaidOutPage& Page(int page) {
    LaidOutPage& p = out_.pages[page - 1];
    if (p.widthPt <= 0) {
      p.section = sectionIndex_;
      p.widthPt = section_->pageWidthPt;
      p.heightPt = section_->pageHeightPt;
      p.marginTopPt = section_->marginTopPt;
      p.marginBottomPt = section_->marginBottomPt;
      p.marginLeftPt = section_->marginLeftPt;
      p.marginRightPt = section_->marginRightPt;
      last_ = p;
    }
    return p;
  }

  // Moves on to `page` when the text has reached it: the next line starts at its top.
  void Reach(int page) {
    // The offset is reset only on a page change, so lines on one page stack below each other, and
    // a line whose page is lower than the current one also restarts at its top.
    if (page == page_) return;
    page_ = page;
    y_ = 0;
  }

  static double LinesHeight(const std::vector<FlowLine>& lines) {
    double h = 0;
    for (const FlowLine& l : lines) h += l.spaceBefore + l.height + l.spaceAfter;
    return h;
  }

  // The end of each line: the next line's start, or the paragraph's mark.
  static int LineEnd(const std::vector<FlowLine>& lines, std::size_t i, const ParagraphLayout& p) {
    const int mark = std::max(p.start, p.end - 1);
    return i + 1 < lines.size() ? std::min(lines[i + 1].position, mark) : mark;
  }

  // The single-spaced height of a line of `p` that is `height` high: the
  // text stands at the top of a line spaced by a multiple.
  static double TextHeight(const ParagraphLayout& p, double height) {
    // Auto spacing above single stretches the line below the text, so the text height is the line
    // height divided back: a 24 pt line at 1.5 spacing gives 16 pt.
    if (p.lineSpacing.rule == LineSpacing::Rule::Auto && p.lineSpacing.value > 1)
      return height / p.lineSpacing.value;
    return height;
  }

  static QString TextOf(const ParagraphLayout& p, int start, int end) {
    // Positions are document positions; subtracting the paragraph's start turns them into offsets
    // into `text`.
    return p.text.mid(start - p.start, std::max(0, end - start));
  }

  void PlaceParagraph(const ParagraphLayout& p) {
    std::vector<FlowLine> lines;
    // Body text honours page breaks; the estimator, not this height sum, decides where each line's
    // page begins.
    breaker_->Break(p, contentWidth_, true, lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const FlowLine& line = lines[i];
      Reach(PageAt(line.position));
      // With dropSpaceBeforeAtPageTop, a line at y 0 loses its space before: a first line with 6
      // pt before at the top of a page stands at the top edge.
      const double before = y_ > 0 || !t_.dropSpaceBeforeAtPageTop ? line.spaceBefore : 0;
      // The empty rest of a paragraph after its page break shows no line of
      // its own on the new page (as LibreOffice shows it); it keeps its page.
      const bool emptyRest =
          i > 0 && line.pageBreakBefore && i + 1 == lines.size() && line.position >= p.end - 1;
      const double height = emptyRest ? 0 : line.height;
      LaidOutLine out;
      out.start = line.position;
      out.end = LineEnd(lines, i, p);
      out.paragraphStart = p.start;
      out.text = TextOf(p, out.start, out.end);
      out.fontSizePt = p.fontSizePt;
      // Only the paragraph's first line takes the first-line indent; a negative one pulls that
      // line left of the others.
      const double indent = p.indentLeftPt + (i == 0 ? p.firstLineIndentPt : 0);
      out.box = QRectF(section_->marginLeftPt + indent, section_->marginTopPt + y_ + before,
                       std::max(1.0, contentWidth_ - indent - p.indentRightPt), height);
      out.textHeightPt = TextHeight(p, height);
      Page(page_).lines.append(out);
      // A paragraph's last line is recorded up to `p.end` so its mark is found on the same page.
      out_.Record(out.start, i + 1 < lines.size() ? out.end : p.end, page_);
      y_ += before + height + (emptyRest ? 0 : line.spaceAfter);
    }
  }

  struct CellPlan {
    const CellLayout* cell;
    double x;
    double width;
    std::vector<FlowLine> lines;
  };

  std::vector<CellPlan> PlanCells(const RowLayout& row) const {
    std::vector<CellPlan> plans;
    double x = section_->marginLeftPt;
    for (const CellLayout& cell : row.cells) {
      // A cell without a width takes an equal share: 415.3 pt over three cells gives about 138.4
      // pt each.
      const double width = cell.widthPt > 0
                               ? cell.widthPt
                               : contentWidth_ / std::max<qsizetype>(1, row.cells.size());
      CellPlan plan{&cell, x, width, {}};
      // All paragraphs of a cell append to one vector; page breaks inside cells are ignored.
      for (const ParagraphLayout& p : cell.paragraphs)
        breaker_->Break(p, std::max(1.0, width - t_.cellHorizontalPaddingPt), false, plan.lines);
      plans.push_back(std::move(plan));
      x += width;
    }
    return plans;
  }

  double RowHeight(const RowLayout& row, const std::vector<CellPlan>& cells) const {
    if (row.heightRule == RowLayout::HeightRule::Exact) return row.heightPt;
    double content = 0;
    for (const CellPlan& c : cells)
      if (!c.cell->continuesVerticalMerge)
        content = std::max(content, LinesHeight(c.lines) + t_.cellVerticalPaddingPt);
    return std::max(content + t_.rowBorderPt,
                    row.heightRule == RowLayout::HeightRule::AtLeast ? row.heightPt : 0.0);
  }

  // The paragraph of a cell that holds `position`.
  static const ParagraphLayout* ParagraphAt(const CellLayout& cell, int position) {
    for (const ParagraphLayout& p : cell.paragraphs)
      if (position >= p.start && position < p.end) return &p;
    // A position outside every paragraph falls back to the cell's last one; only an empty cell
    // gives null.
    return cell.paragraphs.isEmpty() ? nullptr : &cell.paragraphs.back();
  }

  void PlaceTable(const TableLayout& table) {
    for (const RowLayout& row : table.rows) {
      const std::vector<CellPlan> cells = PlanCells(row);
      const double height = RowHeight(row, cells);
      // The row's first and last page come from its start and its end-of-row mark; a row spanning
      // pages is split.
      const int first = PageAt(row.start);
      const int last = std::max(first, PageAt(row.end - 1));
      Reach(first);
      if (first == last) {
        PlaceRowOnPage(row, cells, height);
        y_ += height;
        continue;
      }
      PlaceSplitRow(row, cells, first, last);
    }
  }

  LaidOutCell CellBox(const CellPlan& c, double top, double height) const {
    LaidOutCell cell;
    cell.start = c.cell->paragraphs.isEmpty() ? 0 : c.cell->paragraphs.front().start;
    // An empty cell reports positions 0 to 0.
    cell.end = c.cell->paragraphs.isEmpty() ? 0 : c.cell->paragraphs.back().end;
    cell.box = QRectF(c.x, section_->marginTopPt + top, c.width, height);
    return cell;
  }

  void AddCellLines(LaidOutPage& page, int cellIndex, const CellPlan& c, std::size_t from,
                    std::size_t to, double top) {
    // Lines begin half the vertical padding below the cell's top.
    double y = top + t_.cellVerticalPaddingPt / 2;
    for (std::size_t i = from; i < to; ++i) {
      const FlowLine& line = c.lines[i];
      const ParagraphLayout* p = ParagraphAt(*c.cell, line.position);
      if (!p) continue;
      // Lines of one cell come paragraph by paragraph: find this line's end.
      int end = std::max(p->start, p->end - 1);
      // The next line ends this one only when it lies further on within the same paragraph; a next
      // line that starts a new paragraph leaves this line ending at the mark.
      if (i + 1 < c.lines.size() && c.lines[i + 1].position > line.position &&
          c.lines[i + 1].position <= end)
        end = c.lines[i + 1].position;
      const bool firstOfParagraph = line.position == p->start;
      LaidOutLine out;
      out.start = line.position;
      out.end = end;
      out.paragraphStart = p->start;
      out.text = TextOf(*p, out.start, out.end);
      out.fontSizePt = p->fontSizePt;
      out.cell = cellIndex;
      const double indent = t_.cellHorizontalPaddingPt / 2 + p->indentLeftPt +
                            (firstOfParagraph ? p->firstLineIndentPt : 0);
      out.box = QRectF(
          c.x + indent, section_->marginTopPt + y + line.spaceBefore,
          std::max(1.0, c.width - indent - t_.cellHorizontalPaddingPt / 2 - p->indentRightPt),
          line.height);
      out.textHeightPt = TextHeight(*p, line.height);
      page.lines.append(out);
      // The last line of a paragraph is recorded through `p->end`, the rest up to the next line's
      // start.
      out_.Record(out.start, end == std::max(p->start, p->end - 1) ? p->end : end, page_);
      y += line.spaceBefore + line.height + line.spaceAfter;
    }
    // The cell at `cellIndex` must already be appended to `page.cells`; callers append the box
    // first, then its lines.
    page.cells[cellIndex].contentHeight = y - top;
  }

  void PlaceRowOnPage(const RowLayout& row, const std::vector<CellPlan>& cells, double height) {
    LaidOutPage& page = Page(page_);
    for (const CellPlan& c : cells) {
      page.cells.append(CellBox(c, y_, height));
      AddCellLines(page, static_cast<int>(page.cells.size()) - 1, c, 0, c.lines.size(), y_);
    }
    // The end-of-row mark is recorded so PageOf finds the row's page for it.
    out_.Record(row.end - 1, row.end, page_);
  }

  // A row that runs over the foot of a page: each cell's lines go where the
  // estimator put them; the row fills the pages between.
  void PlaceSplitRow(const RowLayout& row, const std::vector<CellPlan>& cells, int first,
                     int last) {
    const double top = y_;
    double lastUsed = 0;
    for (int page = first; page <= last; ++page) {
      Reach(page);
      const double boxTop = page == first ? top : 0;
      LaidOutPage& out = Page(page);
      double used = 0;
      const int firstCell = static_cast<int>(out.cells.size());
      for (const CellPlan& c : cells) {
        std::size_t from = 0;
        while (from < c.lines.size() && PageAt(c.lines[from].position) < page) ++from;
        std::size_t to = from;
        while (to < c.lines.size() && PageAt(c.lines[to].position) == page) ++to;
        LaidOutCell cell = CellBox(c, boxTop, 0);
        cell.continued = page > first;
        cell.continues = page < last;
        out.cells.append(cell);
        AddCellLines(out, static_cast<int>(out.cells.size()) - 1, c, from, to, boxTop);
        used = std::max(used, out.cells.back().contentHeight);
      }
      // Boxes before the last page run to the foot of the content area; on the last page they end
      // below the tallest cell's lines plus the row border.
      const double bottom = page == last ? boxTop + used + t_.rowBorderPt : contentHeight_;
      for (int i = firstCell; i < out.cells.size(); ++i)
        out.cells[i].box.setHeight(bottom - boxTop);
      lastUsed = bottom;
    }
    out_.Record(row.end - 1, row.end, last);
    // The next block continues below the split row on its last page.
    y_ = lastUsed;
  }

  const DocumentLayout& layout_;
  PageEstimator& estimator_;
  const PageFlowTuning& t_;
  const SectionLayout* section_ = nullptr;
  int sectionIndex_ = 0;
  std::optional<LineBreaker> breaker_;
  double contentHeight_ = 0;
  double contentWidth_ = 0;
  int page_ = 1;
  double y_ = 0;
  LaidOutPage last_;
  PageLayout out_;
};

}  // namespace

PageLayout LayOutPages(const DocumentLayout& layout, PageEstimator& estimator) {
  // A static default tuning gives the Placer a reference that outlives it when the estimator is
  // not a FlowPageEstimator.
  static const PageFlowTuning kDefaults;
  const auto* flow = dynamic_cast<const FlowPageEstimator*>(&estimator);
  return Placer(layout, estimator, flow ? flow->Tuning() : kDefaults).Run();
}

}  // namespace qelm::word
