// The lenient JSON reader of the profiles, the code tables and the data files.
//
// Beyond strict JSON it accepts member names without quotes, a comma before a
// closing brace or bracket, raw control characters inside strings (the compact
// writer escapes only the quotation mark, the backslash and NUL), and a later
// duplicate member replacing the earlier one.
#pragma once

#include "profile/json/json_value.h"

#include <QString>

#include <stdexcept>

namespace qelm::json {

class ParseError : public std::runtime_error {
 public:
  ParseError(const QString& message, int line, int column);
  int line() const { return line_; }
  int column() const { return column_; }

 private:
  int line_;
  int column_;
};

// Parses a whole text holding one value. Throws ParseError.
Value Parse(QStringView text);
// Parse for a text parsed again and again (the award profiles): the values of
// the last few texts given are kept and handed out again for the same text.
// Values copy on write, so a caller may change its copy.
Value ParseKept(const QString& text);

}  // namespace qelm::json
