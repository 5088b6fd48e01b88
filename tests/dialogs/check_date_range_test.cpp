// The date rule of every dialog with a period: an end not before the start,
// in no year after the award year.
#include "dialogs/check_date_range.h"
#include "host/host_context.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace qelm::testing {
namespace {

TEST(CheckDateRange, EndNotBeforeStartAndNotAfterTheAwardYear) {
  struct Case {
    QDate start, end;
    bool range, period;
  } cases[] = {
      {QDate(2010, 1, 1), QDate(2012, 6, 30), true, true},
      {QDate(2012, 6, 30), QDate(2012, 6, 30), true, false},  // one day: a range, no period
      {QDate(2012, 7, 1), QDate(2012, 6, 30), false, false},
      {QDate(2010, 1, 1), QDate(2026, 12, 31), true, true},  // the award year itself
      {QDate(2010, 1, 1), QDate(2027, 1, 1), false, false},  // a year after it
      {QDate(2027, 1, 1), QDate(2027, 1, 1), false, false},
  };
  Ctx().AwardYear = 2026;
  for (const Case& c : cases) {
    EXPECT_EQ(CheckDateRange(c.start, c.end, 2026), c.range)
        << c.start.toString(Qt::ISODate).toStdString() << " "
        << c.end.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(CheckDateRange(c.start, c.end), c.range)
        << c.start.toString(Qt::ISODate).toStdString() << " "
        << c.end.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(IsProperPeriod(c.start, c.end), c.period)
        << c.start.toString(Qt::ISODate).toStdString() << " "
        << c.end.toString(Qt::ISODate).toStdString();
  }
  EXPECT_FALSE(IsAfterAwardYear(QDate(2026, 12, 31)));
  EXPECT_TRUE(IsAfterAwardYear(QDate(2027, 1, 1)));
}

}  // namespace
}  // namespace qelm::testing
