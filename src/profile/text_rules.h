// The text rules the whole system shares: what "trimmed" and "blank" mean for
// values read from the document and typed into dialogs. Trimming drops the
// characters of code 32 or less only; what counts as blank is the rulebook's.
#pragma once

#include <QString>
#include <QStringView>

namespace qelm {

// Drops leading and trailing characters of code 32 or less.
QString TrimBlank(QStringView text);
// Drops trailing characters of code 32 or less.
QString TrimBlankRight(QStringView text);
// True when nothing but white space and invisible format characters (the
// rulebook's blank, value_rules.h): a value of U+200B or U+00A0 is not filled.
bool IsBlank(QStringView text);
// Every character of the Unicode general category private use (Co) replaced by a blank.
QString ReplacePrivateUseChars(QStringView text);

// Characters a document cannot hold: an XML document (and so Word and every
// office suite) refuses C0 controls, lone surrogates, U+FFFE and U+FFFF. The
// controls the document's text maps to marks pass: tab, line feed, carriage
// return, line break (\v) and page break (\f).
// The index of the first such character in the text, or -1.
qsizetype FindUnstorableChar(QStringView text);
// The text without them.
QString DropUnstorableChars(QStringView text);
// How a user is told about one: "U+FFFF at character 3".
QString DescribeUnstorableChar(QStringView text, qsizetype index);
// What the desktop tells a user who typed or pasted one.
QString UnstorableCharMessage(QStringView text, qsizetype index);

}  // namespace qelm
