// What `qelm write` refuses before it touches the nomination: every value the
// rulebook refuses (profile/value_rules.h), as an entry dialog would. The
// document is left unchanged.
#pragma once

#include "app/nomination_context.h"
#include "document/part_list.h"
#include "profile/award_model.h"

#include <stdexcept>

namespace qelm::app {

// A part list that cannot be written; the message is one line for the user.
class PartListRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The model of a part of the host's profile.
const rules::PartModel& ModelOfPart(const NamedPart& part);

// The part list of a JSON object's members, each value as the document stores
// it (a code-table text trimmed, a number normalised). Refused
// (PartListRefused) when a member is not a key of the part at that entry (a
// part read once takes its keys alone, a list part a key followed by an entry
// number 1 to its limit, written without leading zeros), is no text, or is a
// value the rulebook refuses.
PartList RefusedOrAccepted(const NamedPart& part, const json::Value& object);

}  // namespace qelm::app
