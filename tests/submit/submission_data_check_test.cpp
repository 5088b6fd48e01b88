// The office's judgement of a data file: strict JSON, and every part of its
// award type present with data.
#include "submit/submission_data_check.h"

#include "document/part_engine_support.h"
#include "host/profile_lookups.h"
#include "profile/json/json_writer.h"
#include "submit/kvx_part.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace qelm {
namespace {

// The part names come from the part manager built on the award's profile text; DataFile writes one
// member per name, and the first test compares the verdict's part count with this list's size.
QStringList PartsOf(const char* award) {
  QStringList parts;
  TKVXPartManager(LoadProfileText(award)).GetFormsToGetInfo(parts);
  return parts;
}

// A text every gate takes for a value.
QString SampleText(const rules::ValueDescriptor& d) {
  // The code table's texts are fetched first; for CodeText and Computed values the first text is
  // used, or "1" when the table yields none. Money and WholeNumber both take "1", so the data
  // holds amounts like `"economyBenefitNewProfit1":1`, which later cases rewrite.
  QStringList texts;
  CodeTablesInForce().GetLstResult(d.codeTable, texts);
  switch (d.kind) {
    case rules::Kind::WholeNumber:
    case rules::Kind::Money:
      return QStringLiteral("1");
    case rules::Kind::Year:
      return QStringLiteral("2010");
    case rules::Kind::Date:
      return QStringLiteral("2010-01-01");
    case rules::Kind::YesNo:
      return QStringLiteral("是");
    case rules::Kind::CodeText:
    case rules::Kind::Computed:
      return texts.value(0, QStringLiteral("1"));
    case rules::Kind::AwardLevel:
      return QStringLiteral("一等奖");
    default:
      // In the default branch, a key ending in "Identifier" gets an identity number with a valid
      // check character. Any other key gets plain text.
      return d.key.endsWith(QLatin1String("Identifier")) ? QStringLiteral("11010519491231002X")
                                                         : QStringLiteral("内容");
  }
}

// The data of a part as the check writes it for sample values.
QString PartData(const char* award, const QString& partName) {
  // partName is one of the names PartsOf returns for the same award, and the pointer Part returns
  // is dereferenced as it comes.
  const rules::PartModel& part = *rules::ModelOf(LoadProfileText(award)).Part(partName);
  json::Value entry = json::Value::MakeObject();
  for (const rules::ValueDescriptor& d : part.values)
    engine::AddItem(entry, d, SampleText(d), -1, 1);
  // A part without an entry limit is written as one object. A list part is written as an array
  // holding this single entry.
  if (part.EntryLimit() == 0) return json::WriteCompact(entry);
  json::Value list = json::Value::MakeArray();
  list.append(entry);
  return json::WriteCompact(list);
}

// {"root": {...}} with every part of the award type, as `change` leaves them.
QByteArray DataFile(const char* award, const std::function<void(QStringList&)>& change = {}) {
  // Each member is the text `"name": data`. `change` edits these texts before they are joined, so
  // a case can drop, null, add or rewrite a part.
  QStringList members;
  for (const QString& part : PartsOf(award))
    members << "\"" + part + "\": " + PartData(award, part);
  if (change) change(members);
  // The file opens with a UTF-8 byte order mark and uses CRLF breaks. The valid cases therefore
  // need the check to accept both.
  return "\xEF\xBB\xBF{\r\n  \"root\": {" + members.join(",\r\n").toUtf8() + "}\r\n}\r\n";
}

// A complete file for each award type is valid, is told apart by its parts alone, and counts every
// part.
TEST(SubmissionDataCheck, EveryAwardTypeIsToldByItsParts) {
  for (const char* award : {"FMJ", "JBJ", "ZRJ", "GZJ", "JCJ", "HZJ"}) {
    const SubmissionDataVerdict v = CheckSubmissionData(DataFile(award));
    EXPECT_TRUE(v.valid) << award << ": " << v.problem.toStdString();
    EXPECT_EQ(v.awardCode, award);
    EXPECT_EQ(v.parts, PartsOf(award).size());
  }
}

TEST(SubmissionDataCheck, EscapedPairsAndEscapedBackslashesAreStrictJson) {
  // The replacement holds a valid pair, an escaped backslash followed by plain "ud800", an escaped
  // quote and a second valid pair. None of these is a lone surrogate.
  const SubmissionDataVerdict v = CheckSubmissionData(DataFile("FMJ", [](QStringList& m) {
    // Escaped pairs and escaped backslashes in a text of the part.
    m[0].replace("\"projectBasicInfoKeywords\":\"内容\"",
                 "\"projectBasicInfoKeywords\":\"\\ud83d\\ude00 \\\\ud800 \\\"\\ud800\\udc00\"");
    // This fails when the sample text is not found, so the case cannot pass on untouched data.
    ASSERT_TRUE(m[0].contains("ud83d"));
  }));
  EXPECT_TRUE(v.valid) << v.problem.toStdString();
}

TEST(SubmissionDataCheck, WhatIsNotAWholeNominationIsInvalid) {
  struct Case {
    const char* what;
    QByteArray json;
    const char* problem;  // the start of the verdict's reason
  };
  const Case cases[] = {
      {"a part missing", DataFile("FMJ", [](QStringList& m) { m.removeAt(1); }),
       "missing parts: fmjProjectSummary"},
      {"a null part", DataFile("FMJ", [](QStringList& m) { m[0] = "\"projectBasicInfo\": null"; }),
       "parts without data: projectBasicInfo"},
      {"a part of no award type", DataFile("HZJ", [](QStringList& m) { m << "\"extra\": []"; }),
       "parts the award type does not have: extra"},
      {"a trailing comma", DataFile("FMJ", [](QStringList& m) { m.last() += ","; }),
       "submit.json is not JSON"},
      {"an unquoted name", "{root: {}}", "submit.json is not JSON"},
      {"no root", "{\"data\": {}}", "submit.json is not one object"},
      {"a second member", "{\"root\": {}, \"more\": 1}", "submit.json is not one object"},
      {"an array", "[]", "submit.json is not one object"},
      {"no part at all", "{\"root\": {\"unknown\": 1}}",
       "submit.json holds no part of any award type"},
      {"an amount in exponent form",
       DataFile("JBJ",
                [](QStringList& m) {
                  // The part holding the amount is not known by index, so every member is
                  // searched.
                  for (QString& part : m)
                    part.replace("\"economyBenefitNewProfit1\":1",
                                 "\"economyBenefitNewProfit1\":1e3");
                }),
       "invalid data: economyBenefit: economyBenefitNewProfit1"},
      {"a number without its leading digit, which the Qt parser takes",
       DataFile("JBJ",
                [](QStringList& m) {
                  // Here the JSON parser refuses the text before any value is judged.
                  for (QString& part : m)
                    part.replace("\"economyBenefitNewProfit1\":1",
                                 "\"economyBenefitNewProfit1\":.5");
                }),
       "submit.json is not JSON"},
      {"a code its table does not have",
       DataFile("GZJ",
                [](QStringList& m) {
                  // The sample data writes this code as 1, and 7 is not in its table.
                  for (QString& part : m)
                    part.replace("\"personBasicInfoSex\":1", "\"personBasicInfoSex\":7");
                }),
       "invalid data: personBasicInfo: personBasicInfoSex"},
      {"a lone high surrogate", "{\"root\": {\"x\": \"a\\ud800b\"}}",
       "submit.json holds a lone surrogate escape \\ud800"},
      {"a lone low surrogate", "{\"root\": {\"x\": \"\\\\\\udc00\"}}",
       "submit.json holds a lone surrogate escape \\udc00"},
      {"a high surrogate before a letter", "{\"root\": {\"\\uD83D\\u0041\": 1}}",
       "submit.json holds a lone surrogate escape \\ud83d"},
      {"bytes that are not UTF-8", "{\"root\": {\"x\": \"\xC3\x28\"}}",
       "submit.json is not UTF-8 text"},
  };
  // Every case must be invalid, with a one-line reason that starts with the expected text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SubmissionDataVerdict v = CheckSubmissionData(c.json);
    EXPECT_FALSE(v.valid);
    EXPECT_TRUE(v.problem.startsWith(QString::fromUtf8(c.problem))) << v.problem.toStdString();
    EXPECT_FALSE(v.problem.contains(u'\n'));
  }
}

}  // namespace
}  // namespace qelm
