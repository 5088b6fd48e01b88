// The page estimator the documents use: it flows the main text over the pages
// of each section as a word processor would, without fonts. Explicit breaks
// (page breaks, page-break-before, section breaks) start pages; text wraps by
// the width of its characters in the available width (the page between the
// margins and indents, or the cell); lines take the height of their paragraph's
// font and line spacing; table rows take their exact or at-least height or the
// height of their cells' contents, and split across pages unless they may not.
//
// The pages are worked out once per document revision and kept; a query is a
// binary search. All the constants of the estimate are in PageFlowTuning.
#pragma once

#include "word/page_estimator.h"

#include <cstdint>
#include <vector>

namespace qelm::word {

// The defaults are the metrics of the fonts the documents are laid out with,
// at 10.5 pt, as LibreOffice lays them out under the project's pinned fonts:
// SimSun for Chinese text (Noto Serif CJK SC stands in for it: full-em
// ideographs) and Times New Roman for Latin text (Liberation Serif stands in
// for it: the same advance widths and line height).
struct PageFlowTuning {
  // Height of a single-spaced line as a multiple of the font size: a line
  // holding a wide character takes the CJK font's height, any other line
  // (Latin text, an empty paragraph) the Latin font's. LibreOffice rounds a
  // font's ascent and descent to twips: at 10.5 pt Noto Serif CJK's lines
  // (ascent 1.151 + descent 0.286) are 302 twips high, Times New Roman's
  // (ascent 0.891 + descent 0.216 + gap 0.042) 241 twips.
  double wideLineHeightFactor = 15.1 / 10.5;
  double narrowLineHeightFactor = 12.05 / 10.5;
  // Advance of a character as a multiple of the font size. With
  // `fontAdvances` each character takes the advance of the font LibreOffice
  // draws it with (glyph_metrics.h: the pinned fonts, measured); else, and for
  // characters not measured, a character of Asian script is `wideCharEm` wide,
  // and Latin capitals, blanks and all others (small letters, digits,
  // punctuation) take the other three.
  double wideCharEm = 1.0;
  bool fontAdvances = true;
  double capitalCharEm = 0.68;
  double blankEm = 0.25;
  double narrowCharEm = 0.5;
  // The space put between a letter or digit of Asian script and one of Latin
  // script side by side (a fifth of an em, as LibreOffice lays it out).
  double wideNarrowGapEm = 0.2;
  // A line holding an inline picture: the picture stands on the baseline, so
  // the line is the picture's height plus the font's descent (and line gap)
  // below it, when that is more than the line's own height.
  double pictureDescentEm = 12.05 / 10.5 - 0.891;
  // Distance between default tab stops.
  double tabStopPt = 21;
  // A table cell's left plus right inner margin, and its top plus bottom one.
  double cellHorizontalPaddingPt = 10.8;
  double cellVerticalPaddingPt = 0;
  // The width of a table's horizontal borders (the templates' single lines of
  // half a point): a row whose height its contents decide adds its bottom
  // border, and the table's top border comes on top of its first row on each
  // page, as LibreOffice lays them out. A row split over pages ends each of
  // its pieces with a border.
  double rowBorderPt = 0.5;
  // Whether lines snap to the section's document grid when it has a line pitch.
  bool snapToLineGrid = true;
  // Orphan and widow control: the fewest lines of a paragraph left at the
  // foot of a page or carried to the next one (1 turns it off). A table row
  // that may split starts at the foot of a page when one line of it fits.
  int orphanWidowLines = 2;
  // Whether a paragraph kept with the next goes to the next page with it.
  bool keepWithNext = true;
  // Whether a paragraph's space before is dropped at the top of a page.
  bool dropSpaceBeforeAtPageTop = true;
};

class FlowPageEstimator : public PageEstimator {
 public:
  explicit FlowPageEstimator(const PageFlowTuning& tuning = PageFlowTuning());

  int PageOf(const DocumentLayout& layout, int position) override;
  int PageCount(const DocumentLayout& layout) override;
  int PageStart(const DocumentLayout& layout, int page) override;

  const PageFlowTuning& Tuning() const { return tuning_; }

  // From `position` on (up to the next mark) the text lies on `page`. Marks
  // are in position order; a table row split over pages can send later
  // positions back to an earlier page (cell by cell).
  struct PageMark {
    int position = 0;
    int page = 1;
  };

 private:
  void Refresh(const DocumentLayout& layout);

  PageFlowTuning tuning_;
  bool computed_ = false;
  std::uint64_t revision_ = 0;
  int storyLength_ = 0;
  int blockCount_ = 0;
  std::vector<PageMark> marks_;
  std::vector<int> pageStarts_;  // the first position of each page
};

}  // namespace qelm::word
