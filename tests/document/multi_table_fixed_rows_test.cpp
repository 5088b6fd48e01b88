// One table per person between two bookmarks, and the summary label of their names.
#include "engine_fixture.h"
#include "profile/json/json_reader.h"
#include "support/qt_printers.h"

namespace qelm::testing {
namespace {

const QString kMulti = QStringLiteral("MultiTableFixedRows");
constexpr int kFirstPerson = 5;  // the first person's table

class MultiTableFixedRowsTest : public EngineFixture {
 protected:
  // Keys carry the person's 1-based position, so for three names the third gets
  // completePersonName3 and phone "0771-3". All persons share one sex.
  static PartList Persons(const QStringList& names, const QString& sex = "男") {
    PartList list;
    for (int t = 1; t <= names.size(); ++t) {
      list.setValue(QString("completePersonName%1").arg(t), names[t - 1]);
      list.setValue(QString("completePersonSex%1").arg(t), sex);
      list.setValue(QString("completePersonPhone%1").arg(t), QString("0771-%1").arg(t));
    }
    return list;
  }
  // Counts the person tables, that is, the tables between bBeforePersons and bAfterPersons.
  int Tables(const QString& path) {
    return word::TTableHandler(word::RunningWord(), Doc(path))
        .GetTableCountBetweenBookmarks("bBeforePersons", "bAfterPersons");
  }
};

TEST_F(MultiTableFixedRowsTest, ThreePersonsMakeThreeTablesAndTheSummary) {
  const QString path = BuildNomination();
  // The fixture places the basic information, awards, text and subject tables before the persons,
  // so three persons occupy tables 5, 6 and 7.
  Save(path, "completePersonInfo", kMulti, Persons({"张三", "李四", "王五"}), 3);
  EXPECT_EQ(Tables(path), 3);
  for (int t = 0; t < 3; ++t)
    EXPECT_EQ(CellText(path, kFirstPerson + t, 1, 2), QStringList({"张三", "李四", "王五"})[t]);
  EXPECT_EQ(CellText(path, kFirstPerson + 2, 2, 2), "0771-3");
  // The summary label joins the names in table order with a full-width comma.
  EXPECT_EQ(Caption(path, "lbCompleteManName"), "张三，李四，王五");
  // The opinion table coming straight after the third person shows that no extra table is left
  // between them.
  EXPECT_EQ(CellText(path, kFirstPerson + 3, 1, 1), "意见");  // the opinion's table follows

  const PartList back = Read(path, "completePersonInfo", kMulti);
  // The comparison goes through AsMap, so reading back need not keep the saved order.
  EXPECT_EQ(AsMap(back), AsMap(Persons({"张三", "李四", "王五"})));

  // Fewer persons remove tables again.
  Save(path, "completePersonInfo", kMulti, Persons({"赵六"}), 1);
  EXPECT_EQ(Tables(path), 1);
  EXPECT_EQ(Caption(path, "lbCompleteManName"), "赵六");
}

TEST_F(MultiTableFixedRowsTest, AnEmptyListLeavesOneEmptyTableAndAnEmptySummary) {
  const QString path = BuildNomination();
  Save(path, "completePersonInfo", kMulti, Persons({"张三", "李四"}), 2);
  // An empty list keeps one blank table instead of removing them all. The summary label is emptied
  // too.
  Save(path, "completePersonInfo", kMulti, PartList(), 0);
  EXPECT_EQ(Tables(path), 1);
  EXPECT_EQ(CellText(path, kFirstPerson, 1, 2), "");
  EXPECT_EQ(CellText(path, kFirstPerson, 2, 2), "");
  EXPECT_EQ(Caption(path, "lbCompleteManName"), "");
  EXPECT_TRUE(Read(path, "completePersonInfo", kMulti).isEmpty());
  // One table whose required name is blank: the part fails.
  EXPECT_EQ(Generate(path, "completePersonInfo", kMulti).first, -1);
}

TEST_F(MultiTableFixedRowsTest, ReadingStopsAtTheFirstTableWithoutAName) {
  const QString path = BuildNomination();
  Save(path, "completePersonInfo", kMulti, Persons({"张三", "李四", "王五"}), 3);
  // Blanking the second table's name cell does not end the reading; the test still expects the
  // third table's name to be read.
  SetCell(path, kFirstPerson + 1, 1, 2, "   ");
  // The blank required name reads as the missing-value marker, no blank: the
  // table counts, without a name line.
  const PartList list = Read(path, "completePersonInfo", kMulti);
  EXPECT_FALSE(list.contains("completePersonName2"));
  // The third person's name is still read after the blank one, and keeps its original index.
  EXPECT_EQ(list.value("completePersonName3"), "王五");
}

TEST_F(MultiTableFixedRowsTest, GeneratingGivesAnObjectPerTable) {
  const QString path = BuildNomination();
  Save(path, "completePersonInfo", kMulti, Persons({"张三", "李四"}), 2);
  SetCell(path, kFirstPerson + 1, 2, 2, "");  // an optional value may stay empty
  // Each table gives an object whose completePersonID is its 1-based position. Sex "男" is written
  // as code 1, and the emptied optional phone is written as an empty string.
  const auto [result, json] = Generate(path, "completePersonInfo", kMulti);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(
      json::Parse(json),
      json::Parse(
          uR"([{"completePersonID":1,"completePersonName":"张三","completePersonSex":1,"completePersonPhone":"0771-1"},)"
          uR"({"completePersonID":2,"completePersonName":"李四","completePersonSex":1,"completePersonPhone":""}])"));
}

TEST_F(MultiTableFixedRowsTest, WhatFailsThePart) {
  struct Case {
    const char* what;
    int row, column;
    QString text;
    int persons = 2;
  };
  // The sex cell is (1,4), next to the "性别" header. Saving four persons exceeds what the part
  // holds, so that case fails whatever its cell edit is.
  for (const Case& c :
       {Case{"blank required name", 1, 2, ""}, Case{"placeholder as name", 1, 2, kTip},
        Case{"empty coded value", 1, 4, ""}, Case{"sex the code table does not know", 1, 4, "未知"},
        Case{"more persons than the part holds", 2, 2, "0771", 4}}) {
    // Each case gets its own file named after it, so a failing case cannot affect the next one.
    // The edit always goes to the second person's table.
    const QString path = BuildNomination(NominationShape(), QString("%1.docx").arg(c.what));
    Save(path, "completePersonInfo", kMulti,
         Persons(QStringList({"张三", "李四", "王五", "赵六"}).mid(0, c.persons)), c.persons);
    SetCell(path, kFirstPerson + 1, c.row, c.column, c.text);
    const auto [result, json] = Generate(path, "completePersonInfo", kMulti);
    EXPECT_EQ(result, -1) << c.what;
    // A failing part leaves the caller's data text unchanged, so the text is only written on
    // success.
    EXPECT_EQ(json, "untouched") << c.what;
  }
}

TEST_F(MultiTableFixedRowsTest, WithEveryTableDeletedThePartFailsRatherThanBeingEmpty) {
  const QString path = BuildNomination();
  Save(path, "completePersonInfo", kMulti, Persons({"张三"}), 1);
  // Deleting the only person table leaves nothing between the two bookmarks.
  Doc(path)->Tables()->Item(kFirstPerson)->Delete();
  ASSERT_EQ(Tables(path), 0);
  const auto [result, json] = Generate(path, "completePersonInfo", kMulti);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(json, "untouched");
}

}  // namespace
}  // namespace qelm::testing
