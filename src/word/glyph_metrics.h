// How LibreOffice draws each character of a paragraph under the pinned fonts
// (Times New Roman as Liberation Serif, SimSun as Noto Serif CJK SC): the
// script it gives the character, the font and advance it draws it with, and
// where a line may break beside it. The advances and break rules of the
// characters a nomination plausibly holds were measured by
// scripts/glyph_survey, which generated glyph_table.inc.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace qelm::word {

// The script LibreOffice gives a character: Latin text takes the Latin
// font, Asian text the East Asian font. A weak character (most symbols,
// punctuation of the General Punctuation block, the Roman numerals, circled
// digits) takes the script of the character before it, and Latin at the
// start of a paragraph.
enum class Script : std::uint8_t { Latin, Asian, Weak };
Script ScriptOf(char32_t c);

// Whether a line may break beside a character, by the kind of its neighbour:
// an ideograph (any Asian letter), a Latin letter or symbol, or a digit.
enum GlyphBreaks : std::uint8_t {
  kBreakAfterIdeograph = 1,  // a break may fall between an ideograph and it
  kBreakAfterLetter = 2,
  kBreakAfterDigit = 4,
  kBreakBeforeIdeograph = 8,  // a break may fall between it and an ideograph
  kBreakBeforeLetter = 16,
  kBreakBeforeDigit = 32,
  kHangsAfterIdeograph = 64,  // after an ideograph it may hang over the right margin
};

// What a paragraph's characters are, as laid out.
struct GlyphRun {
  enum class Kind : std::uint8_t { Ideograph, Letter, Digit };
  struct Glyph {
    double em = 0;                // the advance, in em of the font size
    bool cjkFont = false;         // drawn with the CJK font (its line height)
    bool asian = false;           // the script it was given
    bool letterOrNumber = false;  // next to such a glyph of the other script, a gap
    Kind kind = Kind::Letter;
    std::uint8_t breaks = 0;
  };
  std::vector<Glyph> glyphs;  // one per UTF-16 unit; a surrogate pair's second repeats its first

  // With `fontAdvances` the advances are the pinned fonts' own; without, a
  // character of Asian script is `wideEm` wide, a blank `blankEm`, a Latin
  // capital `capitalEm`, anything else `narrowEm`.
  struct Widths {
    bool fontAdvances = true;
    double wideEm = 1.0;
    double blankEm = 0.25;
    double capitalEm = 0.68;
    double narrowEm = 0.5;
  };
  void Classify(const QString& text, const Widths& widths);

  // Whether a line may break between the glyphs at i - 1 and i (a blank
  // before i is left to the caller).
  bool BreakAllowedBetween(int i) const;
  // How the glyph at `neighbour` counts beside a break before the glyph at `i`.
  Kind KindBefore(int i, int neighbour) const;
};

}  // namespace qelm::word
