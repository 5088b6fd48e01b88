// Numbers as the money fields show them: a lenient reading in which anything
// that is not a number counts as 0, and the general number format.
#pragma once

#include <QString>

namespace qelm {

// The number a text holds; 0 for an empty text or one that is not a number.
double LenientNumber(const QString& text);
// The shortest text with up to 15 significant digits, no trailing zeros, "."
// as the decimal separator and never an exponent: 3.75, 0.3, -1, 0.
QString GeneralNumberText(double value);

}  // namespace qelm
