// The date rules the entry dialogs share: a period must not end before it
// starts nor in a year after the award year being nominated for.
#pragma once

#include <QDate>

namespace qelm {

// True when end is not before start and the year of end is not after
// awardYear.
bool CheckDateRange(const QDate& start, const QDate& end, int awardYear);
// The same with the award year of the host context.
bool CheckDateRange(const QDate& start, const QDate& end);

// A period that lasts at least one day: CheckDateRange holds and start is
// strictly before end (the award year of the host context).
bool IsProperPeriod(const QDate& start, const QDate& end);

// True when the date lies in a year after the award year of the host context.
bool IsAfterAwardYear(const QDate& date);

}  // namespace qelm
