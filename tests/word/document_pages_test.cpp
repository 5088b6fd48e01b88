// Pages of built documents as Information(3), Information(4) and GoTo page
// report them through the default estimator.
#include "support/qt_printers.h"
#include "templates/docx_writer.h"
#include "word/application.h"
#include "word/wd_constants.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qelm::word {
namespace {

using templates::DocxWriter;
using templates::RowHeight;

// Each test opens a built document in the running Word; tests that open several documents close
// and reset doc_ themselves, which is why TearDown checks it first.
class DocumentPagesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (doc_) doc_->Close();
  }
  void Open(const DocxWriter& builder) {
    doc_ = RunningWord().Documents()->Open(builder.Save(dir_.filePath("doc.docx")));
  }
  int EndPage(const QString& bookmark) {
    // Returns the page that holds the end of the bookmarked range.
    return doc_->Bookmarks()->Item(bookmark)->Range()->Information(wdActiveEndPageNumber);
  }
  int PageAt(int position) {
    return doc_->Range(position, position)->Information(wdActiveEndPageNumber);
  }
  int Pages() { return doc_->Content()->Information(wdNumberOfPagesInDocument); }
  // Where GoTo page leaves the selection, checked to be the first position of that page.
  int GoToPage(int page) {
    const SelectionPtr s = doc_->Selection();
    // An absolute GoTo; the checks expect it to collapse the selection and, past the last page, to
    // stop on the last one.
    s->GoTo(wdGoToPage, wdGoToAbsolute, page);
    EXPECT_EQ(s->Start(), s->End());
    return s->Start();
  }

  QTemporaryDir dir_;
  DocumentPtr doc_;
};

TEST_F(DocumentPagesTest, PageAndSectionBreaks) {
  DocxWriter b;
  // Expected pages: bOne on 1, bTwo on 2 after the page break, bThree on 3 after the section
  // break, and bFour on 4 after the inline break.
  b.Paragraph().Bookmarked("bOne", "one");
  b.PageBreak();
  b.Paragraph().Bookmarked("bTwo", "two");
  b.SectionBreak();
  b.Paragraph().Bookmarked("bThree", "three");
  b.Paragraph("x").PageBreak().Bookmarked("bFour", "four");
  Open(b);
  EXPECT_EQ(Pages(), 4);
  EXPECT_EQ(EndPage("bOne"), 1);
  EXPECT_EQ(EndPage("bTwo"), 2);
  EXPECT_EQ(EndPage("bThree"), 3);
  EXPECT_EQ(EndPage("bFour"), 4);
  for (int page = 2; page <= 4; ++page) {
    const int start = GoToPage(page);
    EXPECT_EQ(PageAt(start), page);
    // The position before each GoTo target lies on the previous page, so GoTo lands exactly on a
    // page's first position.
    EXPECT_EQ(PageAt(start - 1), page - 1);
  }
  EXPECT_EQ(GoToPage(3), doc_->Bookmarks()->Item("bThree")->Range()->Start());
  EXPECT_EQ(GoToPage(4), doc_->Bookmarks()->Item("bFour")->Range()->Start());
  EXPECT_EQ(GoToPage(1), 0);
  EXPECT_EQ(GoToPage(9), GoToPage(4));  // beyond the last: the last
}

TEST_F(DocumentPagesTest, LongParagraphFlowsOverPages) {
  // Some 2000 CJK characters fill an A4 page of 10.5 pt text.
  DocxWriter b;
  // At about 2000 characters a page, 5000 characters need three pages, and page 2 starts between
  // 1000 and 3000 characters into the text.
  b.Paragraph().Bookmarked("bText", QString(5000, QChar(0x5B57)));
  b.Paragraph().Bookmarked("bAfter", "after");
  Open(b);
  EXPECT_EQ(Pages(), 3);
  EXPECT_EQ(EndPage("bText"), 3);
  const RangePtr text = doc_->Bookmarks()->Item("bText")->Range();
  const int page2 = GoToPage(2);
  EXPECT_GT(page2, text->Start() + 1000);
  EXPECT_LT(page2, text->Start() + 3000);
  EXPECT_EQ(PageAt(text->Start()), 1);
}

// Superscript and subscript characters take the room of the size they are
// drawn at (58% of it): a page holds 1.7 times as many.
TEST_F(DocumentPagesTest, RaisedAndLoweredTextTakesTheRoomOfItsSmallerSize) {
  // Returns where page 2 starts, which is how many positions page 1 holds, for plain (0),
  // superscript (1) or subscript (-1) text; it closes and resets doc_ so the next call can open
  // again.
  auto onFirstPage = [&](int raised) {
    DocxWriter b;
    const QString text(5000, QChar(0x5B57));
    auto p = b.Paragraph();
    raised == 0 ? p.Text(text) : p.Raised(text, raised > 0);
    Open(b);
    const int count = GoToPage(2);
    doc_->Close();
    doc_.reset();
    return count;
  };
  const double full = onFirstPage(0);
  EXPECT_NEAR(onFirstPage(1) / full, 1 / 0.58, 0.05);
  EXPECT_NEAR(onFirstPage(-1) / full, 1 / 0.58, 0.05);
}

TEST_F(DocumentPagesTest, ExactRowsFillAPage) {
  // 13 rows of 53.5 pt fill the 697.9 pt between A4's one-inch margins.
  for (int rows : {13, 14}) {
    DocxWriter b;
    b.BookmarkStart("btbList");
    // 1070 twentieths of a point make 53.5 pt rows: 13 rows take 695.5 pt and fit, while 14 take
    // 749 pt and spill over. Either way row 13 is on page 1, and the 2.4 pt left after 13 rows
    // cannot hold the next paragraph.
    auto t = b.Table({2000, 6000}, rows, RowHeight{RowHeight::Rule::Exact, 1070});
    t.Cell(rows, 1).Text("last row");
    b.BookmarkEnd("btbList");
    b.Paragraph().Bookmarked("bAfter", "after");
    Open(b);
    const TablePtr table = doc_->Tables()->Item(1);
    EXPECT_EQ(table->Range()->Information(wdActiveEndPageNumber), rows == 13 ? 1 : 2) << rows;
    EXPECT_EQ(table->Rows()->Item(13)->Range()->Information(wdActiveEndPageNumber), 1) << rows;
    EXPECT_EQ(EndPage("bAfter"), 2) << rows;
    EXPECT_EQ(Pages(), 2) << rows;
    doc_->Close();
    doc_.reset();
  }
}

TEST_F(DocumentPagesTest, PagesFollowEdits) {
  DocxWriter b;
  // 13 rows of 50 pt take 650 pt and leave room for the paragraph, so everything fits on one page.
  b.Table({2000, 6000}, 13, RowHeight{RowHeight::Rule::Exact, 1000});
  b.Paragraph().Bookmarked("bAfter", "after");
  Open(b);
  EXPECT_EQ(Pages(), 1);
  const auto rows = doc_->Tables()->Item(1)->Rows();
  // Growing the table to 26 rows (1300 pt) must push the paragraph to page 2 without any save, and
  // deleting 13 rows brings back one page.
  for (int i = 0; i < 13; ++i) rows->Add(rows->Item(13));
  EXPECT_EQ(Pages(), 2);
  EXPECT_EQ(EndPage("bAfter"), 2);
  for (int i = 0; i < 13; ++i) rows->Item(13)->Delete();
  EXPECT_EQ(Pages(), 1);
}

}  // namespace
}  // namespace qelm::word
