#include "profile/json/json_reader.h"
#include "profile/json/json_writer.h"

#include <QLocale>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace qelm::json {
namespace {

TEST(JsonWriter, CompactFormEscapesOnlyQuoteBackslashAndNul) {
  Value v = Value::MakeObject();
  v.set(QStringLiteral("s"), Value(QStringLiteral("甲\"乙\\丙") + QChar(0) + QStringLiteral("\r\n<p>&")));
  EXPECT_EQ(WriteCompact(v), QStringLiteral("{\"s\":\"甲\\\"乙\\\\丙\\u0000\r\n<p>&\"}"));
  // What the compact writer produces, the reader reads back.
  EXPECT_EQ(Parse(WriteCompact(v)), v);
}

TEST(JsonWriter, CompactFormHasNoWhiteSpaceAndListsMembersInReaderOrder) {
  Value v = Parse(u"{flashEndPage:11,\tflashStartPage:[1, true, null, \"x\", {}]}");
  EXPECT_EQ(WriteCompact(v), QStringLiteral("{\"flashStartPage\":[1,true,null,\"x\",{}],\"flashEndPage\":11}"));
  EXPECT_EQ(WriteCompact(Value::MakeArray()), QStringLiteral("[]"));
}

TEST(JsonWriter, IndentedFormReadsBackEqual) {
  Value root = Value::MakeObject();
  Value part = Value::MakeObject();
  part.set(QStringLiteral("name"), Value(QStringLiteral("项目")));
  part.set(QStringLiteral("code"), Value(6));
  root.set(QStringLiteral("projectBasicInfo"), part);
  root.set(QStringLiteral("awardInfo"), Value());
  Value envelope = Value::MakeObject();
  envelope.set(QStringLiteral("root"), root);
  QString text = WriteIndented(envelope);
  EXPECT_TRUE(text.contains(QStringLiteral("\n    \"projectBasicInfo\": {\n      \"")));
  EXPECT_TRUE(text.contains(QStringLiteral("\"awardInfo\": null")));
  EXPECT_TRUE(text.contains(QStringLiteral("项目")));
  EXPECT_EQ(Parse(text), envelope);
}

TEST(JsonWriter, NumbersUseAPointWhateverTheLocale) {
  QLocale previous;
  QLocale::setDefault(QLocale(QLocale::German));
  EXPECT_EQ(WriteCompact(Value(1234.5)), QStringLiteral("1234.5"));
  EXPECT_EQ(Value(QStringLiteral("12.75")).toDouble(), 12.75);
  QLocale::setDefault(previous);
  EXPECT_EQ(WriteCompact(Value(0.1)), QStringLiteral("0.1"));
}

}  // namespace
}  // namespace qelm::json
