// The text rules the whole system shares: what "trimmed" and "blank" mean for
// values read from the document and typed into dialogs. Only characters of code
// 32 or less count as blanks here (an ideographic space U+3000 is content).
#pragma once

#include <QString>
#include <QStringView>

namespace qelm {

// Drops leading and trailing characters of code 32 or less.
QString TrimBlank(QStringView text);
// Drops trailing characters of code 32 or less.
QString TrimBlankRight(QStringView text);
// True when nothing but characters of code 32 or less.
bool IsBlank(QStringView text);
// Every character of the Unicode general category private use (Co) replaced by a blank.
QString ReplacePrivateUseChars(QStringView text);

}  // namespace qelm
