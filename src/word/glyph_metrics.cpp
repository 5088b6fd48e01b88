#include "word/glyph_metrics.h"

#include <algorithm>
#include <iterator>

namespace qelm::word {
namespace {

struct MeasuredGlyph {
  char32_t code;
  float latinEm;  // beside Latin text
  bool latinCjkFont;
  float asianEm;  // beside Chinese text
  bool asianCjkFont;
  std::uint8_t breaks;
};

constexpr MeasuredGlyph kMeasured[] = {
#include "word/glyph_table.inc"
};

const MeasuredGlyph* Measured(char32_t c) {
  const auto it =
      std::lower_bound(std::begin(kMeasured), std::end(kMeasured), c,
                       [](const MeasuredGlyph& g, char32_t code) { return g.code < code; });
  return it != std::end(kMeasured) && it->code == c ? it : nullptr;
}

// An ideograph breaks everywhere; a Latin letter or symbol only beside ideographs.
constexpr std::uint8_t kIdeographBreaks = kBreakAfterIdeograph | kBreakAfterLetter |
                                          kBreakAfterDigit | kBreakBeforeIdeograph |
                                          kBreakBeforeLetter | kBreakBeforeDigit;
constexpr std::uint8_t kLetterBreaks = kBreakAfterIdeograph | kBreakBeforeIdeograph;

std::uint8_t BreakBefore(GlyphRun::Kind neighbour) {
  switch (neighbour) {
    case GlyphRun::Kind::Ideograph:
      return kBreakAfterIdeograph;
    case GlyphRun::Kind::Letter:
      return kBreakAfterLetter;
    case GlyphRun::Kind::Digit:
      return kBreakAfterDigit;
  }
  return 0;
}

std::uint8_t BreakAfter(GlyphRun::Kind neighbour) {
  return static_cast<std::uint8_t>(BreakBefore(neighbour) << 3);
}

}  // namespace

Script ScriptOf(char32_t c) {
  // Blocks whose script does not depend on the character.
  if (c < 0x250) return Script::Latin;  // Latin, Latin-1, Latin Extended
  if (c == 0x2C7 || c == 0x2CA || c == 0x2CB) return Script::Weak;  // the tone marks
  if (c < 0x300) return Script::Latin;                              // IPA, spacing modifier letters
  if (c >= 0x370 && c < 0x590) return Script::Latin;                // Greek, Cyrillic, Armenian
  if (c >= 0x1E00 && c < 0x2000) return Script::Latin;  // Latin Extended Additional, Greek Extended
  if (c >= 0x2150 && c < 0x2190) return Script::Weak;   // Number Forms
  if ((c >= 0x2E80 && c < 0xD7B0) || (c >= 0xF900 && c < 0xFB50) || (c >= 0xFE30 && c < 0xFE50) ||
      (c >= 0xFF00 && c < 0xFFF0) || (c >= 0x20000 && c < 0x2FA20))
    return Script::Asian;
  // Elsewhere the character's own script decides (a letter-like "Ω" is Latin).
  switch (QChar::script(c)) {
    case QChar::Script_Common:
    case QChar::Script_Inherited:
    case QChar::Script_Unknown:
      return Script::Weak;
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul:
    case QChar::Script_Bopomofo:
    case QChar::Script_Yi:
      return Script::Asian;
    default:
      return Script::Latin;
  }
}

void GlyphRun::Classify(const QString& text, const Widths& widths) {
  glyphs.assign(text.size(), Glyph{});
  bool asian = false;  // a paragraph starts in Latin
  for (int i = 0; i < text.size(); ++i) {
    char32_t c = text.at(i).unicode();
    const bool pair =
        text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
    if (pair) c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
    const Script script = ScriptOf(c);
    if (script != Script::Weak) asian = script == Script::Asian;
    Glyph& g = glyphs[i];
    g.asian = asian;
    g.letterOrNumber = QChar::isLetterOrNumber(c);
    const MeasuredGlyph* m = Measured(c);
    g.breaks = m ? m->breaks : script == Script::Asian ? kIdeographBreaks : kLetterBreaks;
    // A letter or number that breaks as a Latin letter does ("⑦", "α")
    // counts as one beside a symbol whatever its script.
    const bool digit = c >= u'0' && c <= u'9';
    const bool letterLike = g.letterOrNumber && (g.breaks & kIdeographBreaks) != kIdeographBreaks;
    g.kind = digit ? Kind::Digit : asian && !letterLike ? Kind::Ideograph : Kind::Letter;
    if (m && widths.fontAdvances) {
      g.em = asian ? m->asianEm : m->latinEm;
      g.cjkFont = asian ? m->asianCjkFont : m->latinCjkFont;
    } else {
      g.cjkFont = asian;
      g.em = asian                      ? widths.wideEm
             : c == u' '                ? widths.blankEm
             : (c >= u'A' && c <= u'Z') ? widths.capitalEm
                                        : widths.narrowEm;
    }
    if (pair) glyphs[++i] = g;
  }
}

GlyphRun::Kind GlyphRun::KindBefore(int i, int neighbour) const {
  // Where Asian text follows, any glyph of Asian script breaks as an
  // ideograph ("≤⑦" may break); where Latin text follows, one that breaks
  // as a Latin letter does ("⑦σ" may not).
  const Glyph& g = glyphs[neighbour];
  return glyphs[i].asian && g.asian ? Kind::Ideograph : g.kind;
}

bool GlyphRun::BreakAllowedBetween(int i) const {
  const Glyph& prev = glyphs[i - 1];
  const Glyph& next = glyphs[i];
  const Kind prevKind = KindBefore(i, i - 1);
  const Kind nextKind = KindBefore(i, i);
  // Beside a letter, digit or ideograph the other glyph's rule for such a
  // neighbour decides; between two symbols both must allow it.
  if (prev.letterOrNumber) return next.breaks & BreakBefore(prevKind);
  if (next.letterOrNumber) return prev.breaks & BreakAfter(nextKind);
  return (prev.breaks & BreakAfter(nextKind)) && (next.breaks & BreakBefore(prevKind));
}

}  // namespace qelm::word
