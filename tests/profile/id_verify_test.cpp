// The identity-number check on a table of real-format numbers: valid and
// invalid ones with the reason, 29 February in leap and common years, the
// check character in lower case, and the birth date and sex a number states.
#include "profile/id_verify.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace qelm::testing {
namespace {

// Each case prints its reason on failure; the table covers 18- and 15-character numbers, leap and
// common years, region codes, the check character and wrong lengths or characters.
TEST(IdVerify, ValidAndInvalidNumbers) {
  struct Case {
    const char* number;
    bool valid;
    const char* why;
  } cases[] = {
      {"11010519491231002X", true, "check character X"},
      {"11010519491231002x", true, "lower-case x"},
      {"110105194912310020", false, "another check character"},
      {"11010519491231002Y", false, "a letter other than X"},
      {"440304198402291235", true, "29 February 1984, a leap year"},
      {"440304198502291232", false, "29 February 1985, a common year"},
      {"320106200002290019", true, "29 February 2000, leap (divisible by 400)"},
      {"320106190002290012", false, "29 February 1900, common (divisible by 100)"},
      {"110105180002290018", false, "29 February 1800, common"},
      {"11010519000228002X", true, "century 19, 28 February"},
      {"110105210012310110", false, "century 21"},
      {"180101188001010014", false, "region 18 is no province"},
      {"000105194912310024", false, "region 00"},
      {"810000199001010019", true, "Hong Kong resident"},
      {"911101198001010010", true, "foreigner's permanent residence, issued in Beijing"},
      {"440304199002300010", false, "30 February"},
      {"440304199013010010", false, "month 13"},
      {"440304199011000010", false, "day 0"},
      {"440304840229123", true, "15 digits, 29 February 1984"},
      {"440304850229123", false, "15 digits, 29 February 1985"},
      {"440304851131123", false, "15 digits, 31 November"},
      {"44030484022912X", false, "15 characters with a letter"},
      {"000304840229123", false, "15 digits, region 00"},
      {"4403041984022912", false, "16 characters"},
      {"44030419840229123", false, "17 characters"},
      {"4403041984022912355", false, "19 characters"},
      {"", false, "empty"},
      {"44030419840229 235", false, "a blank inside"},
  };
  // EXPECT, so every wrong case is reported, not just the first.
  for (const Case& c : cases)
    EXPECT_EQ(IsValidIdentityNumber(QString::fromLatin1(c.number)), c.valid)
        << c.number << ": " << c.why;
}

TEST(IdVerify, PiecesOfTheCheck) {
  // The check character is computed from the first 17 characters; "5" here matches the valid
  // number 440304198402291235 in the table above.
  EXPECT_EQ(GetIdentityCheckChar(QStringLiteral("11010519491231002")), QChar(u'X'));
  EXPECT_EQ(GetIdentityCheckChar(QStringLiteral("44030419840229123")), QChar(u'5'));
  // A lower-case x passes like X; the second number ends in 6 where 5 is computed, and fails.
  EXPECT_TRUE(IsIdentityCheckCharValid(QStringLiteral("11010519491231002x")));
  EXPECT_FALSE(IsIdentityCheckCharValid(QStringLiteral("440304198402291236")));
  EXPECT_TRUE(IsAllDigits(QStringLiteral("0123456789")));
  EXPECT_FALSE(IsAllDigits(QString()));
  EXPECT_FALSE(IsAllDigits(QStringLiteral("12a")));
  // Full-width digits are Unicode digits but not ASCII ones, and are refused.
  EXPECT_FALSE(IsAllDigits(QStringLiteral("１２")));  // full-width digits
}

// A 15-digit number's year "84" reads as 1984; sex follows the parity of the 17th character, or of
// the last in the 15-digit form: odd is 男, even is 女.
TEST(IdVerify, BirthDateAndSexItStates) {
  struct Case {
    const char* number;
    QDate birth;
    const char* sex;
  } cases[] = {
      {"11010519491231002X", QDate(1949, 12, 31), "女"},
      {"440304198402291235", QDate(1984, 2, 29), "男"},
      {"51010619880808157X", QDate(1988, 8, 8), "男"},
      {"440304840229122", QDate(1984, 2, 29), "女"},
      {"440304198502291232", QDate(), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IdentityBirthDate(QString::fromLatin1(c.number)), c.birth) << c.number;
    EXPECT_EQ(IdentitySex(QString::fromLatin1(c.number)), QString::fromUtf8(c.sex)) << c.number;
  }
}

}  // namespace
}  // namespace qelm::testing
