// Positions, ranges, text and tables of a range, bookmarks.
#include "support/qt_printers.h"
#include "word/automation_error.h"
#include "word_fixture.h"

namespace qelm::word {
namespace {

using templates::DocxWriter;

// "ab" | table [x][] / [yz][] | "c":
//   a0 b1 ¶2 | x3 ¤4 ¤5 row6 | y7 z8 ¤9 ¤10 row11 | c12 ¶13
class RangeTest : public WordFixture {
 protected:
  // Small builds the layout drawn above the class. bFirst covers "ab" at 0..2 and bLast covers "c"
  // at 12..13.
  DocumentPtr Small() {
    DocxWriter b;
    b.Paragraph().Bookmarked(QStringLiteral("bFirst"), QStringLiteral("ab"));
    auto t = b.Table({2000, 2000}, 2);
    t.Cell(1, 1).Text(QStringLiteral("x"));
    t.Cell(2, 1).Text(QStringLiteral("yz"));
    b.Paragraph().Bookmarked(QStringLiteral("bLast"), QStringLiteral("c"));
    return Build(b);
  }
};

// Each cell-end or row-end mark takes one position but reads as "\r\a". Cell (2,1) spans 7..10,
// which is three positions (y, z and the mark at 9), yet its text has four characters. End is 14
// because the last mark sits at 13, and row 1 ends at 7, just past its row mark at 6.
TEST_F(RangeTest, PositionsCountCharactersMarksAndCellAndRowEnds) {
  DocumentPtr doc = Small();
  EXPECT_EQ(doc->Content()->Text(), QStringLiteral("ab\rx\r\a\r\a\r\ayz\r\a\r\a\r\ac\r"));
  EXPECT_EQ(doc->Content()->End(), 14);
  TablePtr table = doc->Tables()->Item(1);
  EXPECT_EQ(table->Range()->Start(), 3);
  EXPECT_EQ(table->Range()->End(), 12);
  RangePtr cell = table->Cell(2, 1)->Range();
  EXPECT_EQ(cell->Start(), 7);
  EXPECT_EQ(cell->End(), 10);
  EXPECT_EQ(cell->Text(), QStringLiteral("yz\r\a"));
  cell->SetEnd(cell->End() - 1);  // drops the cell-end mark
  EXPECT_EQ(cell->Text(), QStringLiteral("yz"));
  EXPECT_EQ(table->Rows()->Item(1)->Range()->End(), 7);
}

// Extending bFirst's range to bLast's end gives 0..13, which contains the table. Collapsing it at
// 13 leaves it after the table. Collapsing it at 8, between y and z, still finds the table.
// Setting End to 2, before Start at 8, pulls Start down to 2.
TEST_F(RangeTest, MovingStartAndEndReshapesTheRangeAndItsTables) {
  DocumentPtr doc = Small();
  RangePtr r = doc->Bookmarks()->Item(QStringLiteral("bFirst"))->Range();
  EXPECT_EQ(r->Text(), QStringLiteral("ab"));
  EXPECT_EQ(r->Tables()->Count(), 0);
  r->SetEnd(doc->Bookmarks()->Item(QStringLiteral("bLast"))->Range()->End());
  EXPECT_EQ(r->Tables()->Count(), 1);
  r->SetStart(r->End());  // span after the table only
  EXPECT_EQ(r->Tables()->Count(), 0);
  r->SetStart(8);  // inside cell (2,1): collapsed ranges in a table see it
  r->SetEnd(8);
  EXPECT_EQ(r->Tables()->Count(), 1);
  r->SetEnd(2);  // End before Start moves Start along
  EXPECT_EQ(r->Start(), 2);
}

// Bookmark lookup ignores case. Exists answers false for an unknown name, while Item raises
// MissingBookmark.
TEST_F(RangeTest, BookmarkNamesMatchWithoutCaseAndAMissingOneRaisesByName) {
  DocumentPtr doc = Small();
  EXPECT_TRUE(doc->Bookmarks()->Exists(QStringLiteral("BFIRST")));
  EXPECT_EQ(doc->Bookmarks()->Item(QStringLiteral("blast"))->Range()->Text(), QStringLiteral("c"));
  EXPECT_FALSE(doc->Bookmarks()->Exists(QStringLiteral("bBeforeAwardInfo")));
  EXPECT_THROW(doc->Bookmarks()->Item(QStringLiteral("bBeforeAwardInfo")), MissingBookmark);
}

// Writing "hello" over "ab" at 0..2 gives the range and the bookmark 0..5. Everything after moves
// by three, so cell (1,1) now starts at 6 instead of 3.
TEST_F(RangeTest, TextPutReplacesAndKeepsBookmarksAroundTheNewText) {
  DocumentPtr doc = Small();
  RangePtr r = doc->Bookmarks()->Item(QStringLiteral("bFirst"))->Range();
  r->SetText(QStringLiteral("hello"));
  EXPECT_EQ(r->Start(), 0);
  EXPECT_EQ(r->End(), 5);
  EXPECT_EQ(doc->Bookmarks()->Item(QStringLiteral("bFirst"))->Range()->Text(),
            QStringLiteral("hello"));
  EXPECT_EQ(doc->Tables()->Item(1)->Cell(1, 1)->Range()->Start(), 6);
}

// Both "\r" and "\r\n" become a single paragraph mark inside the cell, a tab is kept, and an empty
// string leaves only the cell mark. The neighbouring cell and the row count must stay the same.
TEST_F(RangeTest, CellTextPutReplacesTheContentsAndKeepsTheCell) {
  struct Case {
    QString written;
    QString cellText;
  } cases[] = {
      {QStringLiteral("new"), QStringLiteral("new\r\a")},
      {QStringLiteral("one\rtwo"), QStringLiteral("one\rtwo\r\a")},  // "\r" starts a paragraph
      {QStringLiteral("one\r\ntwo"), QStringLiteral("one\rtwo\r\a")},
      {QStringLiteral("tab\there"), QStringLiteral("tab\there\r\a")},
      {QString(), QStringLiteral("\r\a")},
  };
  for (const Case& c : cases) {
    DocumentPtr doc = Small();
    TablePtr table = doc->Tables()->Item(1);
    table->Cell(2, 1)->Range()->SetText(c.written);
    EXPECT_EQ(table->Cell(2, 1)->Range()->Text(), c.cellText) << c.written.toStdString();
    EXPECT_EQ(table->Cell(1, 1)->Range()->Text(), QStringLiteral("x\r\a"));
    EXPECT_EQ(table->Rows()->Count(), 2);
    // Written again over several paragraphs: they are joined first.
    table->Cell(2, 1)->Range()->SetText(QStringLiteral("z"));
    EXPECT_EQ(table->Cell(2, 1)->Range()->Text(), QStringLiteral("z\r\a"));
    doc->Close();
  }
}

// In "one\rtwo\rthree\r", positions 2..5 are "e", the mark and "t", which leaves "onwo\rthree\r".
// In that text, 5..11 covers "three" and the final mark at 10. The final mark stays, giving
// "onwo\r\r".
TEST_F(RangeTest, DeleteJoinsParagraphsWhoseMarksGo) {
  DocxWriter b;
  b.Paragraph(QStringLiteral("one"));
  b.Paragraph(QStringLiteral("two"));
  b.Paragraph(QStringLiteral("three"));
  DocumentPtr doc = Build(b);
  doc->Range(2, 5)->Delete();  // "e\rt"
  EXPECT_EQ(doc->Content()->Text(), QStringLiteral("onwo\rthree\r"));
  doc->Range(5, 11)->Delete();  // the whole last paragraph: its mark stays
  EXPECT_EQ(doc->Content()->Text(), QStringLiteral("onwo\r\r"));
}

// Positions 4..10 run from the end mark of cell (1,1) up to, but not including, the end mark at
// 10. They cover row 1's second cell and row mark and all of cell (2,1)'s text. Cell (2,1) is
// emptied, "x" in cell (1,1) survives, and both rows stay. A row or table whose whole range is
// deleted is removed. The old table pointer then raises AutomationError, and bLast survives.
TEST_F(RangeTest, DeleteRemovesTablesAndRowsCoveredWholeAndEmptiesCellsCoveredInPart) {
  DocumentPtr doc = Small();
  doc->Range(4, 10)->Delete();  // from inside row 1 to inside row 2: cells emptied, rows kept
  EXPECT_EQ(doc->Tables()->Item(1)->Rows()->Count(), 2);
  EXPECT_EQ(doc->Tables()->Item(1)->Cell(2, 1)->Range()->Text(), QStringLiteral("\r\a"));
  EXPECT_EQ(doc->Tables()->Item(1)->Cell(1, 1)->Range()->Text(), QStringLiteral("x\r\a"));
  TablePtr table = doc->Tables()->Item(1);
  table->Rows()->Item(1)->Range()->Delete();
  EXPECT_EQ(table->Rows()->Count(), 1);
  table->Range()->Delete();
  EXPECT_EQ(doc->Tables()->Count(), 0);
  EXPECT_THROW(table->Rows(), AutomationError);  // the table is gone
  EXPECT_EQ(doc->Content()->Text(), QStringLiteral("ab\rc\r"));
  EXPECT_TRUE(doc->Bookmarks()->Exists(QStringLiteral("bLast")));
}

}  // namespace
}  // namespace qelm::word
