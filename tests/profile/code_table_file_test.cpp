// Code tables an office supplies: the built-in text passes, as GBK and as
// UTF-8; a longer award list is taken; a file that breaks the layout, a code
// form, a duplicate or a fixed row is refused with one line naming it.
#include "profile/code_table_file.h"

#include "profile/gbk.h"
#include "profile/resource_text.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace qelm::testing {
namespace {

QString Builtin() { return *LoadResourceText(QStringLiteral("AWARDDB")); }

TEST(CodeTableFile, TheBuiltInTablesPassAsGbkAndAsUtf8) {
  EXPECT_NO_THROW(ValidatedCodeTables(ToGbk(Builtin())));
  EXPECT_NO_THROW(ValidatedCodeTables(Builtin().toUtf8()));
}

TEST(CodeTableFile, AnOfficesLongerAwardListIsTaken) {
  QString text = Builtin();
  const QString anchor = QStringLiteral("\"tTechAwardTypeAndUnit\":{");
  ASSERT_TRUE(text.contains(anchor));
  text.replace(anchor,
               anchor + QStringLiteral(
                            "\"300\":{\"strDesc\":\"某省青年科技奖\",\"strDesc1\":\"某省科协\"},"));
  const auto db = ValidatedCodeTables(text.toUtf8());
  EXPECT_EQ(db->GetCodeFromName("tTechAwardTypeAndUnit", QStringLiteral("某省青年科技奖")), "300");
  EXPECT_EQ(db->GetNameFromName("tTechAwardTypeAndUnit", QStringLiteral("某省青年科技奖")),
            QStringLiteral("某省科协"));
}

TEST(CodeTableFile, WhatBreaksTheTablesIsRefusedNamingIt) {
  const struct {
    const char* what;
    QString from;
    QString to;
    const char* named;
  } cases[] = {
      {"a fixed row changed", QStringLiteral("\"女\":\"2\""), QStringLiteral("\"女\":\"3\""),
       "tSex"},
      {"a code of letters", QStringLiteral("\"女\":\"2\""), QStringLiteral("\"女\":\"F\""), "tSex"},
      {"a code given twice", QStringLiteral("\"女\":\"2\""), QStringLiteral("\"女\":\"1\""),
       "twice"},
      {"a table missing", QStringLiteral("\"tSex\":0"), QStringLiteral("\"tSexes\":0"), "tSex"},
      {"no JSON", QStringLiteral("{"), QStringLiteral("["), "JSON"},
  };
  for (const auto& c : cases) {
    QString text = Builtin();
    ASSERT_TRUE(text.contains(c.from)) << c.what;
    text.replace(text.indexOf(c.from), c.from.size(), c.to);
    try {
      ValidatedCodeTables(text.toUtf8());
      ADD_FAILURE() << c.what << " was taken";
    } catch (const CodeTablesRefused& e) {
      EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.named)))
          << c.what << ": " << e.what();
      EXPECT_FALSE(QString::fromUtf8(e.what()).contains(u'\n')) << c.what;
    }
  }
}

}  // namespace
}  // namespace qelm::testing
