// Where the main text lies on its pages, for painting the document: every
// line of every paragraph and every table cell, positioned on the page the
// page estimator puts it on. The pages come from the estimator itself (a
// line lies on the page PageOf gives for its first character), the lines from
// the same line breaker, so a view painted from this layout shows exactly the
// pagination that page numbers and page limits are judged on. Read-only: it
// changes nothing in the estimate.
//
// Lengths are in points from the top left corner of the page.
#pragma once

#include "word/flow_page_estimator.h"
#include "word/layout_model.h"

#include <QRectF>
#include <QString>
#include <QVector>

namespace qelm::word {

struct LaidOutLine {
  int start = 0;            // position of the line's first character
  int end = 0;              // one past its last character (the mark excluded)
  int paragraphStart = 0;   // the start of its paragraph
  QString text;             // the characters [start, end) as the layout model shows them
  QRectF box;               // the line's band: the width it may fill, its height
  double textHeightPt = 0;  // the part of the band the text stands in, at its top (single spacing)
  double fontSizePt = 0;
  int cell = -1;  // index into the page's cells, -1 for body text
};

// A table cell, or the part of it that lies on one page.
struct LaidOutCell {
  int start = 0;  // the cell's first position
  int end = 0;    // after its cell-end mark
  QRectF box;
  double contentHeight = 0;  // of the lines placed in this box
  bool continued = false;    // the cell began on an earlier page
  bool continues = false;    // it goes on on the next page
};

struct LaidOutPage {
  int section = 0;  // 0-based index into DocumentLayout::sections
  double widthPt = 0;
  double heightPt = 0;
  double marginTopPt = 0;
  double marginBottomPt = 0;
  double marginLeftPt = 0;
  double marginRightPt = 0;
  QVector<LaidOutLine> lines;
  QVector<LaidOutCell> cells;
};

class PageLayout {
 public:
  QVector<LaidOutPage> pages;

  // The 1-based page whose lines or cells hold `position` (the last page
  // for the end of the story), as the estimator's PageOf answers it.
  int PageOf(int position) const;

  // Appends that [start, end) lies on `page` (1-based); for PageOf.
  void Record(int start, int end, int page);

 private:
  struct Span {
    int start;
    int end;
    int page;
  };
  QVector<Span> spans_;
};

// Lays the main text out on the estimator's pages, with the line breaks of
// the estimator's own tuning when it is a FlowPageEstimator.
PageLayout LayOutPages(const DocumentLayout& layout, PageEstimator& estimator);

}  // namespace qelm::word
