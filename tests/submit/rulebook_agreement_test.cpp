// The gates agree: one table of values, generated from the descriptors of all
// six award types, passes through every gate. A dialog's OK and `qelm write`
// take a part-list entry (JudgeListValue); the check turns the value read
// from the document into the data file's item (engine::AddItem, after the
// generators' rule for a required value); the office judges that item
// (JudgePartData). A value one gate refuses, every gate refuses; a value one
// accepts, every gate accepts, and the item the check writes reads back as
// the office reads it. A value kind is added by adding rows to Samples().
#include "document/part_engine_support.h"
#include "host/profile_lookups.h"
#include "profile/data_judgement.h"
#include "profile/json/json_reader.h"
#include "profile/json/json_writer.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace qelm::testing {
namespace {

using rules::Kind;

struct Sample {
  QString text;
  bool valid;        // what every gate must answer for a value that may be blank
  const char* what;  // for the failure message
  // A character no document holds: refused where it is typed; a document
  // never gives it to the check (its writer drops it, its reader refuses a NUL).
  bool typedOnly = false;
};

QString FirstText(const QString& table) {
  QStringList texts;
  CodeTablesInForce().GetLstResult(table, texts);
  return texts.value(0);
}

QString Repeat(const QString& piece, qsizetype times) { return piece.repeated(times); }

// Values for a descriptor: valid ones, at and over its limits, blank-like,
// troublesome characters, malformed numbers, unknown codes.
// A value from whose text the document derives a code (an award's name) is
// sampled as a text of that code's table.
std::vector<Sample> Samples(const rules::ValueDescriptor& d, const QString& derivedTable) {
  std::vector<Sample> s = {
      {QStringLiteral("\u200B"), true, "a zero-width space only (blank)"},
      {QStringLiteral("\u00A0 \u3000"), true, "no-break and ideographic spaces only (blank)"},
      {QStringLiteral("a\uFFFFb"), false, "a noncharacter", true},
      {QStringLiteral("a") + QChar(0x01) + QStringLiteral("b"), false, "a control character", true},
  };
  const bool identity = d.key.endsWith(QLatin1String("PersonIdentifier")) ||
                        d.key.endsWith(QLatin1String("BasicInfoIdentifier"));
  if (!derivedTable.isEmpty()) {
    s.push_back({FirstText(derivedTable), true, "a text of the derived code's table"});
    s.push_back(
        {QStringLiteral("没有这一项"), false, "a text the derived code's table does not know"});
    return s;
  }
  switch (d.kind) {
    case Kind::WholeNumber:
      s.push_back({"12", true, "digits"});
      s.push_back({"007", true, "leading zeros"});
      for (const char* bad : {"-5", "1e3", "+5", "1,000", "1.5", "十二", "0x10"})
        s.push_back({bad, false, "no whole number"});
      break;
    case Kind::Year:
      s.push_back({"2010", true, "a year"});
      for (const char* bad : {"10", "20100", "2010年", "2e3"}) s.push_back({bad, false, "no year"});
      break;
    case Kind::Money:
      for (const char* good : {"12.5", "100000000", "9999999999999999", "-3.25", "0.10", "7."})
        s.push_back({good, true, "an amount"});
      for (const char* bad : {"1e3", "+5", "1,000.00", "3.456", ".5", "--1", "1.2.3", "inf"})
        s.push_back({bad, false, "no amount"});
      break;
    case Kind::Date:
      s.push_back({"2010-05-20", true, "a date"});
      for (const char* bad : {"2010-02-30", "2010/05/20", "20100520", "2010-5-20"})
        s.push_back({bad, false, "no date"});
      break;
    case Kind::YesNo:
      s.push_back({"是", true, "是"});
      s.push_back({"否", true, "否"});
      s.push_back({" 是", true, "是 after a blank (trimmed)"});
      for (const char* bad : {"yes", "true", "1", "是的"})
        s.push_back({bad, false, "not 是 or 否"});
      break;
    case Kind::CodeText:
      s.push_back({FirstText(d.codeTable), true, "a text of its table"});
      s.push_back({QStringLiteral(" ") + FirstText(d.codeTable) + QStringLiteral(" "), true,
                   "a text of its table between blanks (trimmed)"});
      s.push_back({QStringLiteral("没有这一项"), false, "a text its table does not know"});
      break;
    case Kind::AwardLevel:
      s.push_back({QStringLiteral("一等奖"), true, "an award level"});
      s.push_back({QStringLiteral("三等奖"), false, "no award level"});
      break;
    case Kind::Text:
    case Kind::SubjectCategory:
      if (identity) {
        s.push_back({"11010519491231002X", true, "an identity number"});
        s.push_back(
            {"11010519491231002x", true, "an identity number, check character in lower case"});
        s.push_back({"110105194912310021", false, "a wrong check character"});
        s.push_back({"11010519491331002X", false, "no birth date"});
        break;
      }
      if (d.charLimit == 0 || d.charLimit >= 11)
        s.push_back({QStringLiteral("甲 & <乙> \"丙\""), true, "markup characters"});
      if (d.charLimit > 0) {
        s.push_back({Repeat(QStringLiteral("字"), d.charLimit), true, "at the character limit"});
        s.push_back(
            {Repeat(QStringLiteral("字"), d.charLimit + 1), false, "over the character limit"});
      }
      if (d.lineLimit > 0) {
        s.push_back({Repeat(QStringLiteral("行\r\n"), d.lineLimit), true, "at the line limit"});
        for (const char* brk : {"\n", "\v", "\f", "\r"})
          s.push_back(
              {Repeat(QStringLiteral("行") + QString::fromLatin1(brk), d.lineLimit + 1).chopped(1),
               false, "over the line limit"});
      }
      break;
    case Kind::Computed:
      break;
  }
  return s;
}

// The entry number a list part's keys carry.
int EntryOf(const rules::PartModel& part) { return part.EntryLimit() > 0 ? 1 : 0; }

// What a blank code gives in the data of each part type.
std::optional<int> CodeWhenBlank(const rules::PartModel& part) {
  return part.partType == QLatin1String("MultiTableFixedRows") ? 0 : -1;
}

const rules::ValueDescriptor* Derived(const rules::PartModel& part,
                                      const rules::ValueDescriptor& d) {
  return rules::DerivedCode(part, d);
}

struct CheckResult {
  bool fails = false;
  json::Value item;
  std::vector<rules::Refusal> reasons;
};

// The check's road for one value read from the document.
CheckResult Check(const rules::PartModel& part, const rules::ValueDescriptor& d,
                  const QString& text) {
  CheckResult r;
  json::Value entry = json::Value::MakeObject();
  try {
    if (d.required && !engine::IsPresent(text))
      engine::Incomplete(rules::Problem::Missing, d.key, EntryOf(part));
    engine::AddItem(entry, d, text, CodeWhenBlank(part), EntryOf(part));
    // The check reads the derived code from the same cell.
    if (const rules::ValueDescriptor* derived = Derived(part, d))
      engine::AddItem(entry, *derived, text, CodeWhenBlank(part), EntryOf(part));
  } catch (const engine::PartIncomplete& e) {
    r.fails = true;
    r.reasons = e.reasons();
  }
  // The data file as written and read again.
  r.item = json::Parse(json::WriteCompact(entry));
  return r;
}

// The office's judgement of the value's item alone.
bool DecodeRefuses(const rules::AwardModel& model, const rules::PartModel& part,
                   const rules::ValueDescriptor& d, const json::Value& entry) {
  json::Value data = entry;
  if (part.EntryLimit() > 0) {
    data = json::Value::MakeArray();
    data.append(entry);
  }
  for (const rules::Refusal& r : rules::JudgePartData(model, part.name, data))
    if (r.key == d.key) return true;
  return false;
}

TEST(RulebookAgreement, EveryGateDecidesAlikeForEveryValueOfEveryAwardType) {
  int judged = 0;
  for (const char* award : {"FMJ", "JBJ", "ZRJ", "GZJ", "JCJ", "HZJ"}) {
    const rules::AwardModel& model = rules::ModelOf(LoadProfileText(award));
    ASSERT_EQ(model.code, award);
    for (const rules::PartModel& part : model.parts) {
      for (const rules::ValueDescriptor& d : part.values) {
        if (d.kind == Kind::Computed) continue;
        const QString key = part.EntryLimit() > 0 ? d.key + QStringLiteral("1") : d.key;
        const rules::ValueDescriptor* derived = Derived(part, d);
        for (const Sample& sample : Samples(d, derived ? derived->codeTable : QString())) {
          const std::string where = QStringLiteral("%1 %2.%3 (%4): %5 “%6”")
                                        .arg(award, part.name, d.key, rules::KindName(d.kind),
                                             QString::fromUtf8(sample.what), sample.text)
                                        .toStdString();
          ++judged;
          const rules::Verdict entered = rules::JudgeListValue(part, key, sample.text);
          const CheckResult checked = Check(part, d, sample.text);
          const bool blank = rules::IsBlankText(sample.text);
          if (blank) {
            // Entered blank clears; the check fails it exactly when it is required.
            EXPECT_TRUE(entered.accepted() && entered.stored.isEmpty()) << where;
            EXPECT_EQ(checked.fails, d.required) << where;
            continue;
          }
          EXPECT_EQ(entered.accepted(), sample.valid) << where;
          if (sample.typedOnly) continue;
          EXPECT_EQ(!checked.fails, sample.valid) << where;
          if (checked.fails) {
            ASSERT_FALSE(checked.reasons.empty()) << where;
            // The reason names the value, or the code derived from it.
            EXPECT_TRUE(checked.reasons.front().key == d.key ||
                        (derived && checked.reasons.front().key == derived->key))
                << where;
            continue;
          }
          EXPECT_FALSE(DecodeRefuses(model, part, d, checked.item)) << where;
          // What the document stores is accepted again as it stands.
          if (entered.accepted()) {
            EXPECT_TRUE(rules::JudgeListValue(part, key, entered.stored).accepted()) << where;
          }
        }
      }
    }
  }
  EXPECT_GT(judged, 2000);
}

// Items the office reads as the nominator typed them.
TEST(RulebookAgreement, NumbersReachTheDataFileAsTyped) {
  rules::ValueDescriptor amount;
  amount.key = QStringLiteral("amount");
  amount.kind = Kind::Money;
  amount.returnType = 3;
  const struct {
    const char* typed;
    const char* stored;
    const char* written;
  } cases[] = {
      {"100000000", "100000000", "100000000"},
      {"9999999999999999", "9999999999999999", "9999999999999999"},
      {"12.5", "12.50", "12.50"},
      {"007.1", "7.10", "7.10"},
      {"-0", "0", "0"},
      {"-3", "-3", "-3"},
  };
  for (const auto& c : cases) {
    const rules::Verdict v = rules::Judge(amount, QString::fromLatin1(c.typed));
    ASSERT_TRUE(v.accepted()) << c.typed;
    EXPECT_EQ(v.stored, c.stored) << c.typed;
    json::Value object = json::Value::MakeObject();
    object.set("amount", *v.data);
    const QString text = json::WriteCompact(json::Parse(json::WriteCompact(object)));
    EXPECT_EQ(text, QStringLiteral("{\"amount\":%1}").arg(QString::fromLatin1(c.written)))
        << c.typed;
  }
  EXPECT_EQ(rules::SumOfAmounts({"9999999999999999", "0.01", "-1.5", "x"}), "9999999999999997.51");
}

TEST(RulebookAgreement, BlankAndLinesAreDefinedOnce) {
  for (const char* blank : {"", " ", "\t\r\n", "\u00A0", "\u200B", "\uFEFF", "\u3000", "\u2060"})
    EXPECT_TRUE(rules::IsBlankText(QString::fromUtf8(blank))) << blank;
  for (const char* filled : {"a", "\u200Ba", "0", "。"})
    EXPECT_FALSE(rules::IsBlankText(QString::fromUtf8(filled))) << filled;
  EXPECT_EQ(rules::SplitDataLines(QStringLiteral("a\r\nb\rc\nd\ve\ff\n")).size(), 6);
  // The data file splits into paragraphs exactly where the lines are counted.
  const QString text = QStringLiteral("一\v二\f三");
  EXPECT_EQ(rules::TextToJsonMarkup(text).count(QStringLiteral("<p>")),
            rules::SplitDataLines(text).size());
}

TEST(RulebookAgreement, UnitNatureOtherHasADataValueOfItsType) {
  // 其他 is coded "H", which the integer member cannot take: its place in the table (9).
  EXPECT_EQ(rules::DataCode("tUnitNature", QStringLiteral("其他")), 9);
  EXPECT_EQ(rules::DataCode("tUnitNature", QStringLiteral("军队")), 8);
  EXPECT_EQ(rules::DataCode("tUnitNature", QStringLiteral("无此性质")), std::nullopt);
}

}  // namespace
}  // namespace qelm::testing
