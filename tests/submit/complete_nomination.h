// A nomination whose every part is filled in the way the check accepts, for
// the tests that need one that can be submitted.
#pragma once

namespace qelm::testing {

// Fills the host's nomination (initiaMain was called on it) through the part
// engine: every value a user can enter, one entry of each list, a name from
// its code table where a value has one, dates, numbers, two paragraphs of
// each page text, and the award level.
void FillCompleteNomination();

}  // namespace qelm::testing
