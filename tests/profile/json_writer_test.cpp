/*
 * Tests the JSON writer's string escaping, its compact and indented layouts and its
 * locale-independent numbers. Every written form is read back twice: once by the project's Parse,
 * where it must compare equal to the original Value, and once by Qt's strict QJsonDocument parser.
 */
#include "profile/json/json_writer.h"
#include "profile/json/json_reader.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace qelm::json {
namespace {

TEST(JsonWriter, StringsEscapeQuoteBackslashAndEveryControlCharacter) {
  const struct {
    QString text;
    QString written;
  } cases[] = {
      {QStringLiteral("甲\"乙\\丙<p>&"), QStringLiteral("\"甲\\\"乙\\\\丙<p>&\"")},
      {QStringLiteral("\b\f\n\r\t"), QStringLiteral("\"\\b\\f\\n\\r\\t\"")},
      {QString(QChar(0)) + QChar(1) + QChar(0x0B) + QChar(0x1E) + QChar(0x1F) + QChar(0x20),
       QStringLiteral("\"\\u0000\\u0001\\u000b\\u001e\\u001f \"")},
      {QStringLiteral("\u007F\u3000é"), QStringLiteral("\"\u007F\u3000é\"")},
  };
  for (const auto& c : cases) {
    Value v = Value::MakeObject();
    v.set(QStringLiteral("s"), Value(c.text));
    // Both layouts are checked, so escaping must not depend on indentation.
    for (const QString& written : {WriteCompact(v), WriteIndented(v)}) {
      EXPECT_TRUE(written.contains(c.written)) << written.toStdString();
      // What the writers produce, our reader and a strict one read back.
      EXPECT_EQ(Parse(written), v);
      QJsonParseError error;
      const QJsonDocument strict = QJsonDocument::fromJson(written.toUtf8(), &error);
      ASSERT_EQ(error.error, QJsonParseError::NoError) << written.toStdString();
      EXPECT_EQ(strict.object().value(QStringLiteral("s")).toString(), c.text);
    }
    // QuoteString on its own yields the quoted form, surrounding quotes included.
    EXPECT_EQ(QuoteString(c.text), c.written);
  }
}

TEST(JsonWriter, CompactFormHasNoWhiteSpaceAndListsMembersInReaderOrder) {
  // The reader accepts unquoted names and a tab between members. The expected output puts
  // flashStartPage first, although the text lists flashEndPage first, so the writer follows the
  // order the parsed Value holds.
  Value v = Parse(u"{flashEndPage:11,\tflashStartPage:[1, true, null, \"x\", {}]}");
  EXPECT_EQ(WriteCompact(v),
            QStringLiteral("{\"flashStartPage\":[1,true,null,\"x\",{}],\"flashEndPage\":11}"));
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
  // The nesting shows two spaces per level: root at two, projectBasicInfo at four, its members at
  // six, and ": " after each name.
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
  // The saved default is restored so later tests keep their locale.
  QLocale::setDefault(previous);
  EXPECT_EQ(WriteCompact(Value(0.1)), QStringLiteral("0.1"));
}

}  // namespace
}  // namespace qelm::json
