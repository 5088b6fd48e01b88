// The two written forms of JSON: compact (no white space) and indented. Both
// list members in reader order and write characters outside ASCII as they
// are. Inside strings the quotation mark and the backslash are escaped, and so
// is every character below U+0020 (\b \f \n \r \t, the others as \u00XX):
// whatever a user typed, the text is strict JSON.
#pragma once

#include "profile/json/json_value.h"

#include <QString>

namespace qelm::json {

QString WriteCompact(const Value& value);
// Indented by two blanks a level, lines ended by LF.
QString WriteIndented(const Value& value);
// A text as a JSON string literal, quotes included, escaped as above.
QString QuoteString(const QString& text);

// A double as JSON text: shortest form that reads back equal, "." as the
// decimal separator whatever the locale; non-finite values as 0.
QString FormatNumber(double d);

}  // namespace qelm::json
