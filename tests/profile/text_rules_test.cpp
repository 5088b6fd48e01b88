#include "profile/text_rules.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace qelm {
namespace {

TEST(TextRules, OnlyCharactersUpToCode32AreBlanks) {
  const QString ideographicSpace(QChar(0x3000));
  EXPECT_EQ(TrimBlank(u" \t\r\n词\x07 \x01"), QStringLiteral("词"));
  EXPECT_EQ(TrimBlankRight(u"  词  \r\n"), QStringLiteral("  词"));
  EXPECT_EQ(TrimBlank(ideographicSpace + QStringLiteral("词")), ideographicSpace + QStringLiteral("词"));
  EXPECT_TRUE(IsBlank(u" \r\n\t"));
  EXPECT_TRUE(IsBlank(u""));
  EXPECT_FALSE(IsBlank(ideographicSpace));
}

TEST(TextRules, PrivateUseCharactersBecomeBlanks) {
  const QString text = QStringLiteral("甲") + QChar(0xE000) + QStringLiteral("乙") + QString::fromUcs4(U"\U000F0000");
  EXPECT_EQ(ReplacePrivateUseChars(text), QStringLiteral("甲 乙 "));
  EXPECT_EQ(ReplacePrivateUseChars(u"😀a"), QStringLiteral("😀a"));
}

}  // namespace
}  // namespace qelm
