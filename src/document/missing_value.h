// The text a value reader gives for a required value the document does not
// hold (a blank required cell, a blank or missing form field). It begins with
// U+FDD0, a noncharacter no one types, so that it never collides with a value:
// a loss of "-1" typed into the economic table is data like any other number.
// Reading a part into a dialog turns it into the empty value; generating a
// part's data fails the part.
#pragma once

#include <QString>

namespace qelm {

inline const QString kMissingValue = QStringLiteral(u"\uFDD0missing");

inline bool IsMissingValue(const QString& value) { return value == kMissingValue; }

// The text a value reader gives for a cell it could not read (a table or
// cell the document lacks). Reading into a dialog gives the empty value;
// generating fails the part: a failure never becomes a value.
inline const QString kUnreadableValue = QStringLiteral(u"\uFDD0unreadable");

inline bool IsUnreadableValue(const QString& value) { return value == kUnreadableValue; }

// Either marker: no value the document holds.
inline bool IsMarker(const QString& value) {
  return IsMissingValue(value) || IsUnreadableValue(value);
}

}  // namespace qelm
