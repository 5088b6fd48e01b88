/*
 * Converts between money-field text and doubles: reading treats anything unparsable or infinite as
 * 0, and writing keeps up to 15 significant digits, spelling exponent forms out as plain digits.
 */
#include "dialogs/number_text.h"

#include <cmath>

namespace qelm {

double LenientNumber(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  return ok && std::isfinite(value) ? value : 0.0;
}

QString GeneralNumberText(double value) {
  if (value == 0.0 || !std::isfinite(value)) return QStringLiteral("0");
  QString text = QString::number(value, 'g', 15);
  if (!text.contains(u'e')) return text;
  // Very large or very small: write the digits out in full.
  const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  // Keeps 15 significant digits: 1.5e-7 has exponent -7, so 21 decimals, then the trailing zeros
  // are cut to give 0.00000015.
  text = QString::number(value, 'f', std::max(0, 14 - exponent));
  if (text.contains(u'.')) {
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
  }
  return text;
}

}  // namespace qelm
