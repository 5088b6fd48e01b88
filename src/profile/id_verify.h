// The check of a Chinese resident identity number: 15 digits (the old
// numbers, born in the 1900s, no check character) or 17 digits and a check
// character (ISO 7064 MOD 11-2, "X" for 10, accepted in lower case too).
// Both carry the province-level region of issue in their first two digits
// (an 18-character permanent-residence number of a foreigner carries a "9"
// before it) and the holder's birth date and sex.
#pragma once

#include <QChar>
#include <QDate>
#include <QString>

namespace qelm {

// The whole test: length, digits, region, birth date, check character.
bool IsValidIdentityNumber(const QString& text);
// True when the text is not empty and every character is a digit 0-9.
bool IsAllDigits(const QString& text);
// The birth date part of a number of `length` (15 or 18) characters is a
// real calendar date (century 18, 19 or 20 in an 18-character number; 19 in
// a 15-digit one). It is not compared with today.
bool IsValidIdentityBirthDate(const QString& text, int length);
// The region of issue is a province, autonomous region, municipality or
// special administrative region (or, with a leading "9", a foreigner's
// permanent-residence number issued there).
bool IsValidIdentityRegion(const QString& text);
// The check character computed from the first 17 characters.
QChar GetIdentityCheckChar(const QString& text);
// The 18th character, upper-cased, equals the computed check character.
bool IsIdentityCheckCharValid(const QString& text);

// The birth date a valid number states; a null date for an invalid number.
QDate IdentityBirthDate(const QString& text);
// The sex a valid number states, as the code table names it ("男" for an odd
// sequence digit, "女" for an even one); empty for an invalid number.
QString IdentitySex(const QString& text);

}  // namespace qelm
