/*
 * Tests PartList, a list of values by name kept in insertion order. Setting an empty value removes
 * the entry, and an absent name reads as an empty string. Setting a name that is already present
 * replaces its value in place, and names are compared without regard to case.
 */
#include "document/part_list.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace qelm {
namespace {

TEST(PartList, EmptyValueRemovesAndAbsentReadsEmpty) {
  PartList list;
  list.setValue(QStringLiteral("awardInfoItemName1"), QStringLiteral("甲\r\n乙"));
  list.setValue(QStringLiteral("awardInfoItemName2"), QStringLiteral("丙"));
  list.setValue(QStringLiteral("awardInfoItemName1"), QStringLiteral("丁"));  // replaced in place
  // The replaced name keeps its first position.
  EXPECT_EQ(list.names(), (QStringList{QStringLiteral("awardInfoItemName1"),
                                       QStringLiteral("awardInfoItemName2")}));
  EXPECT_EQ(list.value(QStringLiteral("awardInfoItemName1")), QStringLiteral("丁"));
  list.setValue(QStringLiteral("awardInfoItemName1"), QString());
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(list.value(QStringLiteral("awardInfoItemName9")), QString());
  // Removing a name that is not there changes nothing.
  list.setValue(QStringLiteral("nothing"), QString());
  EXPECT_EQ(list.count(), 1);
}

TEST(PartList, NamesMatchWithoutRegardToCase) {
  // A list column bound to the stem "WorkHistoryPeriod" must feed the key "workHistoryPeriod".
  PartList list;
  list.setValue(QStringLiteral("WorkHistoryPeriod1"), QStringLiteral("2001-01-01至2005-01-01"));
  EXPECT_EQ(list.value(QStringLiteral("workHistoryPeriod1")),
            QStringLiteral("2001-01-01至2005-01-01"));
  // A name differing only in case overwrites the same entry instead of adding one.
  list.setValue(QStringLiteral("workhistoryperiod1"), QStringLiteral("x"));
  EXPECT_EQ(list.count(), 1);
}

}  // namespace
}  // namespace qelm
