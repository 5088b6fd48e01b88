// Tables, rows and cells of a story.
#include "word/automation_error.h"
#include "word/docx/docx_range.h"
#include "word/docx/ooxml.h"
#include "word/table.h"

namespace qelm::word::docx {

namespace {

using DocPtr = std::shared_ptr<DocxDocument>;

// Keeps the cell's XML node rather than its index, and looks its numbers up in the story's current
// index on every call. Each call first passes the node to RequireLive.
class DocxCell : public word::Cell {
 public:
  DocxCell(DocPtr doc, Story* story, pugi::xml_node tc)
      : doc_(std::move(doc)), story_(story), tc_(tc) {}
  int RowIndex() const override { return info().rowIndex; }
  int ColumnIndex() const override { return info().columnIndex; }
  RangePtr Range() override {
    const CellInfo& c = info();
    return std::make_shared<DocxRange>(doc_, story_, c.start, c.end);
  }
  void Select() override {
    const CellInfo& c = info();
    doc_->Select(story_, c.start, c.end);
  }

 private:
  const CellInfo& info() const {
    doc_->RequireLive(*story_, tc_, "cell");
    // CellOf maps the node to its place in the current index's cell list.
    return story_->index().cells()[story_->index().CellOf(tc_)];
  }
  DocPtr doc_;
  Story* story_;
  pugi::xml_node tc_;
};

class DocxRow : public word::Row {
 public:
  DocxRow(DocPtr doc, Story* story, pugi::xml_node tr)
      : doc_(std::move(doc)), story_(story), tr_(tr) {}
  pugi::xml_node node() const { return tr_; }
  int Index() const override {
    const RowInfo& r = info();
    // The index is 1-based within the table: the row's position in the table's row list plus one.
    return int(story_->index().tables()[r.table].rows.indexOf(story_->index().RowOf(tr_))) + 1;
  }
  int CellCount() const override { return int(info().cells.size()); }
  RangePtr Range() override {
    const RowInfo& r = info();
    return std::make_shared<DocxRange>(doc_, story_, r.start, r.end);
  }
  void Delete() override {
    const RowInfo& r = info();
    story_->Delete(r.start, r.end);
  }

 private:
  const RowInfo& info() const {
    doc_->RequireLive(*story_, tr_, "row");
    return story_->index().rows()[story_->index().RowOf(tr_)];
  }
  DocPtr doc_;
  Story* story_;
  pugi::xml_node tr_;
};

class DocxRowCollection : public RowCollection {
 public:
  DocxRowCollection(DocPtr doc, Story* story, pugi::xml_node tbl)
      : doc_(std::move(doc)), story_(story), tbl_(tbl) {}
  int Count() const override { return int(table().rows.size()); }
  RowPtr Item(int index) override {
    const TableInfo& t = table();
    // Rows are numbered from 1. For example, a 3-row table accepts 1 to 3.
    if (index < 1 || index > t.rows.size())
      throw OutOfRange(
          QStringLiteral("the table has no row %1 (it has %2)").arg(index).arg(t.rows.size()));
    return std::make_shared<DocxRow>(doc_, story_, story_->index().rows()[t.rows[index - 1]].node);
  }
  // Adding before a given row looks at the XML alone, so that rows added one
  // after another cost no rebuild of the story's index in between.
  RowPtr Add(const RowPtr& before) override {
    pugi::xml_node model;
    if (before) {
      auto* row = dynamic_cast<DocxRow*>(before.get());
      if (!row) throw AutomationError(QStringLiteral("Rows.Add needs a row of this table"));
      doc_->RequireLive(*story_, row->node(), "row");
      model = row->node();
      // A row of another table is refused even when it is live, by comparing its parent with this
      // table's node.
      if (model.parent() != tbl_)
        throw AutomationError(QStringLiteral("Rows.Add needs a row of this table"));
    } else {
      const TableInfo& t = table();
      if (t.rows.isEmpty()) throw AutomationError(QStringLiteral("the table has no row to copy"));
      model = story_->index().rows()[t.rows.last()].node;
    }
    pugi::xml_node added =
        before ? tbl_.insert_copy_before(model, model) : tbl_.insert_copy_after(model, model);
    EmptyCells(added);
    // Tells the story its XML changed. The returned row holds only its node, so it finds its
    // numbers in whatever index the story has when it is next asked.
    story_->Changed();
    return std::make_shared<DocxRow>(doc_, story_, added);
  }

 private:
  // A new row keeps the row's and each cell's properties, and each cell's
  // first paragraph's properties, without any content or bookmarks.
  static void EmptyCells(pugi::xml_node tr) {
    // Bookmark markers placed directly under the row are removed. Those inside cells go with the
    // cell content below.
    for (pugi::xml_node n = tr.first_child(); n;) {
      pugi::xml_node next = n.next_sibling();
      if (Is(n, "w:bookmarkStart") || Is(n, "w:bookmarkEnd")) tr.remove_child(n);
      n = next;
    }
    for (pugi::xml_node tc : tr.children("w:tc")) {
      pugi::xml_node firstParagraph = tc.child("w:p");
      // The new paragraph is appended first and everything else except w:tcPr is removed
      // afterwards. Each cell therefore ends with exactly one empty paragraph, as a table cell
      // requires.
      pugi::xml_node paragraph = tc.append_child("w:p");
      if (firstParagraph) {
        for (pugi::xml_attribute a : firstParagraph.attributes())
          if (!IsParagraphIdentity(a)) paragraph.append_attribute(a.name()) = a.value();
        if (pugi::xml_node pPr = firstParagraph.child("w:pPr")) paragraph.append_copy(pPr);
        // The old first run's formatting becomes the paragraph mark's run properties, unless the
        // copied pPr already has some. Text typed into the empty cell then takes that formatting.
        if (pugi::xml_node r = firstParagraph.child("w:r");
            r && r.child("w:rPr") && !paragraph.child("w:pPr").child("w:rPr"))
          ChildOrPrepend(paragraph, "w:pPr").append_copy(r.child("w:rPr"));
      }
      for (pugi::xml_node n = tc.first_child(); n;) {
        pugi::xml_node next = n.next_sibling();
        if (n != paragraph && !Is(n, "w:tcPr")) tc.remove_child(n);
        n = next;
      }
    }
  }

  const TableInfo& table() const {
    doc_->RequireLive(*story_, tbl_, "table");
    return story_->index().tables()[story_->index().TableOf(tbl_)];
  }
  DocPtr doc_;
  Story* story_;
  pugi::xml_node tbl_;
};

// Keeps only the w:tbl node and resolves it in the story's current index on every call, like the
// row and cell objects.
class DocxTable : public word::Table {
 public:
  DocxTable(DocPtr doc, Story* story, pugi::xml_node tbl)
      : doc_(std::move(doc)), story_(story), tbl_(tbl) {}
  std::shared_ptr<RowCollection> Rows() override {
    // Called only to check that the table is still live before a row collection is handed out.
    info();
    return std::make_shared<DocxRowCollection>(doc_, story_, tbl_);
  }
  CellPtr Cell(int row, int column) override {
    const TableInfo& t = info();
    const StoryIndex& ix = story_->index();
    // Both numbers are 1-based, and the column is checked against that row's own cell count, since
    // rows can differ. For example, (2, 3) on a second row of two cells is out of range.
    if (row < 1 || row > t.rows.size() || column < 1 ||
        column > ix.rows()[t.rows[row - 1]].cells.size())
      throw CellOutOfRange(QStringLiteral("the table has no cell (%1, %2)").arg(row).arg(column));
    const int c = ix.rows()[t.rows[row - 1]].cells[column - 1];
    return std::make_shared<DocxCell>(doc_, story_, ix.cells()[c].node);
  }
  RangePtr Range() override {
    const TableInfo& t = info();
    return std::make_shared<DocxRange>(doc_, story_, t.start, t.end);
  }
  void Delete() override {
    const TableInfo& t = info();
    story_->Delete(t.start, t.end);
  }

 private:
  const TableInfo& info() const {
    doc_->RequireLive(*story_, tbl_, "table");
    return story_->index().tables()[story_->index().TableOf(tbl_)];
  }
  DocPtr doc_;
  Story* story_;
  pugi::xml_node tbl_;
};

// Holds the table nodes chosen when it was made, so Count does not follow tables added later.
class DocxTableCollection : public TableCollection {
 public:
  DocxTableCollection(DocPtr doc, Story* story, QVector<pugi::xml_node> tables)
      : doc_(std::move(doc)), story_(story), tables_(std::move(tables)) {}
  int Count() const override { return int(tables_.size()); }
  TablePtr Item(int index) override {
    if (index < 1 || index > tables_.size())
      throw OutOfRange(
          QStringLiteral("there is no table %1 (there are %2)").arg(index).arg(tables_.size()));
    return std::make_shared<DocxTable>(doc_, story_, tables_[index - 1]);
  }

 private:
  DocPtr doc_;
  Story* story_;
  QVector<pugi::xml_node> tables_;
};

}  // namespace

std::shared_ptr<TableCollection> MakeTableCollection(DocPtr doc, Story* story, int start, int end) {
  const StoryIndex& ix = story->index();
  QVector<pugi::xml_node> tables;
  // Only top-level tables are listed; tables nested in cells are not.
  for (int t : ix.TopTables()) {
    const TableInfo& info = ix.tables()[t];
    // A start below 0 takes every table. A non-empty span takes the tables that overlap it; a
    // collapsed one takes the tables containing the caret. For a table at 10..20, span 5..11
    // matches, caret 10 matches and caret 20 does not.
    const bool touches = start < 0 || (start < end ? info.start < end && start < info.end
                                                   : info.start <= start && start < info.end);
    if (touches) tables.append(info.node);
  }
  return std::make_shared<DocxTableCollection>(std::move(doc), story, std::move(tables));
}

std::shared_ptr<TableCollection> DocxDocument::Tables() {
  // Passing -1, -1 asks for all tables of the main text.
  return MakeTableCollection(shared_from_this(), main_.get(), -1, -1);
}

}  // namespace qelm::word::docx
