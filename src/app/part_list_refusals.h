// What `qelm write` refuses before it touches the nomination: everything an
// entry dialog would not let through. The document is left unchanged.
#pragma once

#include "app/nomination_context.h"
#include "document/part_list.h"

#include <stdexcept>

namespace qelm::app {

// A part list that cannot be written; the message is one line for the user.
class PartListRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How many entries a list part holds (persons and units: MaxLines; a list
// table: two pages of rows, 2 × RowNumPerPage − 1); 0 for a part read once.
int EntryLimit(const NamedPart& part);

// The part list of a JSON object's members, refused (PartListRefused) when a
// member is not a key of the part at that row (a part read once takes its
// keys alone, a list part a key followed by an entry number 1 to its limit),
// names a value the document computes, is no text, is longer than its
// character or line limit, is not a text its code table knows (a list whose
// texts are picked, not typed), or is not an award level a check box offers.
PartList RefusedOrAccepted(const NamedPart& part, const json::Value& object);

}  // namespace qelm::app
