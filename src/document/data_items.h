// Turning text read from the nomination into the items of the data file.
#pragma once

#include "profile/value_rules.h"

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

// The text as a data string and its escaping: the rulebook's.
using rules::EscapeHtml;
using rules::TextToJsonMarkup;

}  // namespace qelm
