// Characters as LibreOffice lays them out under the pinned fonts: the script
// a symbol takes from its neighbours, the font and advance it is drawn with,
// and where a line may break beside it (figures from scripts/glyph_survey).
#include "word/glyph_metrics.h"

#include <gtest/gtest.h>

namespace qelm::word {
namespace {

GlyphRun Classified(const QString& text) {
  GlyphRun run;
  run.Classify(text, GlyphRun::Widths{});
  return run;
}

TEST(GlyphMetrics, SymbolsTakeTheirNeighboursScriptAndFont) {
  struct Case {
    const char16_t* text;
    int at;
    double em;
    bool asian;
    bool cjkFont;
  };
  const Case cases[] = {
      {u"61\u2103ISO", 2, 1.0, false, true},    // "℃" beside digits: Latin, drawn by the CJK font
      {u"\u4E2D\u2103", 1, 1.0, true, true},    // beside Chinese: Asian
      {u"\u201Ca", 0, 0.443848, false, false},  // "“" starting a paragraph: Latin, narrow
      {u"\u4E2D\u201C", 1, 1.0, true, true},    // after Chinese: full width
      {u"\u4E2D\u00B1", 1, 0.548828, false, false},  // "±" is Latin wherever it stands
      {u"\u4E2D\u2116", 1, 1.089, true, true},       // "№": the CJK font's own width
      {u"a\u2116", 1, 0.954, false, false},          // and Times New Roman's
      {u"\u4E2D\u2160", 1, 1.0, true, true},         // "Ⅰ" takes its neighbour's script
      {u"\u4E2D\u2460", 1, 1.0, true, true},         // so does "①"
      {u"\u4E2D\u03B1", 1, 0.523, false, false},     // "α" is Latin
      {u"\u4E2D\u2126", 1, 0.768, false, false},     // "Ω" (the ohm sign) as well
      {u"\u4E2D\uFF10", 1, 1.0, true, true},         // "０" full width
      {u"\u4E2D\U00020000", 1, 1.0, true, true},     // beyond the BMP
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    const GlyphRun run = Classified(text);
    const GlyphRun::Glyph& g = run.glyphs.at(c.at);
    EXPECT_NEAR(g.em, c.em, 0.001) << text.toStdString();
    EXPECT_EQ(g.asian, c.asian) << text.toStdString();
    EXPECT_EQ(g.cjkFont, c.cjkFont) << text.toStdString();
  }
}

TEST(GlyphMetrics, LinesBreakWhereLibreOfficeBreaksThem) {
  struct Case {
    const char16_t* text;  // may a line break between its two characters?
    bool allowed;
  };
  const Case cases[] = {
      {u"\u4E2D\u6587", true},  {u"\u4E2Da", true},      {u"a\u4E2D", true},
      {u"ab", false},           {u"12", false},          {u"1\u2103", false},
      {u"\u2103I", false},      {u"\u2103\u4E2D", true}, {u"1%", false},
      {u"\u4E2D\uFF0C", false}, {u"\uFF0C\u4E2D", true}, {u"\u4E2D\uFF08", true},
      {u"\uFF08\u4E2D", false}, {u"\uFF09a", false},     {u"\u4E2D\u3002", false},
      {u"\u300B\uFF0C", false}, {u"\u4E2D\u2014", true}, {u"a\u2160", false},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(Classified(text).BreakAllowedBetween(1), c.allowed) << text.toStdString();
  }
}

}  // namespace
}  // namespace qelm::word
