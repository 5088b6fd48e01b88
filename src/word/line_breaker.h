// Lines of a paragraph for the page estimator: where each line starts and how
// high it is, from the widths of the characters in the available width.
#pragma once

#include "word/flow_page_estimator.h"
#include "word/glyph_metrics.h"
#include "word/layout_model.h"

#include <vector>

namespace qelm::word {

// Lengths within this much are taken as equal (the model's points come from twips).
inline constexpr double kFitSlackPt = 0.01;

// One line of a paragraph: the position of its first character, its height,
// and the paragraph spacing it carries.
struct FlowLine {
  int position = 0;
  double height = 0;
  double spaceBefore = 0;  // on the paragraph's first line
  double spaceAfter = 0;   // on its last line
  bool pageBreakBefore = false;
};

class LineBreaker {
 public:
  // `linePitch`: the section's document grid (0 without one).
  LineBreaker(const PageFlowTuning& tuning, double linePitch) : t_(tuning), linePitch_(linePitch) {}

  // Appends the lines of `p` in `width` to `out`. With `honourPageBreaks`
  // (body text) the line after a page break starts a new page, as does the
  // first line of a paragraph with page-break-before; in table cells page
  // breaks are not honoured, as in Word. A page break stays on the line it
  // ends.
  void Break(const ParagraphLayout& p, double width, bool honourPageBreaks,
             std::vector<FlowLine>& out) const;

 private:
  struct Heights {
    double narrow;
    double wide;
  };

  // The height of a line of `p`, with or without a wide character on it.
  double LineHeight(const ParagraphLayout& p, bool wide) const;
  double Snap(double height) const;
  // The advance of the character at `i` when the line so far is `x` wide.
  double Advance(const ParagraphLayout& p, int i, double x) const;
  // The picture standing at `i`, or null.
  static const InlinePicture* PictureAt(const ParagraphLayout& p, int i);
  bool BreakAllowedBefore(const QString& text, int i) const;
  // Whether the character at `i`, running over the margin, may hang there.
  bool Hangs(int i) const;
  // Lines of the characters [from, to) of `p`.
  void Wrap(const ParagraphLayout& p, int from, int to, double baseWidth, bool firstOfParagraph,
            const Heights& heights, std::vector<FlowLine>& out) const;

  const PageFlowTuning& t_;
  double linePitch_;
  mutable GlyphRun run_;
  mutable std::vector<double> sizes_;  // the size each character of the paragraph is drawn at
  mutable bool hanging_ = false;       // whether punctuation may hang in this paragraph
};

}  // namespace qelm::word
