/*
 * Tests the code-table database TJsonDB against the built-in AWARDDB resource: name-to-code
 * lookups, granting-body lookups, flat lists in code order, the subject-category tree level by
 * level, and each table's kind and row count under TableList. Row counts and codes are checked
 * against the raw resource, parsed separately with json::Parse, so they do not depend on TJsonDB's
 * own reading. Small inline databases in the reader's unquoted-name syntax show the rules for
 * duplicate display text, reader-order ties and codes that are not numbers. The helpers List and
 * Children wrap the out-parameter calls and record a failure whenever the call returns nonzero.
 */
#include "profile/code_tables.h"

#include "profile/json/json_reader.h"
#include "profile/resource_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

#include "support/qt_printers.h"

namespace qelm {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

// The built-in database, parsed once for the whole program.
const TJsonDB& Db() {
  // A function-local static is built on the first call and lives to program exit, so every test
  // that calls Db() reads the same object, and only through const methods.
  static const TJsonDB db;
  return db;
}

// The returned list is what GetLstResult left in it; a nonzero return is recorded as a non-fatal
// failure naming the table, and the calling test goes on.
QStringList List(const QString& table) {
  QStringList list;
  EXPECT_EQ(Db().GetLstResult(table, list), 0) << table.toStdString();
  return list;
}

// Rows of one level come back as "code-text", e.g. "11014-数理逻辑" under parent "110"; the parent is
// echoed when the call does not return 0.
QStringList Children(const QString& table, const QString& parent) {
  QStringList list;
  EXPECT_EQ(Db().GetMultiLevelLstResult(table, parent, list), 0) << parent.toStdString();
  return list;
}

// --- GetCodeFromName, GetNameFromName -------------------------------------

struct Lookup {
  // All three are UTF-8 literals, converted with QString::fromUtf8 at the call; an empty expected
  // means that no row matches.
  const char* table;
  const char* name;
  const char* expected;
};

// Any level of the hierarchy is found by its text (数学 110, 数理逻辑 11014, 演绎逻辑学 1101410), and in a
// described table a name matches strDesc or strDesc1; an unknown name, an unknown or empty table
// name and a blank name all give an empty code.
TEST(CodeTables, GetCodeFromName) {
  const Lookup cases[] = {
      {"tSex", "女", "2"},
      {"tSex", "不详", ""},
      {"tSex", "   ", ""},
      {"tSex", " 女", ""},  // only the blank test trims
      {"tUnitNature", "其他", "H"},
      {"tNationality", "达翰尔族", "31"},  // spellings kept as the table has them
      {"tNationality", "达斡尔族", ""},
      {"tAwardType", "科技普及类项目", "11"},
      {"tTechAwardTypeAndUnit", "其它", "999"},  // matches strDesc and strDesc1 of one row
      {"tTechAwardTypeAndUnit", "南宁市科学技术进步奖", "0"},
      {"tTechAwardTypeAndUnit", "国家最高科学技术奖", "14"},
      {"tTechAwardTypeAndUnit", "中国酒业协会科学技术奖", "143"},
      {"tTechAwardTypeAndUnit", "中华医学会", "19"},  // a granting body finds its award
      {"tSubjectCategory", "数学", "110"},
      {"tSubjectCategory", "数理逻辑", "11014"},
      {"tSubjectCategory", "演绎逻辑学", "1101410"},
      {"tRecommendUnit", "备选单位3", "999"},
      {"tNoSuchTable", "男", ""},
      {"", "男", ""},
  };
  // EXPECT rather than ASSERT, so one wrong row is reported with its table and name and the rest
  // still run.
  for (const Lookup& c : cases)
    EXPECT_EQ(Db().GetCodeFromName(QString::fromUtf8(c.table), QString::fromUtf8(c.name)),
              QString::fromUtf8(c.expected))
        << c.table << " / " << c.name;
}

// GetNameFromName returns strDesc1 of the row whose strDesc is the name; a name found only as
// strDesc1, a blank name or table, a flat table and an unknown table all give an empty string.
TEST(CodeTables, GetNameFromNameGivesTheGrantingBody) {
  const Lookup cases[] = {
      {"tTechAwardTypeAndUnit", "国家自然科学奖", "国务院"},
      {"tTechAwardTypeAndUnit", "柳州市科学技术进步奖", "柳州市人民政府"},
      {"tTechAwardTypeAndUnit", "中国机械工业科学技术奖", "中国机械工业联合会、中国机械工程学会"},
      {"tTechAwardTypeAndUnit", "其它", "其它"},
      {"tTechAwardTypeAndUnit", "国务院", ""},  // a body is not an award
      {"tTechAwardTypeAndUnit", "无此奖项", ""},
      {"tTechAwardTypeAndUnit", " ", ""},
      {" ", "国家自然科学奖", ""},
      {"tSex", "男", ""},
      {"tNoSuchTable", "国家自然科学奖", ""},
  };
  for (const Lookup& c : cases)
    EXPECT_EQ(Db().GetNameFromName(QString::fromUtf8(c.table), QString::fromUtf8(c.name)),
              QString::fromUtf8(c.expected))
        << c.table << " / " << c.name;
}

// --- Lists ------------------------------------------------------------------

TEST(CodeTables, FlatListsAreInNumericCodeOrder) {
  // Codes run 1 to 8, and 其他 has code "H", which is not a number and lands last.
  EXPECT_THAT(List("tUnitNature"), ElementsAre("转制研究院所", "非转制研究院所", "学校", "社会团体",
                                               "事业单位", "国有企业", "民营企业", "军队", "其他"));
  // All 58 rows of the table appear, one entry each.
  const QStringList nationalities = List("tNationality");
  ASSERT_EQ(nationalities.size(), 58);
  EXPECT_EQ(nationalities.first(), "汉族");
  EXPECT_EQ(nationalities[9], "朝鲜族");  // "10" after "09"
  EXPECT_EQ(nationalities.last(), "其他");
  // 南宁市科学技术进步奖 has code "0" and 国家最高科学技术奖 code "14", so indexes 0 to 14 follow codes 0 to 14; 其它
  // with code "999" is last.
  const QStringList awards = List("tTechAwardTypeAndUnit");
  EXPECT_EQ(awards.first(), "南宁市科学技术进步奖");
  EXPECT_EQ(awards[14], "国家最高科学技术奖");
  EXPECT_EQ(awards.last(), "其它");
}

// Blank names leave the list untouched and still return 0; a known table of the wrong kind returns
// 0 and empties the list; an unknown table returns -1.
TEST(CodeTables, ListFailuresAndBlankNames) {
  QStringList list{"kept"};
  EXPECT_EQ(Db().GetLstResult("  ", list), 0);
  EXPECT_THAT(list, ElementsAre("kept"));
  EXPECT_EQ(Db().GetMultiLevelLstResult("tSubjectCategory", " ", list), 0);
  EXPECT_THAT(list, ElementsAre("kept"));
  EXPECT_EQ(Db().GetMultiLevelLstResult("", "0", list), 0);
  EXPECT_THAT(list, ElementsAre("kept"));

  // The call also clears what the list held before, here "kept".
  EXPECT_EQ(Db().GetLstResult("tSubjectCategory", list), 0);  // a hierarchy has no flat list
  EXPECT_TRUE(list.isEmpty());
  // Refilled so that the next call is seen to clear the list too.
  list = {"stale"};
  EXPECT_EQ(Db().GetMultiLevelLstResult("tSex", "0", list), 0);  // a flat table has no levels
  EXPECT_TRUE(list.isEmpty());

  EXPECT_EQ(Db().GetLstResult("tNoSuchTable", list), -1);
  EXPECT_EQ(Db().GetMultiLevelLstResult("tNoSuchTable", "0", list), -1);
  // TableList and Type are the names of the structure itself, not tables, and are refused with -1
  // like an unknown table.
  EXPECT_EQ(Db().GetLstResult("TableList", list), -1);
  EXPECT_EQ(Db().GetLstResult("Type", list), -1);
  EXPECT_EQ(Db().TableKind("tNoSuchTable"), -1);
}

// kFlatList picks the flat list; any other second argument is taken as a parent code and gives
// "code-text" rows of that level.
TEST(CodeTables, GetListChoosesFlatOrLevelByParent) {
  QStringList list;
  EXPECT_EQ(Db().GetList("tSex", TJsonDB::kFlatList, list), 0);
  EXPECT_THAT(list, ElementsAre("男", "女"));
  EXPECT_EQ(Db().GetList("tSubjectCategory", "11014", list), 0);
  EXPECT_THAT(list, Contains("1101410-演绎逻辑学"));
}

TEST(CodeTables, SubjectCategoryLevels) {
  const char* const firstLevel[] = {"110-数学",
                                    "120-信息科学与系统科学",
                                    "130-力学",
                                    "140-物理学",
                                    "150-化学",
                                    "160-天文学",
                                    "170-地球科学",
                                    "180-生物学",
                                    "210-农业科学技术",
                                    "220-林业科学技术",
                                    "230-家畜禽、兽医科学技术",
                                    "240-水产科学技术",
                                    "310-基础医学",
                                    "320-临床医学",
                                    "330-预防医学与卫生学",
                                    "350-药学",
                                    "360-中医、中药学",
                                    "370-生物医学工程科学技术",
                                    "410-工程与技术基础学科",
                                    "415-地球自然资源调查科学技术",
                                    "420-测绘科学技术",
                                    "430-材料科学技术",
                                    "440-矿山科学技术",
                                    "445-石油、天然气科学技术",
                                    "450-冶金科学技术",
                                    "460-机械科学技术",
                                    "465-仪器仪表科学技术",
                                    "470-动力与电气科学技术",
                                    "490-核科学技术",
                                    "510-电子与通信科学技术",
                                    "515-自动控制科学技术",
                                    "520-计算机科学技术",
                                    "530-化工科学技术",
                                    "540-纺织科学技术",
                                    "545-轻工业科学技术",
                                    "550-食品科学技术",
                                    "560-土木建筑科学技术",
                                    "570-水利科学技术",
                                    "580-交通运输科学技术",
                                    "590-航空科学技术",
                                    "610-环境科学技术",
                                    "615-自然灾害监测、预报科学技术",
                                    "620-民用安全科学技术",
                                    "780-考古学",
                                    "870-信息资源管理技术",
                                    "890-体育运动科学",
                                    "910-软科学",
                                    "999-特殊学科"};
  QStringList expected;
  for (const char* row : firstLevel) expected << QString::fromUtf8(row);
  // Unordered, since the test fixes which 48 rows sit under "0" but not their order.
  EXPECT_THAT(Children("tSubjectCategory", "0"), UnorderedElementsAreArray(expected));

  EXPECT_THAT(Children("tSubjectCategory", "110"), Contains("11011-数学史"));
  EXPECT_THAT(Children("tSubjectCategory", "110"), Contains("11014-数理逻辑"));
  EXPECT_THAT(Children("tSubjectCategory", "11014"), Contains("1101410-演绎逻辑学"));
  // "370" has no children and "12345" is no code; both return 0 with an empty list, which Children
  // checks.
  EXPECT_TRUE(Children("tSubjectCategory", "370").isEmpty());
  EXPECT_TRUE(Children("tSubjectCategory", "12345").isEmpty());
}

// Every row hangs under its parent: walking down from "0" reaches each level,
// and a child's code is its parent's code followed by two digits.
TEST(CodeTables, SubjectCategoryTreeIsWhole) {
  // Rows counted at depth 0, 1 and 2; 48 + 462 + 1625 = 2135, the table's row count in
  // EveryTableWithItsKindAndRows, so no row lies outside the tree.
  int perLevel[3] = {0, 0, 0};
  // A std::function rather than a plain lambda, so that the lambda can call itself through the
  // captured name.
  std::function<void(const QString&, int)> walk = [&](const QString& parent, int level) {
    for (const QString& row : Children("tSubjectCategory", parent)) {
      // The code is the text before the first '-', e.g. "1101410-演绎逻辑学" gives "1101410".
      const QString code = row.left(row.indexOf(u'-'));
      // An ASSERT in a void lambda ends only this call; it also keeps perLevel from being indexed
      // at 3 if a fourth level appeared.
      ASSERT_LT(level, 3) << row.toStdString();
      // Lengths 3, 5 and 7 for levels 0, 1 and 2, e.g. 110, 11014, 1101410.
      EXPECT_EQ(code.size(), 3 + 2 * level) << row.toStdString();
      if (level > 0) {
        EXPECT_TRUE(code.startsWith(parent)) << row.toStdString();
      }
      ++perLevel[level];
      // Each child's code becomes the parent of the next level; rows at level 2 are expected to
      // have no children, or the ASSERT above fails.
      walk(code, level + 1);
    }
  };
  walk(QStringLiteral("0"), 0);
  EXPECT_EQ(perLevel[0], 48);
  EXPECT_EQ(perLevel[1], 462);
  EXPECT_EQ(perLevel[2], 1625);
}

// --- Tables and their rows --------------------------------------------------

struct TableShape {
  // The table's name under TableList, as a UTF-8 literal.
  const char* table;
  // The kind stored under TableList.Type: 0 maps display text to a code, 1 maps a code to strDesc
  // and strDesc1, 2 holds strCode and strParentCode rows.
  int kind;
  // Members in the stored object, so a display text given twice counts once.
  int rows;
};

TEST(CodeTables, EveryTableWithItsKindAndRows) {
  const TableShape tables[] = {
      {"tTechAwardTypeAndUnit", 1, 145},
      {"tSubjectCategory", 2, 2135},
      {"IntellectualPropertyCountry", 0, 7},
      {"tAwardType", 0, 5},
      {"tEducationDegree", 0, 9},
      {"tHighestDegree", 0, 4},
      {"tIntellectualPropertyType", 0, 6},
      {"tNationalEconomy", 0, 20},
      {"tNationality", 0, 58},
      {"tParty", 0, 11},
      {"tProfessionalTitle", 0, 17},
      {"tProvince", 0, 33},
      {"tRecommendUnit", 0, 78},
      {"tSecurityClassification", 0, 4},
      {"tSex", 0, 2},
      {"tTechPlanProjectType", 0, 9},
      {"tUnitNature", 0, 9},
      {"tWantedAwardGrade", 0, 3},
      {"tYesOrNo", 0, 2},
  };
  // A missing resource becomes empty text, which Parse refuses with ParseError, failing the test.
  const json::Value stored =
      json::Parse(LoadResourceText(QStringLiteral("AWARDDB")).value_or(QString()));
  const json::Value* types = stored.at(u"TableList.Type");
  ASSERT_NE(types, nullptr);
  // Type names each table once, so a table added to the resource but not to this list fails here.
  EXPECT_EQ(types->members().size(), std::size(tables));

  for (const TableShape& t : tables) {
    SCOPED_TRACE(t.table);
    const QString name = QString::fromUtf8(t.table);
    EXPECT_EQ(Db().TableKind(name), t.kind);
    const json::Value* rows = stored.at(QStringLiteral("TableList.") + name);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->members().size(), static_cast<std::size_t>(t.rows));
    // A hierarchy has no flat list, so only its kind and row count are checked.
    if (t.kind == TJsonDB::kHierarchy) continue;
    // The list shows every row once, by ascending code ("H" last).
    const QStringList list = List(name);
    EXPECT_EQ(list.size(), t.rows);
    // -1 lies below every code, so the first entry always passes.
    long previous = -1;
    for (const QString& text : list) {
      bool ok = false;
      // A flat row is keyed by its display text with the code as value; a described row is keyed
      // by its code, so the code has to be found through GetCodeFromName.
      const QString code = t.kind == TJsonDB::kFlat ? rows->find(text)->toString()
                                                    : Db().GetCodeFromName(name, text);
      const long number = code.toLong(&ok);
      // A code that is not a number, like "H" for 其他, sorts as 9999, after every numeric code
      // here.
      const long sortsAs = ok ? number : 9999;
      EXPECT_LE(previous, sortsAs) << text.toStdString();
      previous = sortsAs;
    }
  }
}

// toInt gives 0 for text that is not a number, and 0 is outside every allowed range, so such a
// code fails too.
TEST(CodeTables, RecommendingBodiesInTheirCodeRanges) {
  const json::Value stored =
      json::Parse(LoadResourceText(QStringLiteral("AWARDDB")).value_or(QString()));
  for (const json::Member& row : stored.at(u"TableList.tRecommendUnit")->members()) {
    const int code = row.value.toString().toInt();
    EXPECT_TRUE((code >= 101 && code <= 239) || code == 997 || code == 998 || code == 999)
        << row.name.toStdString() << " = " << code;
  }
  EXPECT_EQ(Db().GetCodeFromName("tRecommendUnit", "备选单位1"), "997");
}

// --- Rules shown on small databases ------------------------------------------

TEST(CodeTables, ADuplicateDisplayTextKeepsItsLastParent) {
  // A later duplicate member replaces the earlier one, so only 药理学 under 2 with code 21 survives
  // and parent 1 has no children.
  const TJsonDB db(
      uR"({TableList:{Type:{tS:2},tS:{
      "医学":{strCode:"1",strParentCode:"0"},
      "药理学":{strCode:"11",strParentCode:"1"},
      "农学":{strCode:"2",strParentCode:"0"},
      "药理学":{strCode:"21",strParentCode:"2"},
  }}})");
  QStringList list;
  EXPECT_EQ(db.GetMultiLevelLstResult("tS", "1", list), 0);
  EXPECT_TRUE(list.isEmpty());
  EXPECT_EQ(db.GetMultiLevelLstResult("tS", "2", list), 0);
  EXPECT_THAT(list, ElementsAre("21-药理学"));
  EXPECT_EQ(db.GetCodeFromName("tS", "药理学"), "21");
}

// The winner is computed with the reader's own hash and comparator rather than written in, so the
// test holds whatever order the hash gives.
TEST(CodeTables, DescribedTableLastMatchInReaderOrderWins) {
  const TJsonDB db(
      uR"({TableList:{Type:{tA:1},tA:{
      "1":{strDesc:"甲奖",strDesc1:"同一机构"},
      "2":{strDesc:"乙奖",strDesc1:"同一机构"},
      "3":{strDesc:"甲奖",strDesc1:"另一机构"},
  }}})");
  // Reader order is by descending hash of the code; the last matching row wins.
  QStringList order;
  QStringList list;
  for (const QString& code : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")})
    order << code;
  // Sorted into reader order; the code with the larger index is the one visited last.
  std::sort(order.begin(), order.end(), [](const QString& a, const QString& b) {
    return json::ReaderOrderLess(json::ReaderHash(a), a, json::ReaderHash(b), b);
  });
  const QString lastOf12 = order.indexOf("1") > order.indexOf("2") ? "1" : "2";
  const QString lastOf13 = order.indexOf("1") > order.indexOf("3") ? "1" : "3";
  EXPECT_EQ(db.GetCodeFromName("tA", "同一机构"), lastOf12);
  EXPECT_EQ(db.GetCodeFromName("tA", "甲奖"), lastOf13);
  EXPECT_EQ(db.GetNameFromName("tA", "甲奖"), lastOf13 == "1" ? "同一机构" : "另一机构");
  EXPECT_EQ(db.GetLstResult("tA", list), 0);
  // The flat list of a described table shows strDesc of every row, duplicates included, in code
  // order 1, 2, 3.
  EXPECT_THAT(list, ElementsAre("甲奖", "乙奖", "甲奖"));
}

// An award whose name is also the granting body of other awards: its name
// finds its own row, whichever of the rows the reader visits last; a body
// that is no award's name finds the last award it grants.
TEST(CodeTables, ADisplayTextFindsItsOwnRowBeforeARowGrantedByTheSameName) {
  struct Case {
    const char* ownCode;      // the row {strDesc: 某学会, strDesc1: 某学会}
    const char* grantedCode;  // the row {strDesc: 某学会科技奖, strDesc1: 某学会}
  };
  // Both code assignments are tried, so the rule does not rest on which of the two rows the reader
  // visits last.
  for (const Case& c : {Case{"1", "2"}, Case{"2", "1"}}) {
    const TJsonDB db(QStringLiteral(R"({TableList:{Type:{tA:1},tA:{
        "%1":{strDesc:"某学会",strDesc1:"某学会"},
        "%2":{strDesc:"某学会科技奖",strDesc1:"某学会"},
        "3":{strDesc:"丙奖",strDesc1:"另一机构"},
    }}})")
                         .arg(QLatin1String(c.ownCode), QLatin1String(c.grantedCode)));
    // The row whose strDesc is the name wins over a row that only has it as strDesc1, in either
    // order.
    EXPECT_EQ(db.GetCodeFromName("tA", "某学会"), c.ownCode);
    EXPECT_EQ(db.GetCodeFromName("tA", "某学会科技奖"), c.grantedCode);
    // 另一机构 is only strDesc1 of row 3, so the granting-body match gives "3".
    EXPECT_EQ(db.GetCodeFromName("tA", "另一机构"), "3");
  }
}

// Codes "02", "10" and "9998" sort as 2, 10 and 9998; "H" and the empty code are not numbers, and
// their order between them is not fixed, hence the unordered check.
TEST(CodeTables, CodesThatAreNotNumbersSortLast) {
  const TJsonDB db(
      uR"({TableList:{Type:{t:0,bad:7},t:{"其他":"H","十":"10","二":"02","空":"","九千":"9998"},bad:{}}})");
  QStringList list;
  EXPECT_EQ(db.GetLstResult("t", list), 0);
  ASSERT_EQ(list.size(), 5);
  EXPECT_THAT(list.mid(0, 3), ElementsAre("二", "十", "九千"));
  EXPECT_THAT(list.mid(3),
              UnorderedElementsAreArray({QStringLiteral("其他"), QStringLiteral("空")}));
  // Kind 7 is refused both by TableKind and by GetLstResult.
  EXPECT_EQ(db.TableKind("bad"), -1);  // a kind the system does not know
  EXPECT_EQ(db.GetLstResult("bad", list), -1);
}

}  // namespace
}  // namespace qelm
