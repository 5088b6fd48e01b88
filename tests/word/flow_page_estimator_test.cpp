// The flow estimator on hand-made layouts with round numbers: a page of
// 100 pt by 100 pt of text, 10 pt characters in 10 pt lines, so a page holds
// ten lines of ten CJK (or twenty Latin) characters.
#include "word/flow_page_estimator.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace qelm::word {
namespace {

PageFlowTuning RoundTuning() {
  PageFlowTuning t;
  t.wideLineHeightFactor = 1.0;
  t.narrowLineHeightFactor = 1.0;
  t.rowBorderPt = 0;
  t.wideCharEm = 1.0;
  t.fontAdvances = false;
  t.narrowCharEm = 0.5;
  t.cellHorizontalPaddingPt = 0;
  t.cellVerticalPaddingPt = 0;
  return t;
}

SectionLayout SmallPage(SectionLayout::Start start = SectionLayout::Start::NextPage) {
  SectionLayout s;
  s.start = start;
  s.pageWidthPt = 140;
  s.pageHeightPt = 140;
  s.marginTopPt = s.marginBottomPt = s.marginLeftPt = s.marginRightPt = 20;
  return s;
}

// Appends blocks with consecutive positions, as the back end counts them.
class LayoutMaker {
 public:
  LayoutMaker() { layout_.sections.push_back(SmallPage()); }

  ParagraphLayout& Paragraph(const QString& text) {
    ParagraphLayout p = MakeParagraph(text);
    layout_.blocks.push_back(p);
    return std::get<ParagraphLayout>(layout_.blocks.back());
  }

  // A table of `rows` rows of cells of the given widths; `cellText` gives the text of a cell.
  TableLayout& Table(int rows, const QVector<double>& widths, RowLayout::HeightRule rule,
                     double height, const std::function<QString(int, int)>& cellText = {}) {
    TableLayout t;
    t.start = position_;
    for (int r = 1; r <= rows; ++r) {
      RowLayout row;
      row.start = position_;
      row.heightRule = rule;
      row.heightPt = height;
      for (int c = 1; c <= widths.size(); ++c) {
        CellLayout cell;
        cell.widthPt = widths[c - 1];
        cell.paragraphs.push_back(MakeParagraph(cellText ? cellText(r, c) : QString()));
        row.cells.push_back(cell);
      }
      row.end = ++position_;  // the end-of-row mark
      t.rows.push_back(row);
    }
    t.end = position_;
    layout_.blocks.push_back(t);
    return std::get<TableLayout>(layout_.blocks.back());
  }

  // Ends the current section with its last paragraph.
  void SectionBreak(SectionLayout next) {
    std::get<ParagraphLayout>(layout_.blocks.back()).endsSection = true;
    layout_.sections.back().endBlock = static_cast<int>(layout_.blocks.size());
    next.firstBlock = static_cast<int>(layout_.blocks.size());
    layout_.sections.push_back(next);
  }

  const DocumentLayout& Done() {
    layout_.sections.back().endBlock = static_cast<int>(layout_.blocks.size());
    layout_.storyLength = position_;
    ++layout_.revision;
    return layout_;
  }

  DocumentLayout& Layout() { return layout_; }

 private:
  ParagraphLayout MakeParagraph(const QString& text) {
    ParagraphLayout p;
    p.start = position_;
    p.text = text;
    p.fontSizePt = 10;
    position_ += static_cast<int>(text.size()) + 1;
    p.end = position_;
    return p;
  }

  DocumentLayout layout_;
  int position_ = 0;
};

QString Chars(int n, QChar c = QChar(0x5B57)) { return QString(n, c); }

TEST(FlowPageEstimator, ExplicitBreaksStartPages) {
  LayoutMaker m;
  m.Paragraph("one");                               // 0..3
  m.Paragraph("\f");                                // break at 4, mark at 5 on page 2
  const int afterBreak = m.Paragraph("two").start;  // 6..
  m.Paragraph("three").pageBreakBefore = true;      // page 3
  const int inline_ = m.Paragraph("x\fy").start;    // "y" on page 4
  const DocumentLayout& layout = m.Done();
  FlowPageEstimator e(RoundTuning());
  EXPECT_EQ(e.PageCount(layout), 4);
  EXPECT_EQ(e.PageOf(layout, 0), 1);
  EXPECT_EQ(e.PageOf(layout, 4), 1);
  EXPECT_EQ(e.PageOf(layout, 5), 2);
  EXPECT_EQ(e.PageStart(layout, 2), 5);
  EXPECT_EQ(e.PageOf(layout, afterBreak), 2);
  EXPECT_EQ(e.PageOf(layout, inline_), 3);
  EXPECT_EQ(e.PageOf(layout, inline_ + 1), 3);
  EXPECT_EQ(e.PageOf(layout, inline_ + 2), 4);
  EXPECT_EQ(e.PageStart(layout, 4), inline_ + 2);
  EXPECT_EQ(e.PageOf(layout, layout.storyLength), 4);
}

TEST(FlowPageEstimator, BreakBeforeTheFirstThingOnAPageAddsNoBlankPage) {
  LayoutMaker m;
  m.Paragraph("a").pageBreakBefore = true;
  m.Paragraph("\f");
  m.Paragraph("b").pageBreakBefore = true;  // the page holds the break's paragraph mark already
  const DocumentLayout& layout = m.Done();
  FlowPageEstimator e(RoundTuning());
  EXPECT_EQ(e.PageCount(layout), 3);
  EXPECT_EQ(e.PageOf(layout, 0), 1);
}

TEST(FlowPageEstimator, SectionBreaksByTheirKind) {
  struct Case {
    SectionLayout::Start start;
    int pageOfSecond;
    int pages;
  };
  const Case cases[] = {
      {SectionLayout::Start::NextPage, 2, 2},
      {SectionLayout::Start::Continuous, 1, 1},
      {SectionLayout::Start::EvenPage, 2, 2},
      {SectionLayout::Start::OddPage, 3, 3},  // a blank page 2 in between
  };
  for (const Case& c : cases) {
    LayoutMaker m;
    m.Paragraph("first");
    m.SectionBreak(SmallPage(c.start));
    const int second = m.Paragraph("second").start;
    const DocumentLayout& layout = m.Done();
    FlowPageEstimator e(RoundTuning());
    EXPECT_EQ(e.PageOf(layout, second), c.pageOfSecond) << static_cast<int>(c.start);
    EXPECT_EQ(e.PageCount(layout), c.pages) << static_cast<int>(c.start);
    EXPECT_EQ(e.PageStart(layout, c.pages), c.pages == 1 ? 0 : second) << static_cast<int>(c.start);
  }
}

TEST(FlowPageEstimator, PageBreakAtTheFootOfAFullPageTakesALineOfTheNextPage) {
  LayoutMaker m;
  for (int i = 0; i < 10; ++i) m.Paragraph("x");
  const int pageBreak = m.Paragraph("\f").start;
  const int after = m.Paragraph("after").start;
  const DocumentLayout& layout = m.Done();
  FlowPageEstimator e(RoundTuning());
  EXPECT_EQ(e.PageOf(layout, pageBreak), 2);
  EXPECT_EQ(e.PageOf(layout, after), 3);
  EXPECT_EQ(e.PageCount(layout), 3);
}

// The empty paragraph that carries a section break stays on a full page
// without taking a line of the next one; any other paragraph there, and the
// break paragraph of a section that opens with a table, go on to the next page.
TEST(FlowPageEstimator, EmptyParagraphCarryingASectionBreakTakesNoRoom) {
  struct Case {
    const char* name;
    bool opensWithTable;
    int fullLines;     // one-line paragraphs (or exact rows) before
    QStringList tail;  // paragraphs after them; the last carries the break
    int pageOfNextSection;
  };
  const Case cases[] = {
      {"full page, break paragraph", false, 10, {""}, 2},
      {"last line a bookmark paragraph", false, 9, {"", ""}, 2},
      {"bookmark paragraph past the foot", false, 10, {"", ""}, 3},
      {"break paragraph with text", false, 10, {"x"}, 3},
      {"section opening with a table", true, 10, {""}, 3},
  };
  for (const Case& c : cases) {
    LayoutMaker m;
    if (c.opensWithTable)
      m.Table(c.fullLines, {100}, RowLayout::HeightRule::Exact, 10);
    else
      for (int i = 0; i < c.fullLines; ++i) m.Paragraph("x");
    for (const QString& text : c.tail) m.Paragraph(text);
    m.SectionBreak(SmallPage());
    const int next = m.Paragraph("next").start;
    const DocumentLayout& layout = m.Done();
    FlowPageEstimator e(RoundTuning());
    EXPECT_EQ(e.PageOf(layout, next), c.pageOfNextSection) << c.name;
    EXPECT_EQ(e.PageCount(layout), c.pageOfNextSection) << c.name;
  }
}

TEST(FlowPageEstimator, OrphanAndWidowControl) {
  struct Case {
    int linesAbove;  // one-line paragraphs before
    int lines;       // lines of the paragraph that meets the foot of the page
    int keep;        // orphanWidowLines
    int firstLineOnPage2;
  };
  const Case cases[] = {
      {9, 3, 2, 0},                // one line would be left alone: all go
      {9, 3, 1, 1}, {8, 3, 2, 0},  // one line would go alone, leaving one: all go
      {8, 3, 1, 2}, {7, 4, 2, 2},  // a line goes along with the widow
      {6, 4, 2, 4},                // it fits: the next paragraph starts page 2
  };
  for (const Case& c : cases) {
    LayoutMaker m;
    for (int i = 0; i < c.linesAbove; ++i) m.Paragraph("x");
    const int start = m.Paragraph(Chars(10 * c.lines)).start;
    const int after = m.Paragraph("after").start;
    const DocumentLayout& layout = m.Done();
    PageFlowTuning tuning = RoundTuning();
    tuning.orphanWidowLines = c.keep;
    FlowPageEstimator e(tuning);
    const int expected = c.firstLineOnPage2 == c.lines ? after : start + 10 * c.firstLineOnPage2;
    EXPECT_EQ(e.PageStart(layout, 2), expected) << c.linesAbove << "+" << c.lines;
  }
}

TEST(FlowPageEstimator, HeadingKeptWithWhatFollows) {
  for (bool table : {false, true}) {
    for (bool keep : {false, true}) {
      LayoutMaker m;
      for (int i = 0; i < 9; ++i) m.Paragraph("x");
      ParagraphLayout& heading = m.Paragraph("heading");
      heading.keepWithNext = keep;
      const int headingStart = heading.start;
      if (table)
        m.Table(2, {100}, RowLayout::HeightRule::Exact, 10);
      else
        m.Paragraph(Chars(30));
      const DocumentLayout& layout = m.Done();
      FlowPageEstimator e(RoundTuning());
      EXPECT_EQ(e.PageOf(layout, headingStart), keep ? 2 : 1) << table << keep;
    }
  }
}

TEST(FlowPageEstimator, LongParagraphFlowsOverPages) {
  LayoutMaker m;
  const int start = m.Paragraph(Chars(250)).start;  // 25 lines of 10
  m.Paragraph("end");
  const DocumentLayout& layout = m.Done();
  FlowPageEstimator e(RoundTuning());
  EXPECT_EQ(e.PageCount(layout), 3);
  EXPECT_EQ(e.PageOf(layout, start + 99), 1);
  EXPECT_EQ(e.PageOf(layout, start + 100), 2);
  EXPECT_EQ(e.PageStart(layout, 2), start + 100);
  EXPECT_EQ(e.PageStart(layout, 3), start + 200);
  EXPECT_EQ(e.PageOf(layout, start + 250), 3);  // its mark
}

TEST(FlowPageEstimator, CharacterWidthsDecideTheWrapping) {
  struct Case {
    QString text;
    int lines;
    ScaledSpan scaled = {};  // characters drawn smaller
  };
  const Case cases[] = {
      {Chars(90), 9},
      {Chars(91), 10},
      // 15 superscript characters of 5.8 pt and one more on the first line,
      // 79 on eight more lines; at their full size 95 take ten lines.
      {Chars(95), 9, {0, 15, ScriptSizePt(10)}},
      {Chars(95), 10},
      {QString(180, QChar('a')), 9},  // Latin half as wide
      {QString(181, QChar('a')), 10},
      {QString::fromUcs4(U"\U00020000").repeated(90), 9},  // wide beyond the BMP, never split
      {QString::fromUcs4(U"\U00020000").repeated(91), 10},
      {QString(36, QChar('\t')), 9},  // four tab stops of 21 pt a line
      {QString(37, QChar('\t')), 10},
  };
  for (const Case& c : cases) {
    LayoutMaker m;
    m.Paragraph(c.text).scaled = {c.scaled};
    const int next = m.Paragraph("next").start;
    // Ten lines fill the page: the next paragraph goes to page 2 exactly when
    // the text takes ten lines.
    const DocumentLayout& layout = m.Done();
    FlowPageEstimator e(RoundTuning());
    EXPECT_EQ(e.PageOf(layout, next), c.lines >= 10 ? 2 : 1) << c.text.size();
    EXPECT_EQ(e.PageCount(layout), c.lines >= 10 ? 2 : 1) << c.text.size();
  }
}

// The empty rest of a paragraph after its page break takes no line of the
// new page: ten one-line paragraphs still fill that page.
TEST(FlowPageEstimator, EmptyRestAfterAPageBreakTakesNoRoom) {
  for (int lines : {10, 11}) {
    LayoutMaker m;
    m.Paragraph("x\f");
    int last = 0;
    for (int i = 0; i < lines; ++i) last = m.Paragraph("x").start;
    const DocumentLayout& layout = m.Done();
    FlowPageEstimator e(RoundTuning());
    EXPECT_EQ(e.PageOf(layout, last), lines == 10 ? 2 : 3) << lines;
  }
}

// A line neither starts with closing punctuation nor ends with opening
// punctuation: the character next to it goes along to the next line, unless
// the punctuation may hang over the margin ("，" after an ideograph); a
// number keeps its unit.
TEST(FlowPageEstimator, PunctuationKeepsToItsNeighbour) {
  struct Case {
    QString text;
    int page2Start;  // the index of the first character on page 2
  };
  const Case cases[] = {
      {Chars(100) + QStringLiteral("x"), 100},
      {Chars(100) + QStringLiteral("\uFF09x"), 99},   // "）" takes the 100th character along
      {Chars(100) + QStringLiteral("\uFF0Cx"), 101},  // "，" hangs
      {Chars(99) + QStringLiteral("\uFF08") + Chars(2), 99},  // "（" goes on with what it opens
      {Chars(99) + QStringLiteral("1\u2103"), 99},            // "1℃" is not split
  };
  for (const Case& c : cases) {
    PageFlowTuning tuning = RoundTuning();
    tuning.orphanWidowLines = 1;
    LayoutMaker m;
    const int start = m.Paragraph(c.text).start;
    const DocumentLayout& layout = m.Done();
    FlowPageEstimator e(tuning);
    EXPECT_EQ(e.PageStart(layout, 2), start + c.page2Start) << c.text.size();
  }
}

// Latin text by Times New Roman's advance widths: "a" is 909/2048 em, so 22
// of them fill a 100 pt line of 10 pt text.
TEST(FlowPageEstimator, AsciiTakesTimesNewRomansWidths) {
  for (int count : {220, 221}) {
    PageFlowTuning tuning = RoundTuning();
    tuning.fontAdvances = true;
    tuning.orphanWidowLines = 1;
    LayoutMaker m;
    const int start = m.Paragraph(QString(count, QChar('a'))).start;
    const DocumentLayout& layout = m.Done();
    FlowPageEstimator e(tuning);
    // Ten lines fill the page: the last "a" is on page 2 exactly when there are eleven.
    EXPECT_EQ(e.PageOf(layout, start + count - 1), count == 220 ? 1 : 2) << count;
  }
}

TEST(FlowPageEstimator, WordsWrapWhole) {
  LayoutMaker m;
  // 15 + blank + 15 Latin characters: the second word starts the second line.
  const QString words = QString("aaaaaaaaaaaaaaa bbbbbbbbbbbbbbb ").repeated(10);
  const int start = m.Paragraph(words).start;
  const DocumentLayout& layout = m.Done();
  FlowPageEstimator e(RoundTuning());
  // 20 lines: line 11 (page 2) starts with the sixth "a" word at 5 * 32.
  EXPECT_EQ(e.PageStart(layout, 2), start + 5 * 32);
}

TEST(FlowPageEstimator, LinesWithWideCharactersTakeTheirFontsHeight) {
  PageFlowTuning tuning = RoundTuning();
  tuning.wideLineHeightFactor = 1.5;  // 15 pt lines with CJK, 10 pt without
  struct Case {
    QString text;
    int perPage;
  };
  for (const Case& c :
       {Case{"x", 10}, Case{"", 10}, Case{Chars(1), 6}, Case{QString(19, 'x') + Chars(1), 4}}) {
    // The last case wraps: a Latin line of 10 pt, then a CJK line of 15 pt.
    LayoutMaker m;
    QVector<int> starts;
    for (int i = 0; i < 12; ++i) starts.push_back(m.Paragraph(c.text).start);
    const DocumentLayout& layout = m.Done();
    FlowPageEstimator e(tuning);
    EXPECT_EQ(e.PageOf(layout, starts[c.perPage - 1]), 1) << c.perPage;
    EXPECT_EQ(e.PageOf(layout, starts[c.perPage]), 2) << c.perPage;
  }
}

TEST(FlowPageEstimator, LineSpacingAndParagraphSpacing) {
  struct Case {
    LineSpacing spacing;
    double before;
    double after;
    int linesPerPage;  // of one-line paragraphs
  };
  const Case cases[] = {
      {{LineSpacing::Rule::Auto, 1.0}, 0, 0, 10},
      {{LineSpacing::Rule::Auto, 2.0}, 0, 0, 5},
      {{LineSpacing::Rule::Exact, 25}, 0, 0, 4},
      {{LineSpacing::Rule::AtLeast, 5}, 0, 0, 10},  // never below the font's line
      {{LineSpacing::Rule::AtLeast, 20}, 0, 0, 5},
      {{LineSpacing::Rule::Auto, 1.0}, 0, 10, 5},
      {{LineSpacing::Rule::Auto, 1.0}, 10, 0, 5},  // 10 + 10 each, the first one's dropped: still 5
  };
  for (const Case& c : cases) {
    LayoutMaker m;
    QVector<int> starts;
    for (int i = 0; i < 12; ++i) {
      ParagraphLayout& p = m.Paragraph("x");
      p.lineSpacing = c.spacing;
      p.spaceBeforePt = c.before;
      p.spaceAfterPt = c.after;
      starts.push_back(p.start);
    }
    const DocumentLayout& layout = m.Done();
    FlowPageEstimator e(RoundTuning());
    EXPECT_EQ(e.PageOf(layout, starts[c.linesPerPage - 1]), 1) << c.linesPerPage;
    EXPECT_EQ(e.PageOf(layout, starts[c.linesPerPage]), 2) << c.linesPerPage;
  }
}

TEST(FlowPageEstimator, LinesSnapToTheDocumentGrid) {
  LayoutMaker m;
  m.Layout().sections[0].linePitchPt = 12.5;  // a 10 pt line takes one pitch
  QVector<int> starts;
  for (int i = 0; i < 10; ++i) starts.push_back(m.Paragraph("x").start);
  const DocumentLayout& layout = m.Done();
  FlowPageEstimator e(RoundTuning());
  EXPECT_EQ(e.PageOf(layout, starts[7]), 1);
  EXPECT_EQ(e.PageOf(layout, starts[8]), 2);

  PageFlowTuning noGrid = RoundTuning();
  noGrid.snapToLineGrid = false;
  FlowPageEstimator loose(noGrid);
  EXPECT_EQ(loose.PageCount(layout), 1);
}

TEST(FlowPageEstimator, ExactRowsFillAPage) {
  for (int rows : {10, 11}) {
    LayoutMaker m;
    const TableLayout& t = m.Table(rows, {50, 50}, RowLayout::HeightRule::Exact, 10, [](int, int) {
      return Chars(30);
    });  // contents are cut, not grown
    const int lastRowStart = t.rows.back().start;
    const int after = m.Paragraph("").start;
    const DocumentLayout& layout = m.Done();
    FlowPageEstimator e(RoundTuning());
    EXPECT_EQ(e.PageOf(layout, lastRowStart), rows == 10 ? 1 : 2);
    EXPECT_EQ(e.PageOf(layout, after), 2);
    EXPECT_EQ(e.PageCount(layout), 2);
  }
}

TEST(FlowPageEstimator, AtLeastRowsGrowWithTheirCells) {
  LayoutMaker m;
  // Rows of at least 10 pt; the cells are 50 pt wide (5 CJK characters), so
  // row 2 with 23 characters needs 5 lines.
  const TableLayout& t = m.Table(7, {50, 50}, RowLayout::HeightRule::AtLeast, 10, [](int r, int c) {
    return r == 2 && c == 2 ? Chars(23) : QString("x");
  });
  const int row7 = t.rows[6].start;
  const int row6 = t.rows[5].start;
  const DocumentLayout& layout = m.Done();
  FlowPageEstimator e(RoundTuning());
  EXPECT_EQ(e.PageOf(layout, row6), 1);  // 10 + 50 + 4 * 10 = 100
  EXPECT_EQ(e.PageOf(layout, row7), 2);
}

// In a table cell punctuation does not hang over the margin: "，" after a
// full line of five characters takes the fifth to a second line. In body
// text it hangs.
TEST(FlowPageEstimator, PunctuationHangsInBodyTextOnly) {
  LayoutMaker m;
  const TableLayout& t = m.Table(5, {50}, RowLayout::HeightRule::Auto, 0,
                                 [](int, int) { return Chars(5) + QStringLiteral("\uFF0C"); });
  const int row5 = t.rows[4].start;
  const int first = m.Paragraph(Chars(10) + QStringLiteral("\uFF0C")).start;
  for (int i = 0; i < 8; ++i) m.Paragraph(Chars(10) + QStringLiteral("\uFF0C"));
  const int after = m.Paragraph("after").start;
  const DocumentLayout& layout = m.Done();
  FlowPageEstimator e(RoundTuning());
  EXPECT_EQ(e.PageOf(layout, row5), 1);  // five rows of two lines fill the page
  EXPECT_EQ(e.PageOf(layout, first), 2);
  EXPECT_EQ(e.PageOf(layout, after), 2);  // nine lines (the marks hang) and "after"
  EXPECT_EQ(e.PageCount(layout), 2);
}

TEST(FlowPageEstimator, RowThatMaySplitRunsOverThePageCellByCell) {
  LayoutMaker m;
  m.Paragraph("above");  // one line: 90 pt left
  const TableLayout& t = m.Table(1, {50, 50}, RowLayout::HeightRule::Auto, 0, [](int, int c) {
    return c == 1 ? Chars(5 * 12) : Chars(5 * 3);  // 12 lines and 3 lines
  });
  const RowLayout row = t.rows[0];
  const int cell1 = row.cells[0].paragraphs[0].start;
  const int cell2 = row.cells[1].paragraphs[0].start;
  const int after = m.Paragraph("after").start;
  const DocumentLayout& layout = m.Done();
  FlowPageEstimator e(RoundTuning());
  EXPECT_EQ(e.PageOf(layout, cell1 + 44), 1);  // line 9 of the first cell
  EXPECT_EQ(e.PageOf(layout, cell1 + 45), 2);
  EXPECT_EQ(e.PageOf(layout, cell2), 1);  // the second cell fits on page 1
  EXPECT_EQ(e.PageOf(layout, row.end - 1), 2);
  EXPECT_EQ(e.PageStart(layout, 2), cell1 + 45);
  EXPECT_EQ(e.PageOf(layout, after), 2);

  m.Layout().blocks[1] = [&] {
    TableLayout fixed = std::get<TableLayout>(layout.blocks[1]);
    fixed.rows[0].cantSplit = true;
    return fixed;
  }();
  ++m.Layout().revision;
  EXPECT_EQ(e.PageOf(layout, cell1), 2);  // moves whole to the next page
  EXPECT_EQ(e.PageOf(layout, cell2), 2);
}

TEST(FlowPageEstimator, RowAsHighAsItsLeastHeightMovesWhole) {
  // 8 lines leave 20 pt; a row of at least 30 pt: one line of contents moves
  // it to page 2, four lines (40 pt) make it split after two of them.
  for (int lines : {1, 4}) {
    LayoutMaker m;
    for (int i = 0; i < 8; ++i) m.Paragraph("x");
    const TableLayout& t = m.Table(1, {100}, RowLayout::HeightRule::AtLeast, 30,
                                   [&](int, int) { return Chars(10 * lines); });
    const int cell = t.rows[0].cells[0].paragraphs[0].start;
    const DocumentLayout& layout = m.Done();
    FlowPageEstimator e(RoundTuning());
    EXPECT_EQ(e.PageOf(layout, cell), lines == 1 ? 2 : 1) << lines;
    EXPECT_EQ(e.PageStart(layout, 2), lines == 1 ? cell : cell + 20) << lines;
  }
}

TEST(FlowPageEstimator, HeaderRowsRepeatOnEveryPageOfTheTable) {
  LayoutMaker m;
  TableLayout& t = m.Table(25, {100}, RowLayout::HeightRule::Exact, 10);
  t.rows[0].repeatsAsHeader = true;
  t.rows[1].repeatsAsHeader = true;
  const TableLayout table = t;
  const DocumentLayout& layout = m.Done();
  FlowPageEstimator e(RoundTuning());
  // Page 1: rows 1-10; page 2: header + rows 11-18; page 3: header + rows 19-25.
  EXPECT_EQ(e.PageOf(layout, table.rows[10].start), 2);
  EXPECT_EQ(e.PageOf(layout, table.rows[17].start), 2);
  EXPECT_EQ(e.PageOf(layout, table.rows[18].start), 3);
  EXPECT_EQ(e.PageCount(layout), 3);
}

TEST(FlowPageEstimator, VerticallyMergedCellSpreadsOverItsRows) {
  LayoutMaker m;
  // Column 1 merged over rows 1-3 holding 8 lines; rows are at least 10 pt.
  TableLayout& t = m.Table(4, {50, 50}, RowLayout::HeightRule::AtLeast, 10,
                           [](int r, int c) { return r == 1 && c == 1 ? Chars(40) : QString(); });
  t.rows[1].cells[0].continuesVerticalMerge = true;
  t.rows[2].cells[0].continuesVerticalMerge = true;
  const int row4 = t.rows[3].start;
  const int after = m.Paragraph("").start;
  const DocumentLayout& layout = m.Done();
  FlowPageEstimator e(RoundTuning());
  // Rows 1-3 take 80 pt together, row 4 10 pt, the paragraph 10 pt: one page.
  EXPECT_EQ(e.PageOf(layout, row4), 1);
  EXPECT_EQ(e.PageOf(layout, after), 1);
  std::get<TableLayout>(m.Layout().blocks[0]).rows[0].heightPt = 15;  // still below the 80 needed
  ++m.Layout().revision;
  EXPECT_EQ(e.PageOf(layout, after), 1);
}

TEST(FlowPageEstimator, RecomputesOnlyForANewRevision) {
  LayoutMaker m;
  ParagraphLayout& p = m.Paragraph("a");
  const DocumentLayout& layout = m.Done();
  FlowPageEstimator e(RoundTuning());
  EXPECT_EQ(e.PageCount(layout), 1);
  p.pageBreakBefore = true;
  m.Paragraph("b").pageBreakBefore = true;
  m.Done();  // a new revision
  EXPECT_EQ(e.PageCount(layout), 2);
}

}  // namespace
}  // namespace qelm::word
