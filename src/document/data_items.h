// Turning text read from the nomination into the items of the data file.
#pragma once

#include "profile/json/json_value.h"

#include <QString>

#include <optional>
#include <stdexcept>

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
// quotation marks, ampersands and angle brackets as HTML entities. Paragraph
// marks, manual line breaks and page breaks all end a line. Other control
// characters (tabs, pictures, special hyphens) stay; the JSON writers escape them.
QString TextToJsonMarkup(const QString& text);
// One left-to-right pass: " & < > become &quot; &amp; &lt; &gt;.
QString EscapeHtml(const QString& text);

// A value that cannot become the item its ReturnType asks for.
class InvalidValue : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The item of a value for ReturnType 0, 1, 3 and 5; nothing for the types that
// write no member (-1, 4, 7, 8 and unknown codes). ReturnType 6 is the caller's:
// what a missing code gives differs by part type. A blank number is 0; a text
// that, trimmed, is no decimal integer (1) or no finite decimal number with a
// point (3) raises InvalidValue: "1,234.5" and "2010年" never become 0.
std::optional<json::Value> ToDataItem(const QString& value, int returnType);

// The integer of a code-table code; nothing when the code is not an integer.
std::optional<int> CodeAsInteger(const QString& code);

}  // namespace qelm
