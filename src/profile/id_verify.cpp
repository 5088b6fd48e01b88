/*
 * Tests identity numbers by reading fixed positions of the text: the region from the first two
 * digits, or the two after a leading 9; the birth date from position 6; the sequence digit that
 * gives the sex; and a weighted check character. IsValidIdentityNumber tests length and digits
 * before the region, birth date and check character, so each later test only reads digit positions
 * that exist. IdentityBirthDate and IdentitySex read those positions only after the whole test has
 * passed.
 */
#include "profile/id_verify.h"

#include <algorithm>
#include <array>

namespace qelm {

namespace {

// The first two digits of the numbers issued in each province, autonomous
// region, municipality and special administrative region.
constexpr std::array<int, 35> kRegions = {11, 12, 13, 14, 15, 21, 22, 23, 31, 32, 33, 34,
                                          35, 36, 37, 41, 42, 43, 44, 45, 46, 50, 51, 52,
                                          53, 54, 61, 62, 63, 64, 65, 71, 81, 82, 83};

// toInt gives 0 for a slice that is not a number, so callers test for digits first.
int Digits(const QString& text, int from, int length) { return text.mid(from, length).toInt(); }

// Year, month and day of the birth-date part; false when the layout is wrong.
bool BirthParts(const QString& text, int length, int& year, int& month, int& day) {
  // An 18-character number holds a four-digit year at position 6. For example, "19850312" there
  // gives century 19, year 1985, month 3 and day 12.
  if (length == 18) {
    const int century = Digits(text, 6, 2);
    if (century < 18 || century > 20) return false;
    year = century * 100 + Digits(text, 8, 2);
    month = Digits(text, 10, 2);
    day = Digits(text, 12, 2);
    return true;
  }
  if (length == 15) {
    // A 15-digit number has a two-digit year, always read as 19xx, with no century test.
    year = 1900 + Digits(text, 6, 2);
    month = Digits(text, 8, 2);
    day = Digits(text, 10, 2);
    return true;
  }
  return false;
}

}  // namespace

bool IsAllDigits(const QString& text) {
  return !text.isEmpty() &&
         std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool IsValidIdentityBirthDate(const QString& text, int length) {
  // A text shorter than length is refused, and the date characters must be digits before they are
  // parsed, so the slices read below are in range.
  if (text.size() < length || !IsAllDigits(text.mid(6, length == 18 ? 8 : 6))) return false;
  int year = 0, month = 0, day = 0;
  if (!BirthParts(text, length, year, month, day)) return false;
  if (month < 1 || month > 12) return false;
  // daysInMonth of the first of that month gives the last valid day, so 29 February passes only in
  // a leap year, e.g. 2000 but not 1900.
  return day >= 1 && day <= QDate(year, month, 1).daysInMonth();
}

bool IsValidIdentityRegion(const QString& text) {
  // Only the first three characters must be digits, which is enough for either region slice.
  if (text.size() < 3 || !IsAllDigits(text.left(3))) return false;
  // A leading 9 marks a foreigner's number only at length 18. A 15-digit number starting with 9 is
  // looked up as region 9x and refused.
  const bool foreigner = text.size() == 18 && text.front() == u'9';
  const int region = Digits(text, foreigner ? 1 : 0, 2);
  return std::find(kRegions.begin(), kRegions.end(), region) != kRegions.end();
}

QChar GetIdentityCheckChar(const QString& text) {
  static constexpr std::array<int, 17> kWeights = {7, 9, 10, 5,  8, 4, 2, 1, 6,
                                                   3, 7, 9,  10, 5, 8, 4, 2};
  static constexpr char kCheck[] = "10X98765432";
  int sum = 0;
  // The first 17 characters are read as digits without checking them; callers test them first.
  for (int i = 0; i < 17; ++i) sum += (text.at(i).unicode() - u'0') * kWeights[i];
  // The sum modulo 11 indexes the check characters; for example, a remainder of 2 gives 'X'.
  return QChar::fromLatin1(kCheck[sum % 11]);
}

bool IsIdentityCheckCharValid(const QString& text) {
  // The size test comes first, so a shorter text never reaches GetIdentityCheckChar.
  return text.size() == 18 && text.at(17).toUpper() == GetIdentityCheckChar(text);
}

bool IsValidIdentityNumber(const QString& text) {
  if (text.size() == 15)
    return IsAllDigits(text) && IsValidIdentityRegion(text) && IsValidIdentityBirthDate(text, 15);
  if (text.size() != 18) return false;
  const QChar last = text.at(17);
  // Short-circuit order keeps the check character last, since its arithmetic relies on the 17
  // digits already tested.
  return IsAllDigits(text.left(17)) &&
         (IsAllDigits(QString(last)) || last == u'X' || last == u'x') &&
         IsValidIdentityRegion(text) && IsValidIdentityBirthDate(text, 18) &&
         IsIdentityCheckCharValid(text);
}

QDate IdentityBirthDate(const QString& text) {
  if (!IsValidIdentityNumber(text)) return {};
  int year = 0, month = 0, day = 0;
  // The result of BirthParts needs no test here because the number has just passed the same test
  // in IsValidIdentityNumber.
  BirthParts(text, text.size(), year, month, day);
  return QDate(year, month, day);
}

QString IdentitySex(const QString& text) {
  if (!IsValidIdentityNumber(text)) return {};
  // The sequence digit is the one just before the check character in an 18-character number, and
  // the last digit of a 15-digit one.
  const int sequence = text.at(text.size() == 18 ? 16 : 14).unicode() - u'0';
  return sequence % 2 == 1 ? QStringLiteral("男") : QStringLiteral("女");
}

}  // namespace qelm
