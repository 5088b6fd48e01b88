/*
 * Tests the lenient JSON reader and the order in which objects list members. Parse accepts
 * unquoted names, trailing commas, tabs and raw line breaks in strings, a later duplicate replaces
 * the earlier one, and at() follows a dotted path whose segments are always member names.
 * Malformed text and deep nesting throw ParseError carrying a line and column. Members are walked
 * in reader order, set by ReaderHash rather than by insertion, and parameterized cases fix that
 * order for the parts of the award data.
 */
#include "profile/json/json_reader.h"
#include "profile/json/json_writer.h"

#include <QStringList>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include <algorithm>

namespace qelm::json {
namespace {

// Names come out in the object's walking order, which is the order the tests below compare.
QStringList MemberNames(const Value& object) {
  QStringList names;
  for (const Member& m : object.members()) names << m.name;
  return names;
}

TEST(JsonReader, AcceptsTheLibertiesOfTheProfiles) {
  // Unquoted names at every level, a comma before a closing brace or bracket, tabs.
  Value v = Parse(u"{KVXProfileInfo:{\tPart:{DetailInfo:{a:{Need:1,},},\"Quoted\":[1,2,],},},}");
  EXPECT_EQ(v.at(u"KVXProfileInfo.Part.DetailInfo.a.Need")->toInteger(), 1);
  // The trailing comma in [1,2,] adds no element.
  EXPECT_EQ(v.at(u"KVXProfileInfo.Part.Quoted")->size(), 2);
}

TEST(JsonReader, LaterDuplicateReplacesEarlier) {
  Value v = Parse(u"{a:1,b:2,a:\"second\"}");
  EXPECT_EQ(v.find(u"a")->toString(), QStringLiteral("second"));
  // The duplicate replaces the value in place, so the member count stays at 2.
  EXPECT_EQ(v.members().size(), 2u);
}

TEST(JsonReader, DigitSegmentNamesAMemberNeverAnIndex) {
  Value v = Parse(
      u"{FormsToShowIndex:{MaxIndex:10,\"10\":{FormClass:\"TFrmIntellectualProperty\"}},list:["
      u"\"x\"]}");
  EXPECT_EQ(v.at(u"FormsToShowIndex.10.FormClass")->toString(),
            QStringLiteral("TFrmIntellectualProperty"));
  // A digit segment never indexes an array, so list.0 is null.
  EXPECT_EQ(v.at(u"list.0"), nullptr);
  EXPECT_EQ(v.at(u"FormsToShowIndex.11.FormClass"), nullptr);
  // A segment past a number, or a member that is absent, gives null rather than throwing.
  EXPECT_EQ(v.at(u"FormsToShowIndex.MaxIndex.x"), nullptr);
}

TEST(JsonReader, IntegerAndTextConversions) {
  Value v = Parse(u"{n:42,s:\"17\",t:\"abc\",neg:-3}");
  EXPECT_EQ(v.find(u"n")->toString(), QStringLiteral("42"));
  EXPECT_EQ(v.find(u"s")->toInteger(), 17);
  bool ok = true;
  // Text that is not a number gives 0 and sets ok to false.
  EXPECT_EQ(v.find(u"t")->toInteger(&ok), 0);
  EXPECT_FALSE(ok);
  EXPECT_EQ(v.find(u"neg")->toInteger(), -3);
}

TEST(JsonReader, StringsWithEscapesRawControlsAndChinese) {
  Value v = Parse(QStringLiteral("{a:\"甲\\\"乙\\\\丙\\u4e01\",b:\"line1\r\nline2\"}"));
  EXPECT_EQ(v.find(u"a")->toString(), QStringLiteral("甲\"乙\\丙丁"));
  EXPECT_EQ(v.find(u"b")->toString(), QStringLiteral("line1\r\nline2"));
}

TEST(JsonReader, MalformedTextGivesAnErrorWithItsPlace) {
  const char16_t* cases[] = {
      u"",       u"{",       u"{a:}",        u"{a:1 b:2}", u"[1,,2]",  u"{a:\"open}",
      u"{a:1}x", u"{a:tru}", u"{a:\"\\x\"}", u"{:1}",      u"{a:01e}", u"{a:\"\\u12\"}"};
  for (const char16_t* text : cases) {
    // Each case must throw; none may give a partial value.
    EXPECT_THROW(Parse(text), ParseError) << QString::fromUtf16(text).toStdString();
  }
  try {
    Parse(u"{a:1,\n b:}");
    FAIL();
  } catch (const ParseError& e) {
    // Lines and columns count from 1: after the LF, " b:}" puts the closing brace at column 4.
    EXPECT_EQ(e.line(), 2);
    EXPECT_EQ(e.column(), 4);
  }
}

TEST(JsonReader, DeepNestingIsAnErrorNotACrash) {
  // 100000 nested arrays must end in ParseError, so the reader must refuse nesting before this
  // depth.
  QString deep = QString(100000, u'[') + QString(100000, u']');
  EXPECT_THROW(Parse(deep), ParseError);
}

TEST(ReaderOrder, FollowsTheHashNotTheText) {
  // The same members in two text orders walk the same way.
  Value a = Parse(u"{KVXNullStr:\"nil_rm\",ConStr:\"&\",KVXEnterTip:\"x\"}");
  Value b = Parse(u"{KVXEnterTip:\"x\",KVXNullStr:\"nil_rm\",ConStr:\"&\"}");
  // The same members inserted in two text orders are walked in one order.
  EXPECT_EQ(MemberNames(a), MemberNames(b));
  EXPECT_EQ(ReaderHash(u""), 0u);
  // The cast wraps the negative difference to 32 bits.
  EXPECT_EQ(ReaderHash(u"a"), static_cast<std::uint32_t>(97u - 1640562687u));
}

// The member orders of the data the award office reads.
struct OrderCase {
  const char* what;
  // The names in the order the data text writes them.
  QStringList textOrder;
  // The order the reader walks them, which the test expects.
  QStringList readerOrder;
};

class ReaderOrderExamples : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ReaderOrderExamples, WalkInReaderOrder) {
  // Inserted both as written and reversed, so a passing order cannot come from insertion order.
  QStringList reversed = GetParam().textOrder;
  std::reverse(reversed.begin(), reversed.end());
  for (const QStringList& order : {GetParam().textOrder, reversed}) {
    Value object = Value::MakeObject();
    for (const QString& name : order) object.set(name, Value(1));
    QStringList walked = MemberNames(object);
    // Only names listed in readerOrder are kept, so just their relative order is compared.
    walked.removeIf([&](const QString& n) { return !GetParam().readerOrder.contains(n); });
    EXPECT_EQ(walked, GetParam().readerOrder) << GetParam().what;
  }
}

// The prefix is part of each hashed name, e.g. "awardInfo" + "ID" gives "awardInfoID", so the
// order holds only for the full names.
QStringList Prefixed(const QString& prefix, const QStringList& names) {
  QStringList out;
  for (const QString& n : names) out << prefix + n;
  return out;
}

// Each case is one part of the data the award office reads, with its member names in text order
// and in reader order.
INSTANTIATE_TEST_SUITE_P(
    DataFile, ReaderOrderExamples,
    ::testing::Values(
        OrderCase{
            "projectBasicInfo",
            Prefixed(QStringLiteral("projectBasicInfo"),
                     {"ProjectName", "CompleteMen", "CompleteUnit", "RecommendUnit", "AwardType",
                      "NationalEconomy", "SecurityClassification", "CanPublic", "Keywords",
                      "SubjectCategoryCode1", "SubjectCategoryCode2", "SubjectCategoryCode3",
                      "Introduction", "StartDate", "EndDate"}),
            Prefixed(QStringLiteral("projectBasicInfo"),
                     {"Introduction", "CompleteUnit", "CompleteMen", "Keywords", "EndDate",
                      "AwardType", "NationalEconomy", "CanPublic", "SubjectCategoryCode3",
                      "SubjectCategoryCode2", "SubjectCategoryCode1", "SecurityClassification",
                      "ProjectName", "RecommendUnit", "StartDate"})},
        OrderCase{
            "awardInfo",
            Prefixed(QStringLiteral("awardInfo"), {"ID", "ItemName", "ItemDate", "TypeName",
                                                   "TypeNameExtra", "Rank", "Unit", "UnitExtra"}),
            Prefixed(QStringLiteral("awardInfo"), {"TypeNameExtra", "ID", "ItemName", "ItemDate",
                                                   "TypeName", "UnitExtra", "Unit", "Rank"})},
        OrderCase{"completeUnit",
                  Prefixed(QStringLiteral("completeUnit"),
                           {"ID", "Name", "Location", "Order", "Nature", "Fax", "ContactPerson",
                            "ContactPhone", "MobilePhone", "Address", "ZipCode", "Email",
                            "OrganizationCode", "Contribution"}),
                  Prefixed(QStringLiteral("completeUnit"),
                           {"MobilePhone", "ZipCode", "Address", "Email", "ID", "Nature",
                            "OrganizationCode", "Order", "Fax", "ContactPhone", "Name", "Location",
                            "Contribution", "ContactPerson"})},
        OrderCase{"page-limited part",
                  {"flashEndPage", "flashStartPage"},
                  {"flashStartPage", "flashEndPage"}},
        OrderCase{"FMJ root",
                  {"intellectualProperty", "projectRecommendUnitSuggestion", "completeUnit",
                   "completePersonInfo", "techPlanInfo", "awardInfo", "economyBenefit",
                   "fmjEvaluationAndApplication", "fmjProjectTechnologyInvention",
                   "fmjProjectSummary", "projectBasicInfo"},
                  // The data file lists the parts in reader order, not in checking order.
                  {"intellectualProperty", "fmjProjectTechnologyInvention", "techPlanInfo",
                   "fmjEvaluationAndApplication", "projectRecommendUnitSuggestion",
                   "economyBenefit", "completeUnit", "completePersonInfo", "projectBasicInfo",
                   "fmjProjectSummary", "awardInfo"}}));

TEST(ReaderOrderPersons, BeginsWithMobilePhoneEndsWithAddress) {
  QStringList keys = Prefixed(QStringLiteral("completePerson"), {"ID",
                                                                 "Name",
                                                                 "Sex",
                                                                 "BirthDate",
                                                                 "BirthPlace",
                                                                 "Nation",
                                                                 "Identifier",
                                                                 "AdministrativeJob",
                                                                 "WorkPlace",
                                                                 "OfficePhone",
                                                                 "CompleteUnit",
                                                                 "HomePhone",
                                                                 "Address",
                                                                 "ZipCode",
                                                                 "Email",
                                                                 "MobilePhone",
                                                                 "Party",
                                                                 "GraduateSchool",
                                                                 "GraduateDate",
                                                                 "EducationalLevel",
                                                                 "TechnicalTitle",
                                                                 "Major",
                                                                 "HighestDegree",
                                                                 "AwardInfo",
                                                                 "InProjectStartDate",
                                                                 "InProjectEndDate",
                                                                 "Contribution"});
  // 27 person fields plus completeMenOrder make the 28 checked below.
  keys << QStringLiteral("completeMenOrder");
  Value object = Value::MakeObject();
  for (const QString& k : keys) object.set(k, Value(1));
  QStringList walked = MemberNames(object);
  ASSERT_EQ(walked.size(), 28);
  EXPECT_EQ(walked.front(), QStringLiteral("completePersonMobilePhone"));
  // Only the ends of the walk are fixed here; the order in between is not checked.
  EXPECT_EQ(walked.back(), QStringLiteral("completePersonAddress"));
}

}  // namespace
}  // namespace qelm::json
