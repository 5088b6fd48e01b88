#include "word/line_breaker.h"

#include <algorithm>
#include <cmath>

namespace qelm::word {
namespace {

// East Asian wide and full-width characters; with `ambiguousWide` also the
// symbols Chinese fonts draw a full em wide.
bool IsWideCodePoint(char32_t c, bool ambiguousWide) {
  if (c < 0xB7) return false;
  if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0x3000 && c <= 0x303E))
    return true;
  if ((c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
      (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
      (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
      (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
      (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
      (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD))
    return true;
  if (!ambiguousWide) return false;
  return c == 0x00B7 || c == 0x00D7 || c == 0x00F7 || (c >= 0x2014 && c <= 0x2016) || c == 0x2018 ||
         c == 0x2019 || c == 0x201C || c == 0x201D || c == 0x2026 || c == 0x2030 || c == 0x2103 ||
         c == 0x2116 || (c >= 0x2190 && c <= 0x21FF) || (c >= 0x2460 && c <= 0x24FF) ||
         (c >= 0x25A0 && c <= 0x25FF) || (c >= 0x2605 && c <= 0x2606) ||
         (c >= 0x2610 && c <= 0x2612);
}

// Advance widths of Times New Roman (and of Liberation Serif, which has the
// same), in 1/2048 em, of the printable ASCII characters from the blank to the tilde.
constexpr int kTimesUnitsPerEm = 2048;
constexpr unsigned short kTimesAsciiAdvances[95] = {
    512,  682,  836,  1024, 1024, 1706, 1593, 369,  682,  682,  1024, 1155, 512,  682,  512,  569,
    1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 569,  569,  1155, 1155, 1155, 909,
    1886, 1479, 1366, 1366, 1479, 1251, 1139, 1479, 1479, 682,  797,  1479, 1251, 1821, 1479, 1479,
    1139, 1479, 1366, 1139, 1251, 1479, 1479, 1933, 1479, 1479, 1251, 682,  569,  682,  961,  1024,
    682,  909,  1024, 909,  1024, 909,  682,  1024, 1024, 569,  569,  1024, 569,  1593, 1024, 1024,
    1024, 1024, 682,  797,  569,  1024, 1024, 1479, 1024, 1024, 909,  983,  410,  983,  1108,
};

bool IsLatinAlphanumeric(QChar ch) {
  return (ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z');
}

bool IsCjkPunctuation(QChar ch) {
  const char16_t c = ch.unicode();
  return (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF0F) ||
         (c >= 0xFF1A && c <= 0xFF20) || (c >= 0x2010 && c <= 0x206F);
}

// Punctuation that may not begin a line, and punctuation that may not end one.
bool NeverStartsALine(QChar ch) {
  static const QString marks = QStringLiteral(
      "!%),.:;?]}\u00B7\u2019\u201D\u2103\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u3015"
      "\u3017\uFF01\uFF05\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D\uFF5E");
  return marks.contains(ch);
}

bool NeverEndsALine(QChar ch) {
  static const QString marks =
      QStringLiteral("([{\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\uFF08\uFF3B\uFF5B");
  return marks.contains(ch);
}

}  // namespace

void LineBreaker::Break(const ParagraphLayout& p, double width, bool honourPageBreaks,
                        std::vector<FlowLine>& out) const {
  const Heights heights{LineHeight(p, false), LineHeight(p, true)};
  const int firstLine = static_cast<int>(out.size());
  const QString& text = p.text;
  ClassifyWidths(text);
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

void LineBreaker::ClassifyWidths(const QString& text) const {
  wide_.assign(text.size(), 0);
  for (int i = 0; i < text.size(); ++i) {
    const QChar ch = text.at(i);
    if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      wide_[i] = wide_[i + 1] =
          IsWideCodePoint(QChar::surrogateToUcs4(ch, text.at(i + 1)), t_.ambiguousCharsWide);
      ++i;
    } else {
      wide_[i] = IsWideCodePoint(ch.unicode(), t_.ambiguousCharsWide);
    }
  }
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
  double em = wide_[i] ? t_.wideCharEm
              : t_.asciiWidthsOfTimes && ch >= u' ' && ch <= u'~'
                  ? double(kTimesAsciiAdvances[ch.unicode() - u' ']) / kTimesUnitsPerEm
              : ch == u' '                 ? t_.blankEm
              : (ch >= u'A' && ch <= u'Z') ? t_.capitalCharEm
                                           : t_.narrowCharEm;
  if (i > 0 && x > 0) {
    const QChar prev = p.text.at(i - 1);
    if ((IsLatinAlphanumeric(ch) && wide_[i - 1] && !IsCjkPunctuation(prev)) ||
        (wide_[i] && !IsCjkPunctuation(ch) && IsLatinAlphanumeric(prev)))
      em += t_.wideNarrowGapEm;
  }
  return em * p.fontSizePt;
}

// A line may break before `i` after a blank or next to a wide character,
// never inside a surrogate pair, before closing punctuation or after opening
// punctuation (a line of Chinese text neither starts with "，" nor ends with
// "（": the character before such a mark goes to the next line with it).
bool LineBreaker::BreakAllowedBefore(const QString& text, int i) const {
  const QChar prev = text.at(i - 1);
  if (text.at(i).isLowSurrogate()) return false;
  if (prev == QChar(0x01) || text.at(i) == QChar(0x01)) return true;  // beside a picture
  if (NeverStartsALine(text.at(i)) || NeverEndsALine(prev)) return false;
  return prev == u' ' || prev == u'\t' || wide_[i] || wide_[i - 1];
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
    double height =
        std::any_of(wide_.begin() + begin, wide_.begin() + end, [](char w) { return w != 0; })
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
    // Blanks hang over the margin; anything else that overflows wraps.
    if (ch != u' ' && i > lineStart && x + w > lineWidth + kFitSlackPt) {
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
    if (wide_[i]) out.back().height = std::max(out.back().height, heights.wide);
    if (const InlinePicture* picture = PictureAt(p, i))
      out.back().height = std::max(out.back().height, pictureHeight(*picture));
  }
}

}  // namespace qelm::word
