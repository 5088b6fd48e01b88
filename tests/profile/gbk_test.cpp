/*
 * Checks the GBK conversion pair and the built-in resource loader. Text round-trips through ToGbk
 * and FromGbk; a character GBK cannot hold becomes '?' and clears the lossless flag, a byte that
 * is not GBK decodes to U+FFFD, and null input gives an empty string.
 */
#include "profile/gbk.h"
#include "profile/resource_text.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace qelm {
namespace {

TEST(Gbk, RoundTripsChineseText) {
  const QString text = QStringLiteral("推荐书（其它）僳僳族 abc");
  bool lossless = false;
  QByteArray bytes = ToGbk(text, &lossless);
  EXPECT_TRUE(lossless);
  EXPECT_EQ(bytes.left(2), QByteArray("\xCD\xC6"));  // 推
  EXPECT_EQ(FromGbk(bytes), text);
}

TEST(Gbk, UnrepresentableCharactersBecomeTheDefaultCharacter) {
  bool lossless = true;
  EXPECT_EQ(ToGbk(QStringLiteral("a😀b"), &lossless), QByteArray("a?b"));
  EXPECT_FALSE(lossless);
  EXPECT_EQ(FromGbk(QByteArray("a\xFF")), QStringLiteral("a") + QChar(0xFFFD));
  EXPECT_EQ(FromGbk(static_cast<const char*>(nullptr)), QString());
}

TEST(BuiltInResources, DecodeToCrLfLinesWithAFinalCrLf) {
  for (const char* type : {"FMJ", "GZJ", "HZJ", "JBJ", "JCJ", "ZRJ", "AWARDDB"}) {
    std::optional<QString> text = LoadResourceText(QLatin1String(type));
    ASSERT_TRUE(text) << type;
    EXPECT_TRUE(text->endsWith(QStringLiteral("}\r\n"))) << type;
    // The pattern finds an LF without a CR before it, so every line has to end in CRLF.
    EXPECT_FALSE(text->contains(QRegularExpression(QStringLiteral("[^\r]\n")))) << type;
  }
  // An unknown resource type gives an empty optional.
  EXPECT_FALSE(LoadResourceText(QStringLiteral("XYZ")));
}

}  // namespace
}  // namespace qelm
