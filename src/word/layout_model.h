// What the page estimator sees of a document: the main text as a list of
// paragraphs and tables with their character positions and the properties that
// decide how much of a page they fill, and the sections with their page setup.
// Lengths are in points; styles and document defaults are already resolved.
#pragma once

#include <QString>
#include <QVector>

#include <cmath>
#include <cstdint>
#include <variant>

namespace qelm::word {

struct LineSpacing {
  enum class Rule { Auto, AtLeast, Exact };
  Rule rule = Rule::Auto;
  // Auto: a multiple of single spacing (1.0 = single); AtLeast/Exact: points.
  double value = 1.0;
};

// An inline picture: one character of its paragraph's text, as wide and as
// high as the picture.
struct InlinePicture {
  int offset = 0;  // into ParagraphLayout::text
  double widthPt = 0;
  double heightPt = 0;
};

// Characters drawn smaller than the text around them: superscript and
// subscript runs.
struct ScaledSpan {
  int offset = 0;  // into ParagraphLayout::text
  int length = 0;
  double sizePt = 0;  // the size they are drawn at
};

// The size superscript and subscript text of `sizePt` is drawn at: 58% of
// it, cut to whole twips, as LibreOffice draws a run with w:vertAlign.
inline double ScriptSizePt(double sizePt) {
  const int twips = static_cast<int>(std::lround(sizePt * 20));
  const int scriptTwips = twips * 58 / 100;
  return scriptTwips / 20.0;
}

struct ParagraphLayout {
  int start = 0;  // position of the first character
  int end = 0;    // position after the paragraph mark (or cell-end mark)
  // The visible characters without the mark: "\f" a page break, "\v" a line
  // break, "\t" a tab; a form field or picture counts as one character.
  QString text;
  QVector<InlinePicture> pictures;  // in offset order
  QVector<ScaledSpan> scaled;       // in offset order
  double fontSizePt = 10.5;         // the largest font size of the paragraph's runs
  LineSpacing lineSpacing;
  double spaceBeforePt = 0;
  double spaceAfterPt = 0;
  double indentLeftPt = 0;
  double indentRightPt = 0;
  double firstLineIndentPt = 0;  // negative for a hanging indent
  bool pageBreakBefore = false;
  bool keepWithNext = false;
  // True for the last paragraph of a section: a section break follows it.
  bool endsSection = false;
};

struct CellLayout {
  double widthPt = 0;
  int gridSpan = 1;
  bool continuesVerticalMerge = false;  // a cell merged into the one above
  QVector<ParagraphLayout> paragraphs;
};

struct RowLayout {
  enum class HeightRule { Auto, AtLeast, Exact };
  int start = 0;
  int end = 0;  // after the end-of-row mark
  HeightRule heightRule = HeightRule::Auto;
  double heightPt = 0;
  bool cantSplit = false;
  bool repeatsAsHeader = false;
  QVector<CellLayout> cells;
};

struct TableLayout {
  int start = 0;
  int end = 0;
  QVector<RowLayout> rows;
};

using BlockLayout = std::variant<ParagraphLayout, TableLayout>;

struct SectionLayout {
  enum class Start { NextPage, Continuous, EvenPage, OddPage };
  Start start = Start::NextPage;  // how the section begins (ignored for the first)
  double pageWidthPt = 595.3;
  double pageHeightPt = 841.9;
  double marginTopPt = 72;
  double marginBottomPt = 72;
  double marginLeftPt = 90;
  double marginRightPt = 90;
  double linePitchPt = 0;  // document grid line pitch, 0 without a line grid
  int firstBlock = 0;      // index into DocumentLayout::blocks
  int endBlock = 0;        // one past the section's last block
};

struct DocumentLayout {
  // Changes whenever the document changes: estimators may cache by it.
  std::uint64_t revision = 0;
  int storyLength = 0;  // the End of the whole main text
  QVector<BlockLayout> blocks;
  QVector<SectionLayout> sections;
};

}  // namespace qelm::word
