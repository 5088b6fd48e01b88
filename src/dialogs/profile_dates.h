// The date conventions of the entry dialogs: dates travel in part lists as
// "yyyy-mm-dd" and some dialogs show them as "yyyy年mm月dd日".
#pragma once

#include <QDate>
#include <QString>

#include <stdexcept>

namespace qelm {

// A date text that does not follow the four-two-two digit layout.
class DateConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A blank text gives today. Otherwise four digits of year, any one separator
// character, two digits of month, one separator, two digits of day: both
// 2011-05-20 and 2011年05月20日 parse. Throws DateConversionError for a text
// that does not fit or names no real date.
QDate ParseProfileDate(const QString& text);
// The date in the format of the part lists, "yyyy-mm-dd".
QString FormatProfileDate(const QDate& date);
// Year, connector, two-digit month, connector, two-digit day; a blank
// connector means "-".
QString GetYYMMDDDateStr(const QDate& date, const QString& strConnector);
// "yyyy年mm月dd日".
QString GetYYMMDDDateStr(const QDate& date);

}  // namespace qelm
