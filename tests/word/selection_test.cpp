// The selection: cut, copy and paste through the back end's clipboard, new
// paragraphs, moving from cell to cell, going to a page, footers.
#include "support/qt_printers.h"
#include "word/automation_error.h"
#include "word/docx/docx_document.h"
#include "word/wd_constants.h"
#include "word_fixture.h"

namespace qelm::word {
namespace {

using templates::DocxWriter;

// Adds nothing to WordFixture: each test gets its document from Build, which saves the DocxWriter
// into the fixture's folder and opens it, and the fixture closes it when the test ends.
class SelectionTest : public WordFixture {};

TEST_F(SelectionTest, CopiedTablePastedAfterTwoNewParagraphsAtABookmark) {
  DocxWriter b;
  b.Paragraph(QStringLiteral("title"))
      .BookmarkStart(QStringLiteral("bStart"))
      .BookmarkEnd(QStringLiteral("bStart"));
  // btbPerson encloses the whole table and bInsideTable marks the text of its first cell, so the
  // copied table carries bookmarked content.
  b.BookmarkStart(QStringLiteral("btbPerson"));
  auto t = b.Table({2000, 2000}, 2);
  t.Cell(1, 1).Bookmarked(QStringLiteral("bInsideTable"), QStringLiteral("A"));
  b.BookmarkEnd(QStringLiteral("btbPerson"));
  b.Paragraph().BookmarkStart(QStringLiteral("bInsert")).BookmarkEnd(QStringLiteral("bInsert"));
  b.Paragraph(QStringLiteral("end"));
  DocumentPtr doc = Build(b);
  const int bookmarks = doc->Bookmarks()->Count();

  // The table is copied once, and all three passes paste the same clipboard contents.
  doc->Tables()->Item(1)->Range()->Copy();
  for (int copy = 0; copy < 3; ++copy) {
    // Each pass reselects bInsert and types two paragraph marks before pasting, so every copy
    // follows two new paragraphs; the checks below find the latest copy as table 2, so each paste
    // lands ahead of the earlier copies.
    doc->Bookmarks()->Item(QStringLiteral("bInsert"))->Range()->Select();
    SelectionPtr s = doc->Selection();
    s->TypeParagraph();
    s->TypeParagraph();
    s->Paste();
  }
  ASSERT_EQ(doc->Tables()->Count(), 4);
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ(doc->Tables()->Item(i)->Cell(1, 1)->Range()->Text(), QStringLiteral("A\r\a"));
  EXPECT_EQ(doc->Bookmarks()->Count(), bookmarks);  // copies do not duplicate bookmark names
  // bInsideTable still starts at table 1, the original, so the bookmark was not moved into a
  // pasted copy.
  EXPECT_EQ(doc->Bookmarks()->Item(QStringLiteral("bInsideTable"))->Range()->Start(),
            doc->Tables()->Item(1)->Range()->Start());
  // The selection stands after the last pasted table.
  EXPECT_EQ(doc->Selection()->Start(), doc->Tables()->Item(2)->Range()->End());
  // The closing "end" paragraph stays last, so every paste went in before it.
  EXPECT_TRUE(doc->Content()->Text().endsWith(QStringLiteral("\rend\r")));
  // Reopening from disk shows the four tables were written to the file, not only held in memory.
  doc = SaveAndReopen(doc);
  EXPECT_EQ(doc->Tables()->Count(), 4);
}

TEST_F(SelectionTest, CutRemovesAndPasteBringsBackText) {
  DocxWriter b;
  b.Paragraph(QStringLiteral("hello world"));
  b.Paragraph(QStringLiteral("second"));
  DocumentPtr doc = Build(b);
  SelectionPtr s = doc->Selection();
  // Range(0, 6) is "hello "; after the cut the selection is collapsed where that text was.
  doc->Range(0, 6)->Select();
  s->Cut();
  EXPECT_EQ(doc->Content()->Text(), QStringLiteral("world\rsecond\r"));
  EXPECT_EQ(s->Start(), 0);
  EXPECT_EQ(s->End(), 0);
  doc->Range(7, 7)->Select();  // after the "s" of "second"
  // Position 7 is the 6 characters of "world\r" plus the "s", so "hello " goes between "s" and
  // "econd", and the selection ends after it at 7 + 6 = 13.
  s->Paste();
  EXPECT_EQ(doc->Content()->Text(), QStringLiteral("world\rshello econd\r"));
  EXPECT_EQ(s->Start(), 13);
  // Whole paragraphs go with their marks.
  doc->Range(0, 6)->Select();
  // Range(0, 6) is now "world\r", a whole paragraph, so pasting at 0 puts a second "world"
  // paragraph first.
  s->Copy();
  doc->Range(0, 0)->Select();
  s->Paste();
  EXPECT_EQ(doc->Content()->Text(), QStringLiteral("world\rworld\rshello econd\r"));
}

TEST_F(SelectionTest, TextAndTypeParagraphActOnTheSelection) {
  DocxWriter b;
  b.Paragraph(QStringLiteral("abcdef")).Centered();
  DocumentPtr doc = Build(b);
  SelectionPtr s = doc->Selection();
  // Range(2, 4) covers "cd"; after SetText the selection spans the three new characters.
  doc->Range(2, 4)->Select();
  EXPECT_EQ(s->Text(), QStringLiteral("cd"));
  s->SetText(QStringLiteral("XYZ"));
  EXPECT_EQ(s->Text(), QStringLiteral("XYZ"));
  // TypeParagraph replaces the selected "XYZ" with a paragraph mark, splitting the text into "ab"
  // and "ef" and leaving the insertion point at 3, the start of the second paragraph.
  s->TypeParagraph();
  EXPECT_EQ(doc->Content()->Text(), QStringLiteral("ab\ref\r"));
  EXPECT_EQ(s->Start(), 3);
  EXPECT_EQ(s->ParagraphFormat()->Alignment(),
            wdAlignParagraphCenter);  // the new paragraph keeps the format
}

TEST_F(SelectionTest, MoveRightByCellSelectsTheNextCell) {
  DocxWriter b;
  b.Paragraph(QStringLiteral("x"));
  auto t = b.Table({1000, 1000}, 2);
  t.Cell(1, 2).Text(QStringLiteral("b"));
  t.Cell(2, 1).Text(QStringLiteral("c"));
  DocumentPtr doc = Build(b);
  TablePtr table = doc->Tables()->Item(1);
  SelectionPtr s = doc->Selection();
  table->Cell(1, 1)->Select();
  // Each MoveRight by cell selects the whole next cell, wrapping from the end of row 1 to the
  // first cell of row 2.
  s->MoveRight(wdCell);
  EXPECT_EQ(s->Text(), QStringLiteral("b\r\a"));
  s->MoveRight(wdCell);
  EXPECT_EQ(s->Start(), table->Cell(2, 1)->Range()->Start());
  EXPECT_EQ(s->End(), table->Cell(2, 1)->Range()->End());
  // This move reaches cell (2,2), the last one, so the next move has nowhere to go.
  s->MoveRight(wdCell);
  EXPECT_THROW(s->MoveRight(wdCell), AutomationError);  // after the last cell
  doc->Range(0, 0)->Select();
  EXPECT_THROW(s->MoveRight(wdCell), AutomationError);  // not in a table
}

TEST_F(SelectionTest, GoToPageLeavesTheSelectionAtThePageStart) {
  DocxWriter b;
  b.Paragraph(QStringLiteral("page one"));
  b.PageBreak();
  b.Paragraph(QStringLiteral("page two"));
  b.SectionBreak();
  b.Paragraph().Bookmarked(QStringLiteral("bThird"), QStringLiteral("page three"));
  DocumentPtr doc = Build(b);
  // The page counts and page numbers checked below come from the estimator installed here on the
  // docx document.
  std::dynamic_pointer_cast<docx::DocxDocument>(doc)->SetPageEstimator(
      std::make_shared<BreakCountingPageEstimator>());
  SelectionPtr s = doc->Selection();
  // The page break and the section break give three pages, and bThird lies on the third.
  EXPECT_EQ(s->Information(wdNumberOfPagesInDocument), 3);
  EXPECT_EQ(
      doc->Bookmarks()->Item(QStringLiteral("bThird"))->Range()->Information(wdActiveEndPageNumber),
      3);
  s->GoTo(wdGoToPage, wdGoToAbsolute, 2);
  EXPECT_EQ(s->Start(), 10);  // "page one\r", the page break, then page 2
  EXPECT_EQ(s->End(), 10);
  EXPECT_EQ(s->Information(wdActiveEndPageNumber), 2);
  // Moving on from page 2 with a count of 3 and the name "3" ends at the start of page three,
  // where bThird begins.
  s->GoTo(wdGoToPage, wdGoToNext, s->Information(wdNumberOfPagesInDocument), QStringLiteral("3"));
  EXPECT_EQ(s->Start(), doc->Bookmarks()->Item(QStringLiteral("bThird"))->Range()->Start());
  s->GoTo(wdGoToPage, wdGoToAbsolute, 99);  // beyond the last page: the last
  EXPECT_EQ(s->Information(wdActiveEndPageNumber), 3);
}

}  // namespace
}  // namespace qelm::word
