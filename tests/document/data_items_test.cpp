/*
 * Tests two text helpers. TextToJsonMarkup turns plain text into escaped markup: a single line is
 * trimmed, and several lines each become their own paragraph. NextFooterVersionText adds a version
 * stamp to a footer string or raises the one already there, taking the third number from a
 * supplied callback.
 */
#include "document/data_items.h"
#include "document/footer_version.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace qelm {
namespace {

TEST(TextToJsonMarkup, OneLineIsTrimmedAndEscaped) {
  EXPECT_EQ(TextToJsonMarkup(QStringLiteral("  甲 & 乙 \r\n")), QStringLiteral("甲 &amp; 乙"));
  EXPECT_EQ(TextToJsonMarkup(QStringLiteral("a<b>\"c\"")),
            QStringLiteral("a&lt;b&gt;&quot;c&quot;"));
  // Escaping happens in one pass, so an entity already in the text has its ampersand escaped
  // again.
  EXPECT_EQ(TextToJsonMarkup(QStringLiteral("&amp;")), QStringLiteral("&amp;amp;"));  // one pass
  EXPECT_EQ(TextToJsonMarkup(QString()), QString());
  // The private-use character becomes a blank that survives, so the replacement must come after
  // the trimming.
  EXPECT_EQ(TextToJsonMarkup(QStringLiteral("x") + QChar(0xE001)), QStringLiteral("x "));
}

TEST(TextToJsonMarkup, SeveralLinesBecomeParagraphs) {
  // Two carriage returns give the text's paragraph and one paragraph holding a single blank,
  // rather than an empty element.
  EXPECT_EQ(TextToJsonMarkup(QStringLiteral("第一段\r\r")),
            QStringLiteral("<p>第一段</p><p> </p>"));
  // Each line is trimmed on its own, and "\r\n" counts as a single break.
  EXPECT_EQ(TextToJsonMarkup(QStringLiteral(" a \nb&\r\nc")),
            QStringLiteral("<p>a</p><p>b&amp;</p><p>c</p>"));
  // A manual line break and a page break end a paragraph too; a tab stays.
  EXPECT_EQ(TextToJsonMarkup(QStringLiteral("a\vb\fc\td")),
            QStringLiteral("<p>a</p><p>b</p><p>c\td</p>"));
}

TEST(FooterVersion, StampIsAddedThenRaised) {
  // A fixed patch number keeps the expected stamps exact; without it the third number is random,
  // as checked below.
  auto patch = [] { return 42; };
  EXPECT_EQ(NextFooterVersionText(QStringLiteral("第一版"), patch),
            QStringLiteral("第一版 版本：1.000.000"));
  // Raising a stamp adds one to the middle number without padding (000 gives 1), replaces the
  // third number with the patch, and puts one more blank before the stamp.
  EXPECT_EQ(NextFooterVersionText(QStringLiteral("第一版 版本：1.000.000"), patch),
            QStringLiteral("第一版  版本：1.1.42"));
  EXPECT_EQ(NextFooterVersionText(QStringLiteral("版本：2.999.5"), patch),
            QStringLiteral(" 版本：2.1000.42"));
  // When the middle number is already 1000, the first number rises and the middle resets to "000".
  EXPECT_EQ(NextFooterVersionText(QStringLiteral("版本：2.1000.5"), patch),
            QStringLiteral(" 版本：3.000.42"));
  for (const char* bad : {"版本：1.2", "版本：1.x.3", "版本：y.1000.3"})
    EXPECT_THROW(NextFooterVersionText(QString::fromUtf8(bad), patch), std::invalid_argument)
        << bad;
  const QString random = NextFooterVersionText(QStringLiteral("版本：1.000.000"));
  const int p = random.section(u'.', 2).toInt();
  EXPECT_TRUE(p >= 0 && p <= 998);
}

}  // namespace
}  // namespace qelm
