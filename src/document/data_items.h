// Turning text read from the nomination into the items of the data file.
#pragma once

#include "profile/json/json_value.h"

#include <QString>

#include <optional>

namespace qelm {

// How a value is typed in the generated data (a descriptor's ReturnType).
enum ReturnType {
  kReturnNone = -1,
  kReturnString = 0,
  kReturnInt = 1,
  kReturnFloat = 3,
  kReturnDate = 4,
  kReturnBool = 5,
  kReturnSingleDBTable = 6,
  kReturnMultiDBTable = 7,
  kReturnPlaceHolder = 8,
};

// The text as a data string: one line trimmed, several lines each trimmed in
// "<p>…</p>" (an empty line as one blank); private-use characters as blanks;
// quotation marks, ampersands and angle brackets as HTML entities.
QString TextToJsonMarkup(const QString& text);
// One left-to-right pass: " & < > become &quot; &amp; &lt; &gt;.
QString EscapeHtml(const QString& text);

// The item of a value for ReturnType 0, 1, 3 and 5; nothing for the types that
// write no member (-1, 4, 7, 8 and unknown codes). ReturnType 6 is the caller's:
// what a missing code gives differs by part type.
std::optional<json::Value> ToDataItem(const QString& value, int returnType);

// The integer of a code-table code; nothing when the code is not an integer.
std::optional<int> CodeAsInteger(const QString& code);

}  // namespace qelm
