// Lists in one table, a data row per entry, growing from one page of rows to
// two; and the subject categories, a list of fixed rows.
#include "engine_fixture.h"
#include "profile/json/json_reader.h"
#include "support/qt_printers.h"

#include <functional>

namespace qelm::testing {
namespace {

const QString kUnfixed = QStringLiteral("SingleTableUnFixedRows");
// The award list is table 2; row 1 is above the entries, because entry n sits in row n + 1.
constexpr int kAwards = 2;  // the award list's table

class SingleTableUnFixedRowsTest : public EngineFixture {
 protected:
  // Entry n in row n + 1: name, date, award.
  void PutEntry(const QString& path, int n, const QString& name, const QString& date,
                const QString& award) {
    // The first entry's name lives in the lbAwardItemName label; only entries 2 and later put
    // their names in column 1 of the table.
    if (n == 1)
      Doc(path)->Control("lbAwardItemName")->SetCaption(name);
    else
      SetCell(path, kAwards, n + 1, 1, name);
    SetCell(path, kAwards, n + 1, 2, date);
    SetCell(path, kAwards, n + 1, 3, award);
  }
  // Builds count entries numbered from 1, each with three keys that all carry the entry number,
  // for example awardName3 = "项目3".
  static PartList Entries(int count) {
    PartList list;
    for (int n = 1; n <= count; ++n) {
      list.setValue(QString("awardName%1").arg(n), QString("项目%1").arg(n));
      list.setValue(QString("awardDate%1").arg(n), "2010-01-01");
      list.setValue(QString("awardTypeExtra%1").arg(n), "南宁市科学技术进步奖");
    }
    return list;
  }
  // The count includes the row above the entries, so 13 rows hold at most 12 entries.
  int Rows(const QString& path) { return Doc(path)->Tables()->Item(kAwards)->Rows()->Count(); }
};

TEST_F(SingleTableUnFixedRowsTest, ReadingNumbersTheEntriesAndKeepsEveryFilledRow) {
  const QString path = BuildNomination();
  PutEntry(path, 1, "甲", "2001-01-01", "南宁市科学技术进步奖");
  PutEntry(path, 2, "乙", "2002-02-02", "其它");
  PutEntry(path, 3, "丙", "2003-03-03", "其它");
  // Expected per entry: award text, name, date, in that order; nine names for three entries.
  const PartList three = Read(path, "awards", kUnfixed);
  // Entry by entry, each in reader order; no serial numbers or codes.
  EXPECT_EQ(three.names(), (QStringList{"awardTypeExtra1", "awardName1", "awardDate1",
                                        "awardTypeExtra2", "awardName2", "awardDate2",
                                        "awardTypeExtra3", "awardName3", "awardDate3"}));
  EXPECT_EQ(three.value("awardName1"), "甲");

  // A missing date in entry 2 leaves that entry without it; an empty row
  // before entry 4 is skipped: the dialog shows all the document holds.
  SetCell(path, kAwards, 3, 2, "  ");
  // Entry 5 goes in row 6, leaving row 5 empty. Reading skips the empty row and numbers this entry
  // 4.
  PutEntry(path, 5, "戊", "2005-05-05", "其它");
  EXPECT_EQ(Read(path, "awards", kUnfixed).names(),
            (QStringList{"awardTypeExtra1", "awardName1", "awardDate1", "awardTypeExtra2",
                         "awardName2", "awardTypeExtra3", "awardName3", "awardDate3",
                         "awardTypeExtra4", "awardName4", "awardDate4"}));
}

TEST_F(SingleTableUnFixedRowsTest, AnEmptyListShowsThePlaceholderAndGivesAnEmptyArray) {
  const QString path = BuildNomination();
  // Two entries are saved first, so the empty save must clear both the label and row 3.
  Save(path, "awards", kUnfixed, Entries(2), 2);
  Save(path, "awards", kUnfixed, PartList(), 0);
  EXPECT_EQ(Caption(path, "lbAwardItemName"), kTip);
  EXPECT_EQ(CellText(path, kAwards, 3, 1), "");
  EXPECT_TRUE(Read(path, "awards", kUnfixed).isEmpty());
  // An empty list generates "[]" with result 0, not a failure.
  EXPECT_EQ(Generate(path, "awards", kUnfixed), std::make_pair(0, QString("[]")));
}

TEST_F(SingleTableUnFixedRowsTest, SavingGrowsTheTableByAPageAndWritesAtMostTwoPagesOfEntries) {
  struct Case {
    int entries;
    int rows;     // of the table afterwards
    int written;  // entries that read back
  };
  for (const Case& c :
       {Case{5, 13, 5}, Case{12, 13, 12}, Case{13, 26, 13}, Case{30, 26, 25}, Case{3, 13, 3}}) {
    const QString path = BuildNomination(NominationShape(), QString("list%1.docx").arg(c.entries));
    // Entry 9 sits in row 10. For counts below 9, the loop at the end checks that the save emptied
    // it.
    PutEntry(path, 9, "旧", "1999-09-09", "旧奖");  // cleared by any save
    Save(path, "awards", kUnfixed, Entries(c.entries), c.entries);
    EXPECT_EQ(Rows(path), c.rows) << c.entries;
    const PartList back = Read(path, "awards", kUnfixed);
    // Three values per entry are expected to read back.
    EXPECT_EQ(back.count(), 3 * c.written) << c.entries;
    EXPECT_EQ(back.value(QString("awardName%1").arg(c.written)), QString("项目%1").arg(c.written))
        << c.entries;
    EXPECT_EQ(Caption(path, "lbAwardItemName"), "项目1");
    // Every row after the last written entry is expected to have an empty date.
    for (int row = c.written + 2; row <= c.rows; ++row)
      EXPECT_EQ(CellText(path, kAwards, row, 2), "") << c.entries << " row " << row;
  }
}

TEST_F(SingleTableUnFixedRowsTest, GeneratingNumbersTheEntriesAndCodesTheirAwards) {
  const QString path = BuildNomination();
  PutEntry(path, 1, "甲", "2001-01-01", "柳州市科学技术进步奖");
  PutEntry(path, 2, "乙", "2002-02-02", "某某奖（其它）");
  const auto [result, json] = Generate(path, "awards", kUnfixed);
  ASSERT_EQ(result, 0);
  const json::Value data = json::Parse(json);
  ASSERT_EQ(data.size(), 2);
  EXPECT_EQ(*data[0].at(u"awardID"), json::Value(1));
  // A known award text gets its code. The unknown second award is expected to get code 999 and
  // keep its text in awardTypeExtra.
  EXPECT_EQ(*data[0].at(u"awardType"), json::Value(1));
  EXPECT_EQ(*data[1].at(u"awardID"), json::Value(2));
  EXPECT_EQ(*data[1].at(u"awardType"), json::Value(999));
  EXPECT_EQ(data[1].at(u"awardTypeExtra")->toString(), "某某奖（其它）");
  EXPECT_EQ(data[1].at(u"awardName")->toString(), "乙");
}

TEST_F(SingleTableUnFixedRowsTest, AListThatWouldLoseEntriesFailsThePart) {
  struct Case {
    const char* what;
    std::function<void(const QString&)> spoil;
  };
  const std::vector<Case> cases = {
      {"a row filled in part", [this](const QString& p) { SetCell(p, kAwards, 3, 2, " "); }},
      {"the first row's label showing its placeholder",
       [this](const QString& p) { Doc(p)->Control("lbAwardItemName")->SetCaption(kTip); }},
      {"a row after an empty row",
       [this](const QString& p) { PutEntry(p, 4, "丁", "2004-04-04", "其它"); }},
      {"an award the code table does not know",
       [this](const QString& p) { SetCell(p, kAwards, 2, 3, "无此奖项"); }},
      {"more entries than two pages of rows hold",
       [this](const QString& p) {
         // Grows the table to 28 rows and fills entries 3 to 26, which is 26 entries, more than
         // the 25 that 26 rows hold.
         const auto rows = Doc(p)->Tables()->Item(kAwards)->Rows();
         while (rows->Count() < 28) rows->Add(nullptr);
         for (int n = 3; n <= 26; ++n) PutEntry(p, n, "项", "2001-01-01", "其它");
       }},
  };
  for (const Case& c : cases) {
    const QString path = BuildNomination();
    // Each case starts from two valid entries, so only the spoiled condition can fail the part.
    PutEntry(path, 1, "甲", "2001-01-01", "柳州市科学技术进步奖");
    PutEntry(path, 2, "乙", "2002-02-02", "其它");
    c.spoil(path);
    const auto [result, json] = Generate(path, "awards", kUnfixed);
    EXPECT_EQ(result, -1) << c.what;
    EXPECT_EQ(json, "untouched") << c.what;
    Doc(path)->Close();
  }
}

TEST_F(SingleTableUnFixedRowsTest, SubjectCategoriesAreReadAndWrittenByTheirOwnKeys) {
  const QString path = BuildNomination();
  PartList first;
  first.setValue("SubjectCategoryName1", "作物学");
  first.setValue("SubjectCategoryCode1", "21030");
  // The first category's name goes to a label caption and its code to table 4, row 1, column 2.
  // Row 2 stays empty.
  Save(path, "subjects", kUnfixed, first, 1);
  EXPECT_EQ(Caption(path, "subjectCategoryName1"), "作物学");
  EXPECT_EQ(CellText(path, 4, 1, 2), "21030");
  EXPECT_EQ(CellText(path, 4, 2, 1), "");
  EXPECT_EQ(AsMap(Read(path, "subjects", kUnfixed)), AsMap(first));

  // An empty save is expected to put the placeholder back and leave nothing to read.
  Save(path, "subjects", kUnfixed, PartList(), 0);
  EXPECT_EQ(Caption(path, "subjectCategoryName1"), kTip);
  EXPECT_TRUE(Read(path, "subjects", kUnfixed).isEmpty());
}

}  // namespace
}  // namespace qelm::testing
