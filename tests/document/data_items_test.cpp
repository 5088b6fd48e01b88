#include "document/data_items.h"
#include "document/footer_version.h"

#include <QLocale>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace qelm {
namespace {

TEST(TextToJsonMarkup, OneLineIsTrimmedAndEscaped) {
  EXPECT_EQ(TextToJsonMarkup(QStringLiteral("  甲 & 乙 \r\n")), QStringLiteral("甲 &amp; 乙"));
  EXPECT_EQ(TextToJsonMarkup(QStringLiteral("a<b>\"c\"")),
            QStringLiteral("a&lt;b&gt;&quot;c&quot;"));
  EXPECT_EQ(TextToJsonMarkup(QStringLiteral("&amp;")), QStringLiteral("&amp;amp;"));  // one pass
  EXPECT_EQ(TextToJsonMarkup(QString()), QString());
  EXPECT_EQ(TextToJsonMarkup(QStringLiteral("x") + QChar(0xE001)), QStringLiteral("x "));
}

TEST(TextToJsonMarkup, SeveralLinesBecomeParagraphs) {
  EXPECT_EQ(TextToJsonMarkup(QStringLiteral("第一段\r\r")),
            QStringLiteral("<p>第一段</p><p> </p>"));
  EXPECT_EQ(TextToJsonMarkup(QStringLiteral(" a \nb&\r\nc")),
            QStringLiteral("<p>a</p><p>b&amp;</p><p>c</p>"));
  // A manual line break and a page break end a paragraph too; a tab stays.
  EXPECT_EQ(TextToJsonMarkup(QStringLiteral("a\vb\fc\td")),
            QStringLiteral("<p>a</p><p>b</p><p>c\td</p>"));
}

TEST(ToDataItem, TypesByReturnType) {
  struct Case {
    const char* value;
    int returnType;
    json::Value expected;
  };
  const Case cases[] = {
      {"12", kReturnInt, json::Value(12)},
      {" -1 ", kReturnInt, json::Value(-1)},
      {"", kReturnInt, json::Value(0)},
      {"12.5", kReturnFloat, json::Value(12.5)},
      {"-1", kReturnFloat, json::Value(-1.0)},
      {" ", kReturnFloat, json::Value(0.0)},
      {"是", kReturnBool, json::Value(true)},
      {"是 ", kReturnBool, json::Value(false)},
      {"", kReturnBool, json::Value(false)},
      {" 文字 ", kReturnString, json::Value(QStringLiteral("文字"))},
  };
  for (const Case& c : cases) {
    auto item = ToDataItem(QString::fromUtf8(c.value), c.returnType);
    ASSERT_TRUE(item) << c.value;
    EXPECT_EQ(*item, c.expected) << c.value << " as " << c.returnType;
  }
  for (int noMember : {int{kReturnNone}, int{kReturnDate}, int{kReturnMultiDBTable},
                       int{kReturnPlaceHolder}, 2, 99})
    EXPECT_FALSE(ToDataItem(QStringLiteral("2024-01-01"), noMember)) << noMember;
}

TEST(ToDataItem, ANumberThatDoesNotParseIsRefused) {
  const std::pair<const char*, int> cases[] = {
      {"12a", kReturnInt},      {"2010年", kReturnInt}, {"12.5", kReturnInt},
      {"1,234", kReturnInt},    {"十二", kReturnFloat}, {"1,234.5", kReturnFloat},
      {"1234,5", kReturnFloat}, {"inf", kReturnFloat},
  };
  for (const auto& [value, returnType] : cases)
    EXPECT_THROW(ToDataItem(QString::fromUtf8(value), returnType), InvalidValue) << value;
}

TEST(ToDataItem, FloatsIgnoreTheUserLocale) {
  QLocale previous;
  QLocale::setDefault(QLocale(QLocale::French));
  EXPECT_EQ(*ToDataItem(QStringLiteral("1234.56"), kReturnFloat), json::Value(1234.56));
  QLocale::setDefault(previous);
}

TEST(FooterVersion, StampIsAddedThenRaised) {
  auto patch = [] { return 42; };
  EXPECT_EQ(NextFooterVersionText(QStringLiteral("第一版"), patch),
            QStringLiteral("第一版 版本：1.000.000"));
  EXPECT_EQ(NextFooterVersionText(QStringLiteral("第一版 版本：1.000.000"), patch),
            QStringLiteral("第一版  版本：1.1.42"));
  EXPECT_EQ(NextFooterVersionText(QStringLiteral("版本：2.999.5"), patch),
            QStringLiteral(" 版本：2.1000.42"));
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
