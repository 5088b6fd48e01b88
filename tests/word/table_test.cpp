// Rows and cells: Rows.Add inserts before a row with its formatting, Row
// Delete, cells beyond the table.
#include "support/qt_printers.h"
#include "word/automation_error.h"
#include "word/docx/package.h"
#include "word_fixture.h"

#include <pugixml.hpp>

namespace qelm::word {
namespace {

using templates::DocxWriter;
using templates::RowHeight;

// ThreeRows builds a table of three rows of exact height 567 between "before" and "after", with a
// centred number in column 1 and bold "row n" in column 2.
class TableTest : public WordFixture {
 protected:
  DocumentPtr ThreeRows() {
    DocxWriter b;
    b.Paragraph(QStringLiteral("before"));
    auto t = b.Table({1500, 4000}, 3, RowHeight{RowHeight::Rule::Exact, 567});
    for (int r = 1; r <= 3; ++r) {
      t.Cell(r, 1).Text(QString::number(r)).Centered();
      t.Cell(r, 2).Bold(QStringLiteral("row %1").arg(r));
    }
    b.Paragraph(QStringLiteral("after"));
    return Build(b);
  }
  static QStringList Column(const TablePtr& t, int column) {
    QStringList out;
    for (int r = 1; r <= t->Rows()->Count(); ++r) {
      RangePtr cell = t->Cell(r, column)->Range();
      // Pulling End back by one leaves out the end-of-cell mark, which Text shows as \r\a, so an
      // empty cell reads as "".
      cell->SetEnd(cell->End() - 1);
      out << cell->Text();
    }
    return out;
  }
};

TEST_F(TableTest, RowsAddInsertsAnEmptyRowBeforeTheGivenOneWithItsFormatting) {
  DocumentPtr doc = ThreeRows();
  TablePtr t = doc->Tables()->Item(1);
  // The new row takes index 2 and pushes the old rows 2 and 3 down.
  RowPtr added = t->Rows()->Add(t->Rows()->Item(2));
  EXPECT_EQ(added->Index(), 2);
  EXPECT_EQ(t->Rows()->Count(), 4);
  EXPECT_EQ(Column(t, 1), (QStringList{"1", "", "2", "3"}));
  EXPECT_EQ(Column(t, 2), (QStringList{"row 1", "", "row 2", "row 3"}));
  t->Cell(2, 2)->Range()->SetText(QStringLiteral("new"));
  // Saving lets the XML of the written file be read back.
  doc->Save();

  // The new row has the row's height rule, the cells their widths, alignment
  // and character formatting.
  const QByteArray xml =
      docx::Package::Read(doc->FullName()).Entry(QStringLiteral("word/document.xml"));
  pugi::xml_document d;
  ASSERT_TRUE(d.load_buffer(xml.constData(), size_t(xml.size())));
  // The document has one table, so w:tr[2] is the added row.
  pugi::xml_node row = d.select_node("//w:tbl/w:tr[2]").node();
  EXPECT_STREQ(row.child("w:trPr").child("w:trHeight").attribute("w:val").value(), "567");
  EXPECT_STREQ(row.child("w:trPr").child("w:trHeight").attribute("w:hRule").value(), "exact");
  pugi::xml_node first = row.child("w:tc");
  EXPECT_STREQ(first.child("w:tcPr").child("w:tcW").attribute("w:w").value(), "1500");
  EXPECT_STREQ(first.child("w:p").child("w:pPr").child("w:jc").attribute("w:val").value(),
               "center");
  pugi::xml_node written = first.next_sibling("w:tc").child("w:p").child("w:r");
  EXPECT_TRUE(written.child("w:rPr").child("w:b"));
  EXPECT_STREQ(written.child("w:t").text().get(), "new");
}

TEST_F(TableTest, RowsGrowByAPageAndShrinkBackByDeletingBeforeTheLastRow) {
  DocumentPtr doc = ThreeRows();
  TablePtr t = doc->Tables()->Item(1);
  // Each row is added before row 3, so the old row 3 stays last.
  for (int i = 0; i < 13; ++i) t->Rows()->Add(t->Rows()->Item(3));
  EXPECT_EQ(t->Rows()->Count(), 16);
  EXPECT_EQ(Column(t, 2).last(), QStringLiteral("row 3"));
  // Each deletion of row 3 removes an added row, so 13 deletions leave the original three rows.
  for (int i = 0; i < 13; ++i) t->Rows()->Item(3)->Delete();
  EXPECT_EQ(Column(t, 2), (QStringList{"row 1", "row 2", "row 3"}));
  EXPECT_EQ(doc->Content()->Text().left(7), QStringLiteral("before\r"));
}

TEST_F(TableTest, CellsAndRowsBeyondTheTableRaise) {
  DocumentPtr doc = ThreeRows();
  TablePtr t = doc->Tables()->Item(1);
  const std::pair<int, int> outside[] = {{0, 0}, {4, 1}, {1, 3}, {0, 1}, {-1, 2}};
  // Zero, negative and past-the-end indexes all raise CellOutOfRange.
  for (auto [r, c] : outside) EXPECT_THROW(t->Cell(r, c), CellOutOfRange) << r << "," << c;
  EXPECT_THROW(t->Rows()->Item(4), OutOfRange);
  // Row 4 and table 2 do not exist, so both raise OutOfRange.
  EXPECT_THROW(doc->Tables()->Item(2), OutOfRange);
  RowPtr row = t->Rows()->Item(1);
  row->Delete();
  EXPECT_THROW(row->Range(), AutomationError);  // a deleted row is gone, not a crash
}

}  // namespace
}  // namespace qelm::word
