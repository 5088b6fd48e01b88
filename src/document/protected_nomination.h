// The refusal every change of a submitted nomination meets: while the
// nomination is password-protected (submitted), the entry dialogs, the
// command line's writes and a new submission are refused with the same
// information box.
#pragma once

#include "document/word_recommendation.h"

namespace qelm {

// The information box that tells the user to unprotect the nomination first.
void ShowProtectedNotice();

// True, after showing the notice, when the document is password-protected.
// A document whose state cannot be told is not refused (the failure is logged).
bool RefusedAsProtected(TWordRecommendation& document);

}  // namespace qelm
