// The handler base and the table handler on small built documents.
#include "word/handler/table_handler.h"

#include "support/qt_printers.h"
#include "templates/docx_writer.h"
#include "word/application.h"
#include "word/automation_error.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace qelm::word {
namespace {

using templates::DocxWriter;

// Writes each test's document into a temporary folder and opens it in the running Word; TearDown
// closes the document held in doc_.
class TableHandlerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // doc_ is empty when a test has already closed and reset it.
    if (doc_) doc_->Close();
  }

  DocumentPtr Open(const DocxWriter& builder) {
    // path_ is kept so a test can read the file's bytes or open it again.
    path_ = builder.Save(dir_.filePath("doc.docx"));
    doc_ = RunningWord().Documents()->Open(path_);
    return doc_;
  }

  // Builds a new handler over the running Word and doc_ on each call, so tests make one wherever
  // they need it.
  TTableHandler Handler() { return TTableHandler(RunningWord(), doc_); }

  QTemporaryDir dir_;
  QString path_;
  DocumentPtr doc_;
};

TEST_F(TableHandlerTest, CellsReadAndWriteWithoutTrailingBlanks) {
  DocxWriter b;
  auto t = b.Table({2000, 2000}, 3);
  // Cell (1,1) gets trailing spaces, a line break, a space and a tab, and then a second, empty
  // paragraph.
  t.Cell(1, 1).Text("word  ").LineBreak().Text(" \t");
  t.AddParagraph(1, 1);
  t.Cell(1, 2).Text("  lead");
  b.Paragraph();
  Open(b);
  TTableHandler handler = Handler();
  const TablePtr table = doc_->Tables()->Item(1);

  // Reading drops the trailing blanks, the line break and the empty paragraph, keeps leading
  // spaces, and gives "" for an empty cell.
  EXPECT_EQ(handler.GetCellText(1, 1, table), "word");
  EXPECT_EQ(handler.GetCellText(1, 2, table), "  lead");
  EXPECT_EQ(handler.GetCellText(3, 2, table), "");

  // SetCellText answers "" on success, and trailing spaces are trimmed before writing too.
  EXPECT_EQ(handler.SetCellText(2, 1, table, "word  "), "");
  EXPECT_EQ(table->Cell(2, 1)->Range()->Text(), "word\r\a");
  EXPECT_EQ(handler.SetCellText(2, 2, table, "两行\r第二行\r\n"), "");
  // The trailing \r\n goes, while the \r between the two lines stays in the text read back.
  EXPECT_EQ(handler.GetCellText(2, 2, table), "两行\r第二行");
}

TEST_F(TableHandlerTest, NoCellAndCellsBeyondTheTable) {
  DocxWriter b;
  b.Table({2000, 2000}, 2).Cell(1, 1).Text("x");
  b.Paragraph();
  Open(b);
  TTableHandler handler = Handler();
  const TablePtr table = doc_->Tables()->Item(1);
  const QString before = doc_->Content()->Text();

  // Rows and columns of zero, below zero or past the 2 by 2 table.
  struct Case {
    int row;
    int column;
  };
  for (const Case& c : {Case{0, 0}, Case{3, 1}, Case{1, 3}, Case{0, 1}, Case{-1, -1}}) {
    // Any such cell reads as "0", and writing to it raises nothing.
    EXPECT_EQ(handler.GetCellText(c.row, c.column, table), "0") << c.row << "," << c.column;
    EXPECT_NO_THROW(handler.SetCellText(c.row, c.column, table, "new")) << c.row << "," << c.column;
  }
  // Zero indexes answer "0" from SetCellText and a row past the end answers "", and neither
  // changes the document's text.
  EXPECT_EQ(handler.SetCellText(0, 0, table, "new"), "0");
  EXPECT_EQ(handler.SetCellText(3, 1, table, "new"), "");
  EXPECT_EQ(doc_->Content()->Text(), before);
  EXPECT_EQ(handler.GetCellText(1, 1, nullptr), "0");

  table->Delete();  // a table that is gone reads as "0" too
  EXPECT_EQ(handler.GetCellText(1, 1, table), "0");
  EXPECT_NO_THROW(handler.SetCellText(1, 1, table, "new"));
}

TEST_F(TableHandlerTest, HandlerLeavesTheDocumentOpenAndUnsaved) {
  DocxWriter b;
  b.Table({2000}, 2).Cell(1, 1).Text("x");
  b.Paragraph();
  Open(b);
  // The file's bytes before the edit; they are compared once the handler is gone, to show nothing
  // was saved.
  QFile file(path_);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  file.close();
  {
    TTableHandler handler = Handler();
    handler.SetCellText(2, 1, doc_->Tables()->Item(1), "written");
  }
  // Opening the path again returns the same open document, so the handler did not close it.
  EXPECT_EQ(RunningWord().Documents()->Open(path_), doc_);
  EXPECT_EQ(doc_->Tables()->Item(1)->Cell(2, 1)->Range()->Text(), "written\r\a");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), bytes);
}

// A list table of one page of 13 rows (header, 11 entries, a closing row)
// inside bookmark btbAward, after another table.
class PageRowsTest : public TableHandlerTest {
 protected:
  // Table 1 is an unrelated table and table 2 is the list table, so Rows and Cell look at Item(2).
  void SetUp() override {
    DocxWriter b;
    b.Table({2000}, 2).Cell(1, 1).Text("other table");
    b.Paragraph("title");
    b.BookmarkStart("btbAward");
    auto t = b.Table({1000, 3000}, 13);
    t.Cell(1, 1).Text("序号");
    t.Cell(12, 2).Text("last entry");
    t.Cell(13, 1).Text("closing");
    b.BookmarkEnd("btbAward");
    b.Paragraph("after");
    Open(b);
  }

  int Rows() { return doc_->Tables()->Item(2)->Rows()->Count(); }
  QString Cell(int row, int column) {
    return Handler().GetCellText(row, column, doc_->Tables()->Item(2));
  }
};

TEST_F(PageRowsTest, GrowsByAPageOfRowsAndShrinksBack) {
  const QString profile =
      R"({"TableIndex": 0, "TableRange": {"RangeStart": "BTBAWARD", "RangeEnd": ""}})";
  struct Step {
    int lines;
    int rows;
  };
  // Each step works on the table the previous step left: with a page of 13 rows, 12 lines fit in
  // 13 rows, 13 lines need 26, 13 again changes nothing, 30 still gives 26, and 5 or 0 shrink back
  // to 13.
  const Step steps[] = {{12, 13}, {13, 26}, {13, 26}, {30, 26}, {5, 13}, {0, 13}};
  for (const Step& step : steps) {
    EXPECT_EQ(Handler().AdjustPageRows(13, step.lines, profile), 0);
    EXPECT_EQ(Rows(), step.rows) << step.lines << " lines";
    EXPECT_EQ(Cell(1, 1), "序号");
    EXPECT_EQ(Cell(step.rows, 1), "closing");
    // Row 12 holds "last entry" only at 13 rows; at 26 rows the row before the closing one is a
    // new, empty row.
    EXPECT_EQ(Cell(step.rows - 1, 2), step.rows == 13 ? "last entry" : "");
  }
}

TEST_F(PageRowsTest, NewRowsGoBeforeTheLastRowOfThePage) {
  // TableIndex may be a string; "2" picks the list table without a range.
  ASSERT_EQ(Handler().AdjustPageRows(13, 20, R"({"TableIndex": "2"})"), 0);
  ASSERT_EQ(Rows(), 26);
  EXPECT_EQ(Cell(12, 2), "last entry");
  // Rows 13 to 25 are the 13 new ones, placed before the closing row, so the old rows above keep
  // their numbers.
  for (int row = 13; row <= 25; ++row) EXPECT_EQ(Cell(row, 2), "") << row;
  EXPECT_EQ(Cell(26, 1), "closing");
  EXPECT_EQ(doc_->Tables()->Item(1)->Rows()->Count(), 2);  // the other table is left alone
}

TEST_F(PageRowsTest, MissingBookmarkOrTableRaises) {
  // A missing bookmark, an index past the two tables, index 0 without a range and text that is not
  // JSON all raise, and the table keeps its 13 rows.
  EXPECT_THROW(Handler().AdjustPageRows(13, 20, R"({"TableRange": {"RangeStart": "bNoSuchMark"}})"),
               AutomationError);
  EXPECT_THROW(Handler().AdjustPageRows(13, 20, R"({"TableIndex": 9})"), AutomationError);
  EXPECT_THROW(Handler().AdjustPageRows(13, 20, R"({"TableIndex": 0})"), AutomationError);
  EXPECT_THROW(Handler().AdjustPageRows(13, 20, "not json"), AutomationError);
  EXPECT_EQ(Rows(), 13);
}

// Completion persons: one table per person between bMen and bUnits, new
// tables inserted at bBeforeUnit (an empty paragraph after the tables).
class TableCountsTest : public TableHandlerTest {
 protected:
  // Tables are counted from bMen to bUnits, and new ones are inserted at bBeforeUnit.
  static constexpr const char* kProfile =
      R"({"TableRange": {"RangeStart": "bMen", "RangeEnd": "bUnits", "InsertNewTablePoint": "bBeforeUnit"}})";

  void Build(int tables) {
    DocxWriter b;
    b.Paragraph("封面");
    b.Paragraph().Bookmarked("bMen", "完成人情况");
    for (int i = 1; i <= tables; ++i) {
      // From the second table on, two empty paragraphs come before each table.
      if (i > 1) {
        b.Paragraph();
        b.Paragraph();
      }
      auto t = b.Table({1500, 3000}, 3);
      t.Cell(1, 1).Text("姓名");
      t.Cell(1, 2).Text(QStringLiteral("person %1").arg(i));
    }
    // bBeforeUnit is an empty paragraph after the last table, before the page break and bUnits.
    b.Paragraph().BookmarkStart("bBeforeUnit").BookmarkEnd("bBeforeUnit");
    b.PageBreak();
    b.Paragraph().Bookmarked("bUnits", "完成单位情况");
    b.Paragraph("end");
    Open(b);
  }

  int Tables() { return Handler().GetTableCountBetweenBookmarks("bMen", "bUnits"); }
};

TEST_F(TableCountsTest, FromOneTableToFourEachAfterTwoEmptyParagraphs) {
  Build(1);
  const QString tail = doc_->Bookmarks()->Item("bUnits")->Range()->Text();
  // Growing from one to four copies the first table, so every table reads "person 1".
  ASSERT_EQ(Handler().AdjustTableCounts(1, 4, kProfile), 0);
  EXPECT_EQ(Tables(), 4);
  EXPECT_EQ(doc_->Tables()->Count(), 4);
  for (int i = 1; i <= 4; ++i) {
    const TablePtr t = doc_->Tables()->Item(i);
    EXPECT_EQ(Handler().GetCellText(1, 1, t), "姓名") << i;
    EXPECT_EQ(Handler().GetCellText(1, 2, t), "person 1") << i;  // copies of the first table
    if (i == 1) continue;
    const int start = t->Range()->Start();
    // The three characters before each added table are the previous table's end mark and then two
    // empty paragraphs: the last two are \r\r and the first ends in \a.
    EXPECT_EQ(doc_->Range(start - 3, start)->Text().right(2), "\r\r") << i;
    EXPECT_TRUE(doc_->Range(start - 3, start - 2)->Text().endsWith(u'\a'))
        << i;  // after the previous table
  }
  EXPECT_TRUE(doc_->Bookmarks()->Exists("bBeforeUnit"));
  EXPECT_EQ(doc_->Bookmarks()->Item("bUnits")->Range()->Text(), tail);
}

TEST_F(TableCountsTest, FromThreeTablesToOne) {
  Build(3);
  ASSERT_EQ(Tables(), 3);
  ASSERT_EQ(Handler().AdjustTableCounts(3, 1, kProfile), 0);
  EXPECT_EQ(Tables(), 1);
  // Shrinking keeps the first table and removes the later ones.
  EXPECT_EQ(Handler().GetCellText(1, 2, doc_->Tables()->Item(1)), "person 1");
  EXPECT_TRUE(doc_->Bookmarks()->Exists("bBeforeUnit"));
  EXPECT_EQ(doc_->Bookmarks()->Item("bUnits")->Range()->Text(), "完成单位情况");
}

TEST_F(TableCountsTest, GrowingAndShrinkingBackRestoresTheDocument) {
  Build(1);
  const QString original = doc_->Content()->Text();
  const int insertionPoint = doc_->Bookmarks()->Item("bBeforeUnit")->Range()->Start();
  ASSERT_EQ(Handler().AdjustTableCounts(1, 3, kProfile), 0);
  ASSERT_EQ(Tables(), 3);
  ASSERT_EQ(Handler().AdjustTableCounts(3, 2, kProfile), 0);  // the count before is what is removed
  EXPECT_EQ(Tables(), 2);
  ASSERT_EQ(Handler().AdjustTableCounts(2, 1, kProfile), 0);
  EXPECT_EQ(Tables(), 1);
  // Removing tables also removes the empty paragraphs added with them, so the text and the
  // insertion point come back exactly.
  EXPECT_EQ(doc_->Content()->Text(), original);
  EXPECT_EQ(doc_->Bookmarks()->Item("bBeforeUnit")->Range()->Start(), insertionPoint);
}

TEST_F(TableCountsTest, NoneOrOneBeforeRemovesNothing) {
  for (int before : {0, 1}) {
    Build(2);
    const QString original = doc_->Content()->Text();
    ASSERT_EQ(Handler().AdjustTableCounts(before, before, kProfile), 0);
    EXPECT_EQ(doc_->Content()->Text(), original) << before;
    // Closed and reset so TearDown does not close it again and the next Build opens a fresh copy.
    doc_->Close();
    doc_.reset();
  }
}

TEST_F(TableCountsTest, MissingTableOrBookmarkRaises) {
  Build(1);
  // A count of 2 before, when only one table exists, raises.
  EXPECT_THROW(Handler().AdjustTableCounts(2, 1, kProfile), AutomationError);
  // Growing needs InsertNewTablePoint, and the call raises without it.
  EXPECT_THROW(Handler().AdjustTableCounts(
                   1, 2, R"({"TableRange": {"RangeStart": "bMen", "RangeEnd": "bUnits"}})"),
               AutomationError);
  // An unknown RangeEnd raises, and none of these calls changes the table count.
  EXPECT_THROW(
      Handler().AdjustTableCounts(
          1, 2,
          R"({"TableRange": {"RangeStart": "bMen", "RangeEnd": "bNone", "InsertNewTablePoint": "bBeforeUnit"}})"),
      AutomationError);
  EXPECT_EQ(Tables(), 1);
}

// Every bookmark as (name, start, end), in order.
QStringList BookmarkSpans(const DocumentPtr& doc) {
  // Bookmarks are numbered from 1, and each is written as its name, start and end, so comparing
  // two lists shows any moved or lost bookmark.
  QStringList spans;
  const auto bookmarks = doc->Bookmarks();
  for (int i = 1; i <= bookmarks->Count(); ++i) {
    const RangePtr r = bookmarks->Item(i)->Range();
    spans
        << QStringLiteral("%1 %2-%3").arg(bookmarks->Item(i)->Name()).arg(r->Start()).arg(r->End());
  }
  return spans;
}

// The bookmark table kept up to date through edits (text written into and
// around bookmarks, a bookmark deleted with its text, table copies pasted in,
// rows added and removed) agrees with the one a fresh load of the saved
// document works out.
TEST_F(TableCountsTest, BookmarksAfterEditsAndPastesAsAfterAFreshLoad) {
  DocxWriter b;
  b.Paragraph().Bookmarked("bTitle", "封面");
  b.Paragraph().Bookmarked("bMen", "完成人情况");
  auto t = b.Table({1500, 3000}, 3);
  t.Cell(1, 1).Text("姓名");
  t.Cell(1, 2).Bookmarked("bName", "张三");
  t.Cell(2, 2).Text("男").Bookmarked("bSex", "");
  t.Cell(3, 2).TextField("fContribution", "主持");
  b.Paragraph().BookmarkStart("bBeforeUnit").BookmarkEnd("bBeforeUnit");
  b.Paragraph().Text("旧文字").Bookmarked("bGone", "删去").Text("留下");
  b.Paragraph().Bookmarked("bUnits", "完成单位情况");
  Open(b);

  // The edits rewrite bookmarked text, delete a bookmark with its text, add and remove table
  // copies and rows, and empty bUnits; an ASSERT_EQ inside a lambda returns only from that lambda.
  const std::function<void()> steps[] = {
      [&] { doc_->Bookmarks()->Item("bName")->Range()->SetText("欧阳修远"); },
      [&] { doc_->Bookmarks()->Item("bTitle")->Range()->SetText("推荐书封面，共两行"); },
      [&] {
        const RangePtr gone = doc_->Bookmarks()->Item("bGone")->Range();
        // One character on each side goes too, so all of bGone's text is deleted along with the
        // bookmark.
        doc_->Range(gone->Start() - 1, gone->End() + 1)->Delete();
      },
      [&] { ASSERT_EQ(Handler().AdjustTableCounts(1, 3, kProfile), 0); },
      [&] { doc_->Bookmarks()->Item("bSex")->Range()->SetText("女"); },
      [&] { Handler().SetCellText(2, 1, doc_->Tables()->Item(2), "第二位"); },
      [&] { doc_->Tables()->Item(1)->Rows()->Add(doc_->Tables()->Item(1)->Rows()->Item(2)); },
      [&] { doc_->Tables()->Item(1)->Rows()->Item(3)->Delete(); },
      [&] { ASSERT_EQ(Handler().AdjustTableCounts(3, 2, kProfile), 0); },
      [&] { doc_->Bookmarks()->Item("bUnits")->Range()->SetText(""); },
  };
  int step = 0;
  for (const auto& edit : steps) {
    ++step;
    edit();
    // The spans kept through the edit are recorded before saving and compared with those read from
    // the reopened file; the step number shows which edit made them differ.
    const QStringList kept = BookmarkSpans(doc_);
    doc_->Save();
    doc_->Close();
    doc_ = RunningWord().Documents()->Open(path_);
    EXPECT_EQ(kept, BookmarkSpans(doc_)) << "after step " << step;
  }
  EXPECT_FALSE(doc_->Bookmarks()->Exists("bGone"));
  // The text field's bookmark is found under its name in capitals.
  EXPECT_TRUE(doc_->Bookmarks()->Exists("FCONTRIBUTION"));
}

TEST_F(TableCountsTest, CountsTablesFromTheFirstBookmarkToTheEndOfTheSecond) {
  Build(3);
  // Bookmark names match without regard to case.
  EXPECT_EQ(Handler().GetTableCountBetweenBookmarks("BMEN", "bunits"), 3);
  // No table lies from bBeforeUnit to bUnits, and a range from bMen to itself holds none either.
  EXPECT_EQ(Handler().GetTableCountBetweenBookmarks("bBeforeUnit", "bUnits"), 0);
  EXPECT_EQ(Handler().GetTableCountBetweenBookmarks("bMen", "bMen"), 0);
  EXPECT_THROW(Handler().GetTableCountBetweenBookmarks("bMen", "bNoSuchMark"), AutomationError);
}

}  // namespace
}  // namespace qelm::word
