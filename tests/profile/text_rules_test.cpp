/*
 * Tests the text helpers: trimming, the blank test, replacement of private-use characters, and
 * finding, dropping and describing characters a document cannot store.
 */
#include "profile/text_rules.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace qelm {
namespace {

// Trimming drops characters up to code 32 only; blank is the rulebook's
// (white space and invisible format characters).
TEST(TextRules, TrimmingDropsCharactersUpToCode32AndBlankIsTheRulebooks) {
  const QString ideographicSpace(QChar(0x3000));
  // \x07 and \x01 are below code 32, so they are trimmed from the ends along with the spaces.
  EXPECT_EQ(TrimBlank(u" \t\r\n词\x07 \x01"), QStringLiteral("词"));
  EXPECT_EQ(TrimBlankRight(u"  词  \r\n"), QStringLiteral("  词"));
  // U+3000 is above code 32, so trimming keeps it, although IsBlank counts it as blank.
  EXPECT_EQ(TrimBlank(ideographicSpace + QStringLiteral("词")),
            ideographicSpace + QStringLiteral("词"));
  EXPECT_TRUE(IsBlank(u" \r\n\t"));
  EXPECT_TRUE(IsBlank(u""));
  EXPECT_TRUE(IsBlank(ideographicSpace));
  // A zero-width space, a no-break space and U+FEFF all count as blank. One visible character
  // after them makes the text non-blank.
  EXPECT_TRUE(IsBlank(u"\u200B\u00A0\uFEFF"));
  EXPECT_FALSE(IsBlank(u"\u200B词"));
}

TEST(TextRules, PrivateUseCharactersBecomeBlanks) {
  // U+E000 (one QChar) and U+F0000 (a surrogate pair) each become a single space. The emoji pair
  // at 106 is not private use and stays.
  const QString text = QStringLiteral("甲") + QChar(0xE000) + QStringLiteral("乙") +
                       QString::fromUcs4(U"\U000F0000");
  EXPECT_EQ(ReplacePrivateUseChars(text), QStringLiteral("甲 乙 "));
  EXPECT_EQ(ReplacePrivateUseChars(u"😀a"), QStringLiteral("😀a"));
}

TEST(TextRules, CharactersADocumentCannotHoldAreFoundAndDropped) {
  const QChar high(0xD83D), low(0xDE00);
  const struct {
    QString text;
    qsizetype first;  // -1: the text is storable as it is
    QString kept;
  } cases[] = {
      {QStringLiteral("发明\t专利\r\n\v\f"), -1, QStringLiteral("发明\t专利\r\n\v\f")},
      {QStringLiteral("😀甲"), -1, QStringLiteral("😀甲")},
      {QStringLiteral("发") + QChar(0xFFFF) + QStringLiteral("明"), 1, QStringLiteral("发明")},
      {QStringLiteral("a") + QChar(0xFFFE), 1, QStringLiteral("a")},
      {QChar(1) + QStringLiteral("a") + QChar(0x1f) + QChar(7), 0, QStringLiteral("a")},
      {QString(QChar(0)) + QStringLiteral("b"), 0, QStringLiteral("b")},
      {QStringLiteral("a") + high, 1, QStringLiteral("a")},
      {QStringLiteral("a") + low + high + low, 1, QStringLiteral("a😀")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindUnstorableChar(c.text), c.first) << c.text.toStdString();
    EXPECT_EQ(DropUnstorableChars(c.text), c.kept) << c.text.toStdString();
  }
  const QString bad = QStringLiteral("发") + QChar(0xFFFF);
  // The index is zero-based, but the description counts from one: index 1 reads "character 2".
  EXPECT_EQ(DescribeUnstorableChar(bad, FindUnstorableChar(bad)),
            QStringLiteral("U+FFFF at character 2"));
}

}  // namespace
}  // namespace qelm
