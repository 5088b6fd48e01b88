// The two written forms of JSON: compact (no white space) and indented. Both
// list members in reader order, write characters outside ASCII as they are and
// escape only the quotation mark, the backslash and NUL inside strings.
#pragma once

#include "profile/json/json_value.h"

#include <QString>

namespace qelm::json {

QString WriteCompact(const Value& value);
// Indented by two blanks a level, lines ended by LF.
QString WriteIndented(const Value& value);

// A double as JSON text: shortest form that reads back equal, "." as the
// decimal separator whatever the locale; non-finite values as 0.
QString FormatNumber(double d);

}  // namespace qelm::json
