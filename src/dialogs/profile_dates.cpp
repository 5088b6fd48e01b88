/*
 * Parses and formats the dialogs' date texts: parsing reads digits at fixed positions and never
 * checks the separators, and formatting zero-pads each field.
 */
#include "dialogs/profile_dates.h"

#include "profile/text_rules.h"

namespace qelm {

namespace {

// The size check catches a text cut short: in "2011-05-2" the day slice is "2", which toInt
// accepts.
int Number(const QString& text, int from, int length) {
  const QString digits = text.mid(from, length);
  bool ok = false;
  const int n = digits.toInt(&ok, 10);
  if (!ok || digits.size() != length)
    throw DateConversionError("'" + text.toStdString() + "' is not a valid date");
  return n;
}

}  // namespace

QDate ParseProfileDate(const QString& text) {
  if (IsBlank(text)) return QDate::currentDate();
  // Positions 4 and 7 are skipped, so any separator passes; a slice like 2011-02-30 builds an
  // invalid QDate and throws below.
  const QDate date(Number(text, 0, 4), Number(text, 5, 2), Number(text, 8, 2));
  if (!date.isValid())
    throw DateConversionError("'" + text.toStdString() + "' is not a valid date");
  return date;
}

QString FormatProfileDate(const QDate& date) { return GetYYMMDDDateStr(date, QStringLiteral("-")); }

QString GetYYMMDDDateStr(const QDate& date, const QString& strConnector) {
  const QString c = IsBlank(strConnector) ? QStringLiteral("-") : strConnector;
  // Year 987 with "/" gives 0987/05/20.
  return QStringLiteral("%1%2%3%2%4")
      .arg(date.year(), 4, 10, QLatin1Char('0'))
      .arg(c)
      .arg(date.month(), 2, 10, QLatin1Char('0'))
      .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString GetYYMMDDDateStr(const QDate& date) {
  return QStringLiteral("%1年%2月%3日")
      .arg(date.year(), 4, 10, QLatin1Char('0'))
      .arg(date.month(), 2, 10, QLatin1Char('0'))
      .arg(date.day(), 2, 10, QLatin1Char('0'));
}

}  // namespace qelm
