/*
 * Checks date periods for the entry dialogs, taking the award year from the host context when none
 * is passed.
 */
#include "dialogs/check_date_range.h"

#include "host/host_context.h"

namespace qelm {

bool CheckDateRange(const QDate& start, const QDate& end, int awardYear) {
  return !(end < start) && end.year() <= awardYear;
}

bool CheckDateRange(const QDate& start, const QDate& end) {
  return CheckDateRange(start, end, Ctx().AwardYear);
}

bool IsProperPeriod(const QDate& start, const QDate& end) {
  // Equal dates pass CheckDateRange, because !(end < start) holds, but they fail IsProperPeriod.
  return CheckDateRange(start, end) && start < end;
}

bool IsAfterAwardYear(const QDate& date) { return date.year() > Ctx().AwardYear; }

}  // namespace qelm
