#include "word/flow_page_estimator.h"

#include "word/line_breaker.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qelm::word {
namespace {

// Flows the blocks of the main text over pages and records the page marks.
class Paginator {
 public:
  Paginator(const PageFlowTuning& tuning, const DocumentLayout& layout)
      : t_(tuning), layout_(layout) {}

  void Run() {
    Mark(0, 1);
    if (layout_.sections.isEmpty()) {
      SectionLayout whole;
      whole.endBlock = static_cast<int>(layout_.blocks.size());
      RunSection(whole, true, true);
    }
    const int sections = static_cast<int>(layout_.sections.size());
    for (int s = 0; s < sections; ++s)
      RunSection(layout_.sections.at(s), s == 0, s == sections - 1);
  }

  std::vector<FlowPageEstimator::PageMark> marks;
  int pageCount = 1;

 private:
  void RunSection(const SectionLayout& section, bool first, bool last) {
    contentHeight_ = std::max(1.0, section.pageHeightPt - std::abs(section.marginTopPt) -
                                       std::abs(section.marginBottomPt));
    contentWidth_ =
        std::max(1.0, section.pageWidthPt - section.marginLeftPt - section.marginRightPt);
    linePitch_ = section.linePitchPt;
    const int firstBlock =
        std::clamp(section.firstBlock, 0, static_cast<int>(layout_.blocks.size()));
    const int endBlock =
        std::clamp(section.endBlock, firstBlock, static_cast<int>(layout_.blocks.size()));
    if (!first && firstBlock < endBlock)
      StartSection(section.start, StartOf(layout_.blocks.at(firstBlock)));
    const bool opensWithTable =
        firstBlock < endBlock && std::holds_alternative<TableLayout>(layout_.blocks.at(firstBlock));
    for (int b = firstBlock; b < endBlock; ++b) {
      const BlockLayout& block = layout_.blocks.at(b);
      if (const auto* p = std::get_if<ParagraphLayout>(&block)) {
        // An empty paragraph that only carries the break to the next section
        // takes no room: it stays on the page the section's text ends on,
        // even a full one (unless the section opens with a table).
        if (!last && !opensWithTable && p->endsSection && p->text.isEmpty() &&
            !p->pageBreakBefore) {
          Mark(p->start, page_);
          continue;
        }
        if (p->keepWithNext && t_.keepWithNext) KeepWithNext(b, endBlock);
        PlaceParagraph(*p);
      } else {
        PlaceTable(std::get<TableLayout>(block));
      }
    }
  }

  // Paragraphs kept with the next one (from block `b` on) start a new page
  // when they and the first line of what follows them do not fit on this one
  // but would on a page of their own.
  void KeepWithNext(int b, int endBlock) {
    if (!pageHasContent_) return;
    const LineBreaker breaker(t_, linePitch_);
    std::vector<FlowLine> lines;
    double height = 0;
    int next = b;
    for (; next < endBlock; ++next) {
      const auto* p = std::get_if<ParagraphLayout>(&layout_.blocks.at(next));
      if (!p || !p->keepWithNext) break;
      lines.clear();
      breaker.Break(*p, contentWidth_, true, lines);
      if (next > b && lines.front().pageBreakBefore) return;
      height += LinesHeight(lines);
    }
    if (next < endBlock) height += FirstLineHeight(layout_.blocks.at(next));
    if (y_ + height > contentHeight_ + kFitSlackPt && height <= contentHeight_)
      NewPage(StartOf(layout_.blocks.at(b)));
  }

  // The height the first line of a block needs: a paragraph's first line, a
  // table's first row (or its first line when the row may split).
  double FirstLineHeight(const BlockLayout& block) const {
    if (const auto* p = std::get_if<ParagraphLayout>(&block)) {
      std::vector<FlowLine> lines;
      LineBreaker(t_, linePitch_).Break(*p, contentWidth_, true, lines);
      return lines.front().spaceBefore + lines.front().height;
    }
    const TableLayout& table = std::get<TableLayout>(block);
    if (table.rows.isEmpty()) return 0;
    const RowLayout& row = table.rows.front();
    if (row.heightRule == RowLayout::HeightRule::Exact) return row.heightPt;
    double content = 0;
    double firstLine = 0;
    for (const CellLayout& cell : row.cells) {
      const std::vector<FlowLine> lines = CellLines(cell, row);
      if (lines.empty()) continue;
      content = std::max(content, LinesHeight(lines));
      firstLine = std::max(firstLine, lines.front().spaceBefore + lines.front().height);
    }
    const double rowHeight = std::max(content + t_.rowBorderPt, row.heightPt);
    return row.cantSplit ? rowHeight
                         : std::min(rowHeight, std::max(firstLine + t_.rowBorderPt, row.heightPt));
  }

  // The lines of a cell's paragraphs in the cell's inner width (a cell
  // without a width shares the page's width with the others of its row).
  std::vector<FlowLine> CellLines(const CellLayout& cell, const RowLayout& row) const {
    const double width =
        cell.widthPt > 0 ? cell.widthPt : contentWidth_ / std::max<qsizetype>(1, row.cells.size());
    std::vector<FlowLine> lines;
    const LineBreaker breaker(t_, linePitch_);
    for (const ParagraphLayout& p : cell.paragraphs)
      breaker.Break(p, std::max(1.0, width - t_.cellHorizontalPaddingPt), false, lines);
    return lines;
  }

  static int StartOf(const BlockLayout& block) {
    return std::visit([](const auto& b) { return b.start; }, block);
  }

  void StartSection(SectionLayout::Start start, int position) {
    if (start == SectionLayout::Start::Continuous) return;
    NewPage(position);
    const bool wantOdd = start == SectionLayout::Start::OddPage;
    if ((start == SectionLayout::Start::EvenPage || wantOdd) && (page_ % 2 == 1) != wantOdd)
      NewPage(position);
  }

  void NewPage(int position) {
    ++page_;
    pageCount = std::max(pageCount, page_);
    y_ = 0;
    pageHasContent_ = false;
    Mark(position, page_);
  }

  // From `position` on the text lies on `page`; a mark at the same position
  // replaces the last one, and one that changes nothing is left out.
  void Mark(int position, int page) {
    if (!marks.empty() && marks.back().position >= position) {
      marks.back().page = page;
      if (marks.size() > 1 && marks[marks.size() - 2].page == page) marks.pop_back();
      return;
    }
    if (!marks.empty() && marks.back().page == page) return;
    marks.push_back({position, page});
  }

  void PlaceParagraph(const ParagraphLayout& p) {
    lines_.clear();
    LineBreaker(t_, linePitch_).Break(p, contentWidth_, true, lines_);
    const int n = static_cast<int>(lines_.size());
    const int keep = std::max(1, t_.orphanWidowLines);
    auto spaceBefore = [&](const FlowLine& line) {
      return pageHasContent_ || !t_.dropSpaceBeforeAtPageTop ? line.spaceBefore : 0;
    };
    int pageFirst = 0;                    // the paragraph's first line on this page
    bool contentAbove = pageHasContent_;  // something of the page lies before that line
    for (int i = 0; i < n; ++i) {
      const FlowLine& line = lines_[i];
      // A page break inside the paragraph always starts a page; a break
      // before the paragraph only when the page holds something already.
      if (line.pageBreakBefore && (pageHasContent_ || i > 0)) {
        NewPage(line.position);
        pageFirst = i;
        contentAbove = false;
      }
      if (pageHasContent_ && y_ + spaceBefore(line) + line.height > contentHeight_ + kFitSlackPt) {
        // Orphan and widow control: at least `keep` lines on either side of
        // the break, else the lines go on to the next page together.
        int breakAt = i;
        if (n - breakAt < keep) breakAt = n - keep;
        if (breakAt - pageFirst < keep) breakAt = pageFirst;
        if (breakAt == pageFirst && !contentAbove) breakAt = i;
        UnmarkFrom(lines_[breakAt].position);
        NewPage(lines_[breakAt].position);
        for (int k = breakAt; k < i; ++k) PlaceLine(lines_[k], 0);
        pageFirst = breakAt;
        contentAbove = false;
      }
      PlaceLine(line, spaceBefore(line));
    }
  }

  void PlaceLine(const FlowLine& line, double spaceBefore) {
    Mark(line.position, page_);
    y_ += spaceBefore + line.height + line.spaceAfter;
    pageHasContent_ = true;
  }

  // Forgets the marks from `position` on, to lay that text out again.
  void UnmarkFrom(int position) {
    while (!marks.empty() && marks.back().position >= position) marks.pop_back();
  }

  // Each cell's lines (with the cell's inner width) and the row's height.
  struct RowPlan {
    std::vector<std::vector<FlowLine>> cellLines;
    double height = 0;
    double minHeight = 0;  // exact or at-least height
  };

  struct MergedNeed {
    int firstRow;
    int lastRow;
    double height;
  };

  static double LinesHeight(const std::vector<FlowLine>& lines) {
    double h = 0;
    for (const FlowLine& l : lines) h += l.spaceBefore + l.height + l.spaceAfter;
    return h;
  }

  std::vector<RowPlan> PlanRows(const TableLayout& table) const {
    std::vector<RowPlan> plans(table.rows.size());
    // The grid column each cell of each row starts at.
    std::vector<std::vector<int>> gridColumns(table.rows.size());
    for (int r = 0; r < table.rows.size(); ++r) {
      const RowLayout& row = table.rows.at(r);
      RowPlan& plan = plans[r];
      int column = 0;
      for (const CellLayout& cell : row.cells) {
        gridColumns[r].push_back(column);
        column += std::max(1, cell.gridSpan);
        plan.cellLines.push_back(CellLines(cell, row));
      }
      if (row.heightRule != RowLayout::HeightRule::Auto) plan.minHeight = row.heightPt;
    }
    // Content heights; a vertically merged cell's contents are spread over the
    // rows it spans: the last of them grows when together they are too low.
    std::vector<MergedNeed> mergedNeeds;
    for (int r = 0; r < table.rows.size(); ++r) {
      const RowLayout& row = table.rows.at(r);
      double content = 0;
      for (int c = 0; c < row.cells.size(); ++c) {
        if (row.cells.at(c).continuesVerticalMerge) continue;
        const double h = LinesHeight(plans[r].cellLines[c]) + t_.cellVerticalPaddingPt;
        const int lastMerged = LastMergedRow(table, gridColumns, r, gridColumns[r][c]);
        if (lastMerged == r)
          content = std::max(content, h);
        else
          mergedNeeds.push_back({r, lastMerged, h});
      }
      plans[r].height = row.heightRule == RowLayout::HeightRule::Exact
                            ? row.heightPt
                            : std::max(content + t_.rowBorderPt, plans[r].minHeight);
    }
    for (const MergedNeed& need : mergedNeeds) {
      double spanned = 0;
      for (int r = need.firstRow; r <= need.lastRow; ++r) spanned += plans[r].height;
      for (int r = need.lastRow; r >= need.firstRow && spanned < need.height; --r) {
        if (table.rows.at(r).heightRule == RowLayout::HeightRule::Exact) continue;
        plans[r].height += need.height - spanned;
        break;
      }
    }
    return plans;
  }

  static int LastMergedRow(const TableLayout& table,
                           const std::vector<std::vector<int>>& gridColumns, int row, int column) {
    int last = row;
    for (int r = row + 1; r < table.rows.size(); ++r) {
      const auto& columns = gridColumns[r];
      const auto it = std::find(columns.begin(), columns.end(), column);
      if (it == columns.end() ||
          !table.rows.at(r).cells.at(it - columns.begin()).continuesVerticalMerge)
        break;
      last = r;
    }
    return last;
  }

  void PlaceTable(const TableLayout& table) {
    const std::vector<RowPlan> plans = PlanRows(table);
    double headerHeight = 0;
    int headerRows = 0;
    while (headerRows < table.rows.size() && table.rows.at(headerRows).repeatsAsHeader)
      headerHeight += plans[headerRows++].height;
    if (headerHeight > contentHeight_ / 2)
      headerHeight = 0;     // Word repeats no header that fills the page
    bool topBorder = true;  // the table's top border is still to come on this page
    for (int r = 0; r < table.rows.size(); ++r) {
      const RowLayout& row = table.rows.at(r);
      const RowPlan& plan = plans[r];
      const double repeated = r >= headerRows ? headerHeight : 0;
      const double top = topBorder ? t_.rowBorderPt : 0;
      if (y_ + top + plan.height > contentHeight_ + kFitSlackPt) {
        // Only contents split: a row as high as its least height moves whole.
        // (Its borders do not count: LibreOffice moves a row whose contents
        // come to its least height whole.)
        const bool contentsDecide = plan.height - t_.rowBorderPt > plan.minHeight + kFitSlackPt;
        if (!row.cantSplit && row.heightRule != RowLayout::HeightRule::Exact && contentsDecide &&
            (!pageHasContent_ || FitsALineOfRow(plan, top))) {
          SplitRow(row, plan, repeated, top);
          topBorder = false;
          continue;
        }
        if (pageHasContent_) {
          NewPage(row.start);
          y_ = repeated + (repeated > 0 ? t_.rowBorderPt : 0);
          topBorder = repeated == 0;
        }
      }
      Mark(row.start, page_);
      y_ += (topBorder ? t_.rowBorderPt : 0) + plan.height;
      topBorder = false;
      pageHasContent_ = true;
    }
  }

  // Whether the first line of the row's fullest cell fits above the foot of
  // the page (with the row's borders), so that the row can start there and run over.
  bool FitsALineOfRow(const RowPlan& plan, double top) const {
    const auto fullest =
        std::max_element(plan.cellLines.begin(), plan.cellLines.end(),
                         [](const auto& a, const auto& b) { return a.size() < b.size(); });
    if (fullest == plan.cellLines.end() || fullest->empty()) return false;
    const FlowLine& first = fullest->front();
    return y_ + top + t_.cellVerticalPaddingPt + first.spaceBefore + first.height +
               t_.rowBorderPt <=
           contentHeight_ + kFitSlackPt;
  }

  // A row that runs over the foot of the page: each cell's lines go on from
  // where they stopped at the top of the next page. Every piece of the row
  // ends with the bottom border, and each next page starts with the top one.
  void SplitRow(const RowLayout& row, const RowPlan& plan, double repeated, double top) {
    const int startPage = page_;
    const double border = t_.rowBorderPt;
    const double fullPage = contentHeight_ - repeated - 2 * border;
    int lastChunk = 0;
    double lastUsed = 0;
    auto account = [&](int chunk, double used) {
      if (chunk > lastChunk || (chunk == lastChunk && used > lastUsed)) {
        lastChunk = chunk;
        lastUsed = used;
      }
    };
    const double firstRoom = contentHeight_ - y_ - top - border;
    for (int c = 0; c < row.cells.size(); ++c) {
      const auto& lines = plan.cellLines[c];
      int chunk = 0;
      double avail = firstRoom;
      double used = t_.cellVerticalPaddingPt;
      bool chunkHasContent = pageHasContent_;
      for (const FlowLine& line : lines) {
        const double h = line.spaceBefore + line.height + line.spaceAfter;
        if (chunkHasContent && used + h > avail + kFitSlackPt) {
          ++chunk;
          avail = fullPage;
          used = 0;
        }
        chunkHasContent = true;
        Mark(line.position, startPage + chunk);
        used += h;
      }
      account(chunk, used);
    }
    // An at-least height beyond the contents goes on as well.
    double rest = plan.minHeight - border - firstRoom;
    int chunk = 0;
    double used = std::min(plan.minHeight - border, firstRoom);
    while (rest > kFitSlackPt) {
      ++chunk;
      used = std::min(rest, fullPage);
      rest -= fullPage;
    }
    account(chunk, used);
    for (int k = 0; k < lastChunk; ++k) {
      ++page_;
      pageCount = std::max(pageCount, page_);
    }
    Mark(row.end - 1, page_);
    y_ = (lastChunk > 0 ? repeated + border : y_ + top) + lastUsed + border;
    pageHasContent_ = true;
  }

  const PageFlowTuning& t_;
  const DocumentLayout& layout_;
  double contentHeight_ = 0;
  double contentWidth_ = 0;
  double linePitch_ = 0;
  int page_ = 1;
  double y_ = 0;
  bool pageHasContent_ = false;
  std::vector<FlowLine> lines_;
};

}  // namespace

FlowPageEstimator::FlowPageEstimator(const PageFlowTuning& tuning) : tuning_(tuning) {}

void FlowPageEstimator::Refresh(const DocumentLayout& layout) {
  const int blockCount = static_cast<int>(layout.blocks.size());
  if (computed_ && revision_ == layout.revision && storyLength_ == layout.storyLength &&
      blockCount_ == blockCount)
    return;
  Paginator paginator(tuning_, layout);
  paginator.Run();
  marks_ = std::move(paginator.marks);
  pageStarts_.assign(paginator.pageCount, std::numeric_limits<int>::max());
  for (const PageMark& mark : marks_)
    pageStarts_[mark.page - 1] = std::min(pageStarts_[mark.page - 1], mark.position);
  // A page without text of its own (the blank page before an odd-page
  // section) starts where the next page does.
  int next = layout.storyLength;
  for (int p = paginator.pageCount - 1; p >= 0; --p) {
    if (pageStarts_[p] == std::numeric_limits<int>::max()) pageStarts_[p] = next;
    next = pageStarts_[p];
  }
  computed_ = true;
  revision_ = layout.revision;
  storyLength_ = layout.storyLength;
  blockCount_ = blockCount;
}

int FlowPageEstimator::PageOf(const DocumentLayout& layout, int position) {
  Refresh(layout);
  const auto it =
      std::upper_bound(marks_.begin(), marks_.end(), position,
                       [](int pos, const PageMark& mark) { return pos < mark.position; });
  return it == marks_.begin() ? 1 : std::prev(it)->page;
}

int FlowPageEstimator::PageCount(const DocumentLayout& layout) {
  Refresh(layout);
  return static_cast<int>(pageStarts_.size());
}

int FlowPageEstimator::PageStart(const DocumentLayout& layout, int page) {
  Refresh(layout);
  return pageStarts_[std::clamp(page, 1, static_cast<int>(pageStarts_.size())) - 1];
}

}  // namespace qelm::word
