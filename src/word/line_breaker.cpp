#include "word/line_breaker.h"

#include <algorithm>
#include <cmath>

namespace qelm::word {

void LineBreaker::Break(const ParagraphLayout& p, double width, bool honourPageBreaks,
                        std::vector<FlowLine>& out) const {
  const Heights heights{LineHeight(p, false), LineHeight(p, true)};
  const int firstLine = static_cast<int>(out.size());
  const QString& text = p.text;
  hanging_ = honourPageBreaks;
  run_.Classify(text, GlyphRun::Widths{t_.fontAdvances, t_.wideCharEm, t_.blankEm, t_.capitalCharEm,
                                       t_.narrowCharEm});
  sizes_.assign(text.size(), p.fontSizePt);
  for (const ScaledSpan& span : p.scaled)
    for (int i = span.offset; i < std::min<int>(span.offset + span.length, text.size()); ++i)
      sizes_[i] = span.sizePt;
  const double baseWidth = std::max(1.0, width - p.indentLeftPt - p.indentRightPt);
  bool firstOfParagraph = true;
  bool breakPending = false;  // the next segment starts a page
  int segmentStart = 0;
  for (int i = 0; i <= text.size(); ++i) {
    const bool atEnd = i == text.size();
    if (!atEnd && text.at(i) != u'\f') continue;
    // The segment [segmentStart, i) ends at a page break (which stays on
    // the segment's last line) or at the mark.
    const int before = static_cast<int>(out.size());
    Wrap(p, segmentStart, i, baseWidth, firstOfParagraph, heights, out);
    out[before].pageBreakBefore = breakPending;
    // The empty rest of a paragraph after its page break takes no room on the
    // new page, as LibreOffice lays it out: only its mark lies there.
    if (breakPending && atEnd && segmentStart == i) out[before].height = 0;
    firstOfParagraph = false;
    breakPending = !atEnd && honourPageBreaks;
    segmentStart = i + 1;
  }
  out[firstLine].spaceBefore = p.spaceBeforePt;
  out.back().spaceAfter = p.spaceAfterPt;
  if (p.pageBreakBefore && honourPageBreaks) out[firstLine].pageBreakBefore = true;
}

double LineBreaker::LineHeight(const ParagraphLayout& p, bool wide) const {
  const double factor = wide ? t_.wideLineHeightFactor : t_.narrowLineHeightFactor;
  const double natural = Snap(p.fontSizePt * factor);
  switch (p.lineSpacing.rule) {
    case LineSpacing::Rule::Exact:
      return p.lineSpacing.value;
    case LineSpacing::Rule::AtLeast:
      return std::max(p.lineSpacing.value, natural);
    case LineSpacing::Rule::Auto:
      break;
  }
  return natural * (p.lineSpacing.value > 0 ? p.lineSpacing.value : 1.0);
}

double LineBreaker::Snap(double height) const {
  if (!t_.snapToLineGrid || linePitch_ <= 0) return height;
  return std::max(1.0, std::ceil(height / linePitch_ - kFitSlackPt)) * linePitch_;
}

const InlinePicture* LineBreaker::PictureAt(const ParagraphLayout& p, int i) {
  if (p.pictures.isEmpty() || p.text.at(i) != QChar(0x01)) return nullptr;
  for (const InlinePicture& picture : p.pictures)
    if (picture.offset == i) return &picture;
  return nullptr;
}

double LineBreaker::Advance(const ParagraphLayout& p, int i, double x) const {
  const QChar ch = p.text.at(i);
  if (const InlinePicture* picture = PictureAt(p, i)) return picture->widthPt;
  if (ch == u'\t') return (std::floor(x / t_.tabStopPt + kFitSlackPt) + 1) * t_.tabStopPt - x;
  if (ch.isLowSurrogate()) return 0;
  const GlyphRun::Glyph& g = run_.glyphs[i];
  double em = g.em;
  if (i > 0 && x > 0) {
    const GlyphRun::Glyph& prev = run_.glyphs[i - 1];
    if (g.asian != prev.asian && g.letterOrNumber && prev.letterOrNumber) em += t_.wideNarrowGapEm;
  }
  return em * sizes_[i];
}

// A line may break before `i` after a blank, or where the characters on
// either side allow it (beside ideographs, not inside a Latin word or
// number, never before closing punctuation or after opening punctuation);
// never inside a surrogate pair.
bool LineBreaker::BreakAllowedBefore(const QString& text, int i) const {
  if (text.at(i).isLowSurrogate()) return false;
  const QChar prev = text.at(i - 1);
  if (prev == QChar(0x01) || text.at(i) == QChar(0x01)) return true;  // beside a picture
  if (prev == u' ' || prev == u'\t')
    return run_.glyphs[i].breaks & (kBreakAfterIdeograph | kBreakAfterLetter | kBreakAfterDigit);
  return run_.BreakAllowedBetween(i);
}

// Punctuation such as "，" or "。" after an ideograph hangs over the right
// margin of body text rather than take the ideograph along to the next line.
bool LineBreaker::Hangs(int i) const {
  return hanging_ && (run_.glyphs[i].breaks & kHangsAfterIdeograph) &&
         run_.KindBefore(i, i - 1) == GlyphRun::Kind::Ideograph;
}

void LineBreaker::Wrap(const ParagraphLayout& p, int from, int to, double baseWidth,
                       bool firstOfParagraph, const Heights& heights,
                       std::vector<FlowLine>& out) const {
  const int lastPosition = std::max(p.start, p.end - 1);
  auto startLine = [&](int index) {
    out.push_back(FlowLine{std::min(p.start + index, lastPosition), heights.narrow, 0, 0, false});
  };
  // The height of the line holding characters [begin, end).
  auto pictureHeight = [&](const InlinePicture& picture) {
    return Snap(picture.heightPt + t_.pictureDescentEm * p.fontSizePt);
  };
  auto heightOf = [&](int begin, int end) {
    double height = std::any_of(run_.glyphs.begin() + begin, run_.glyphs.begin() + end,
                                [](const GlyphRun::Glyph& g) { return g.cjkFont; })
                        ? heights.wide
                        : heights.narrow;
    for (const InlinePicture& picture : p.pictures)
      if (picture.offset >= begin && picture.offset < end)
        height = std::max(height, pictureHeight(picture));
    return height;
  };
  auto widthOf = [&](bool first) {
    return first ? std::max(1.0, baseWidth - p.firstLineIndentPt) : baseWidth;
  };
  double lineWidth = widthOf(firstOfParagraph);
  int lineStart = from;
  int lastBreak = -1;
  double x = 0;
  startLine(from);
  for (int i = from; i < to; ++i) {
    const QChar ch = p.text.at(i);
    if (ch == u'\v') {
      lineStart = i + 1;
      lastBreak = -1;
      x = 0;
      lineWidth = widthOf(false);
      startLine(lineStart);
      continue;
    }
    if (i > lineStart && BreakAllowedBefore(p.text, i)) lastBreak = i;
    const double w = Advance(p, i, x);
    // Blanks hang over the margin, and punctuation that may; anything else
    // that overflows wraps.
    if (ch != u' ' && i > lineStart && x + w > lineWidth + kFitSlackPt && !Hangs(i)) {
      const int previousStart = lineStart;
      lineStart = lastBreak > lineStart ? lastBreak : i;
      out.back().height = heightOf(previousStart, lineStart);
      lastBreak = -1;
      lineWidth = widthOf(false);
      startLine(lineStart);
      x = 0;
      for (int k = lineStart; k < i; ++k) x += Advance(p, k, x);
      out.back().height = heightOf(lineStart, i);
      i -= 1;  // place character i again on the new line
      continue;
    }
    x += w;
    if (run_.glyphs[i].cjkFont) out.back().height = std::max(out.back().height, heights.wide);
    if (const InlinePicture* picture = PictureAt(p, i))
      out.back().height = std::max(out.back().height, pictureHeight(*picture));
  }
}

}  // namespace qelm::word
