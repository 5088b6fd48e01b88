// Reading layout descriptions: what the builder relies on is checked, and a
// layout that cannot be built is refused with the place named.
#include "templates/layout.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace qelm::templates {
namespace {

// A layout around one table block whose body is `table`.
QString WithTable(const QString& table) {
  // Builds a layout with award FMJ, an empty title page and one block whose table text is `table`
  // pasted in unchanged, so each refusal case below can vary only the table.
  return QStringLiteral("{award: \"FMJ\", titlePage: [], blocks: [{table: %1}]}").arg(table);
}

// The layout text uses unquoted keys and trailing commas after the last row and the last block,
// and the test expects the reader to accept both.
TEST(LayoutReader, ReadsCellsRowsAndBlocks) {
  const Layout layout = ParseLayout(QStringLiteral(R"({
    award: "FMJ", title: "T", awardName: "（A）", footer: "版本：1.000.000",
    page: {paper: "A4", top: 20, bottom: 21, left: 22, right: 23},
    titlePage: [{label: {name: "lbCreateKVXD", text: "单击进行检查保护", color: "red"}}],
    blocks: [
      {section: {editable: true, continuous: true}},
      {heading: "一、概况"},
      {table: {index: 1, part: "p", columns: [30, 40, 50], rows: [
        {height: 12, cells: ["名称", {value: "v", field: "bName", span: 2, bookmark: "bIn"}]},
        {height: 15, rule: "exact", repeat: 12, cells: [{value: "a", label: "lbA"}, {text: "至", bold: false, align: "center"},
          {value: "c", checkBoxes: [{name: "bBox", text: "同意"}], paragraphs: 2}]},
        {height: 200, rule: "spacer", cells: [{value: "t", span: 3}]},
      ]}},
    ],
  })"));
  EXPECT_EQ(layout.page.leftMm, 22);
  ASSERT_EQ(layout.titlePage.size(), 1);
  EXPECT_EQ(layout.titlePage[0].label.color, kRed);
  ASSERT_EQ(layout.blocks.size(), 3);
  EXPECT_TRUE(layout.blocks[0].editable && layout.blocks[0].continuous);
  // The heading block names no alignment, yet the test expects it centred.
  EXPECT_EQ(layout.blocks[1].paragraph.align, Align::Center);
  const TableSpec& t = layout.blocks[2].table;
  // The second row's repeat of 12 counts it twelve times, so the three rows give 1 + 12 + 1 = 14.
  EXPECT_EQ(t.RowCount(), 14);
  const CellSpec& caption = t.rows[0].cells[0];
  // A cell written as a bare string becomes a bold caption, while an object cell with a field
  // stays plain.
  EXPECT_TRUE(caption.bold) << "a string cell is a caption";
  const CellSpec& field = t.rows[0].cells[1];
  EXPECT_EQ(field.span, 2);
  EXPECT_EQ(field.field, "bName");
  EXPECT_EQ(field.bookmark, "bIn");
  EXPECT_FALSE(field.bold);
  // Rule "exact" sets only exact, and rule "spacer" sets only spacer; a row with no rule sets
  // neither.
  EXPECT_TRUE(t.rows[1].exact);
  EXPECT_FALSE(t.rows[1].spacer);
  EXPECT_TRUE(t.rows[2].spacer && !t.rows[2].exact);
  // An explicit bold: false on a text cell holds, so a text cell is plain here even though a
  // string caption is bold.
  EXPECT_FALSE(t.rows[1].cells[1].bold);
  EXPECT_EQ(t.rows[1].cells[2].checkBoxes.size(), 1);
  EXPECT_EQ(t.rows[1].cells[2].paragraphs, 2);
}

// Each case is a layout the reader must refuse, paired with a piece of text its message must
// contain. For example, two columns against one one-column cell gives "row 1: the cells span 1
// columns of 2". A table with index 2 standing first gives "table 2 stands where table 1 is".
TEST(LayoutReader, RefusesWhatCannotBeBuiltNamingThePlace) {
  const struct {
    QString text;
    const char* place;  // the message names it
  } cases[] = {
      {WithTable("{index: 1, columns: [10, 20], rows: [{height: 9, cells: [\"a\"]}]}"),
       "row 1: the cells span 1 columns of 2"},
      {WithTable("{index: 2, columns: [10], rows: [{height: 9, cells: [\"a\"]}]}"),
       "table 2 stands where table 1 is"},
      {WithTable(
           "{index: 1, columns: [10], rows: [{height: 9, cells: [{value: \"v\", colour: 1}]}]}"),
       "unknown key \"colour\""},
      {WithTable("{index: 1, columns: [10], rows: [{height: 9, rule: \"auto\", cells: [\"a\"]}]}"),
       "unknown height rule"},
      {WithTable("{index: 1, columns: [10], rows: [{height: 9, cells: [{text: \"a\", label: "
                 "\"lbX\"}]}]}"),
       "either text or a control"},
      {WithTable("{index: 1, columns: [10], rows: [{height: 9, cells: [{text: \"a\", align: "
                 "\"justify\"}]}]}"),
       "unknown alignment"},
      {QStringLiteral(
           "{award: \"FMJ\", titlePage: [], blocks: [{label: {name: \"lbX\", color: \"gold\"}}]}"),
       "unknown colour"},
      {QStringLiteral(
           "{award: \"FMJ\", titlePage: [], blocks: [{pageBreak: true, heading: \"x\"}]}"),
       "blocks[0]"},
      {QStringLiteral("{award: \"FMJ\", titlePage: [{table: {index: 1, columns: [10], rows: "
                      "[{height: 9, cells: [\"a\"]}]}}], blocks: []}"),
       "the title page holds no tables"},
      {QStringLiteral("{award: \"FMJ\", titlePage: [], blocks: [}"), "line 1"},
  };
  // If ParseLayout returns normally, the case fails. A LayoutError passes only when what()
  // contains the place. Any other exception is not caught here and ends the test as an error.
  for (const auto& c : cases) {
    try {
      ParseLayout(c.text);
      ADD_FAILURE() << "accepted: " << c.text.toStdString();
    } catch (const LayoutError& e) {
      EXPECT_NE(std::string(e.what()).find(c.place), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace qelm::templates
