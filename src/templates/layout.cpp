/*
 * Reads a layout description from JSON text into plain Layout values, checking it as it goes and
 * throwing LayoutError at the first problem with a "where: what" message. ParseLayout parses the
 * text, checks the top-level keys and reads the strings and page margins. It then reads the
 * titlePage and blocks arrays through ReadBlocks, which hands each entry to ReadBlock; table
 * blocks go on through ReadTable and ReadCell. Text, Number and Flag return a fallback for an
 * absent key. A table counter passed by reference into ReadBlocks makes each table carry the next
 * index in order.
 */
#include "templates/layout.h"

#include "profile/json/json_reader.h"

#include <QSet>
#include <QStringList>

namespace qelm::templates {

namespace {

using json::Value;

// Callers build `where` up as they descend, e.g. "blocks[3], table, row 2, cell 1: unknown key
// ...". Because this never returns, ReadAlign and ReadColor may end on a call to it without a
// return.
[[noreturn]] void Fail(const QString& where, const QString& what) {
  throw LayoutError((where + QStringLiteral(": ") + what).toStdString());
}

// Only unknown keys fail; no key is required here, so callers check for absent values themselves.
void CheckKeys(const Value& object, const QString& where, const QStringList& known) {
  if (!object.isObject()) Fail(where, QStringLiteral("an object is expected"));
  for (const json::Member& m : object.members())
    if (!known.contains(m.name)) Fail(where, QStringLiteral("unknown key \"%1\"").arg(m.name));
}

QString Text(const Value& object, const char16_t* key, const QString& fallback = QString()) {
  const Value* v = object.find(key);
  return v ? v->toString() : fallback;
}

// A present value must both convert and be a JSON number, so a value that converts but is not a
// number still fails.
double Number(const Value& object, const char16_t* key, const QString& where, double fallback = 0) {
  const Value* v = object.find(key);
  if (!v) return fallback;
  bool ok = false;
  const double d = v->toDouble(&ok);
  if (!ok || !v->isNumber())
    Fail(where, QStringLiteral("\"%1\" is not a number").arg(QString::fromUtf16(key)));
  return d;
}

// Unlike Number, a present value is not type-checked; it goes through toBool as it is.
bool Flag(const Value& object, const char16_t* key, bool fallback) {
  const Value* v = object.find(key);
  return v ? v->toBool() : fallback;
}

// An absent "align" means left; any other string than the three names fails.
Align ReadAlign(const Value& object, const QString& where) {
  const QString a = Text(object, u"align", QStringLiteral("left"));
  if (a == u"left") return Align::Left;
  if (a == u"center") return Align::Center;
  if (a == u"right") return Align::Right;
  Fail(where, QStringLiteral("unknown alignment \"%1\"").arg(a));
}

// Only these three names are known; the constants are OLE colours 0x00BBGGRR, so red is 0x0000FF.
std::uint32_t ReadColor(const QString& name, const QString& where) {
  if (name == u"silver") return kSilver;
  if (name == u"red") return kRed;
  if (name == u"white") return kWhite;
  Fail(where, QStringLiteral("unknown colour \"%1\"").arg(name));
}

// A bare JSON string is shorthand for a bold caption with every other field at its default.
CellSpec ReadCell(const Value& v, const QString& where) {
  CellSpec cell;
  if (v.isString()) {  // a caption
    cell.text = v.toString();
    cell.bold = true;
    return cell;
  }
  CheckKeys(v, where,
            {"text", "bold", "align", "value", "field", "label", "checkBoxes", "paragraphs", "span",
             "bookmark"});
  cell.text = Text(v, u"text");
  // A text cell is a caption unless it says otherwise; values are plain.
  cell.bold = Flag(v, u"bold", v.find(u"text") != nullptr);
  cell.align = ReadAlign(v, where);
  cell.value = Text(v, u"value");
  cell.field = Text(v, u"field");
  cell.label = Text(v, u"label");
  cell.bookmark = Text(v, u"bookmark");
  // int() truncates: "paragraphs": 2.7 gives 2 extra paragraphs; an absent key gives 0.
  cell.paragraphs = int(Number(v, u"paragraphs", where));
  cell.span = int(Number(v, u"span", where, 1));
  // A span of 0.5 truncates to 0 and fails here; an absent span is 1.
  if (cell.span < 1) Fail(where, QStringLiteral("a span below 1"));
  // Text excludes a field or a label, but check boxes and a value may stand beside either.
  if (!cell.text.isEmpty() && (!cell.field.isEmpty() || !cell.label.isEmpty()))
    Fail(where, QStringLiteral("a cell holds either text or a control"));
  if (!cell.field.isEmpty() && !cell.label.isEmpty())
    Fail(where, QStringLiteral("a field and a label in one cell"));
  // Each check box needs a non-empty name; its text may be empty.
  if (const Value* boxes = v.find(u"checkBoxes")) {
    for (const Value& b : boxes->items()) {
      CheckKeys(b, where, {"name", "text"});
      cell.checkBoxes.append({Text(b, u"name"), Text(b, u"text")});
      if (cell.checkBoxes.last().name.isEmpty())
        Fail(where, QStringLiteral("a check box without a name"));
    }
  }
  return cell;
}

TableSpec ReadTable(const Value& v, const QString& where) {
  CheckKeys(v, where, {"index", "part", "columns", "rows"});
  TableSpec t;
  // An absent index reads as 0, which ReadBlocks then rejects, since its first table must be 1.
  t.index = int(Number(v, u"index", where));
  t.part = Text(v, u"part");
  const Value* columns = v.find(u"columns");
  if (!columns || columns->size() == 0) Fail(where, QStringLiteral("no columns"));
  for (const Value& c : columns->items()) {
    bool ok = false;
    const double mm = c.toDouble(&ok);
    // Each column width is in millimetres and must be above 0; its count sets the grid the rows
    // must fill.
    if (!ok || mm <= 0) Fail(where, QStringLiteral("a column width that is not a positive number"));
    t.columnsMm.append(mm);
  }
  const Value* rows = v.find(u"rows");
  if (!rows || rows->size() == 0) Fail(where, QStringLiteral("no rows"));
  for (int r = 0; r < rows->size(); ++r) {
    const Value& rv = (*rows)[r];
    const QString rowWhere = where + QStringLiteral(", row %1").arg(r + 1);
    CheckKeys(rv, rowWhere, {"height", "rule", "cells", "repeat"});
    RowSpec row;
    row.heightMm = Number(rv, u"height", rowWhere);
    // The rule defaults to "atLeast"; "spacer" leaves `exact` false and sets `spacer`.
    const QString rule = Text(rv, u"rule", QStringLiteral("atLeast"));
    if (rule != u"atLeast" && rule != u"exact" && rule != u"spacer")
      Fail(rowWhere, QStringLiteral("unknown height rule \"%1\"").arg(rule));
    row.exact = rule == u"exact";
    row.spacer = rule == u"spacer";
    // Like span, repeat truncates, so 0.9 becomes 0 and fails.
    row.repeat = int(Number(rv, u"repeat", rowWhere, 1));
    if (row.repeat < 1) Fail(rowWhere, QStringLiteral("a repeat below 1"));
    const Value* cells = rv.find(u"cells");
    if (!cells || cells->size() == 0) Fail(rowWhere, QStringLiteral("no cells"));
    // The spans of a row must add up to the column count: with 3 columns, spans 1 and 2 pass,
    // while spans 1 and 1 fail with "the cells span 2 columns of 3".
    int grid = 0;
    for (int c = 0; c < cells->size(); ++c) {
      row.cells.append(ReadCell((*cells)[c], rowWhere + QStringLiteral(", cell %1").arg(c + 1)));
      grid += row.cells.last().span;
    }
    if (grid != t.columnsMm.size())
      Fail(rowWhere,
           QStringLiteral("the cells span %1 columns of %2").arg(grid).arg(t.columnsMm.size()));
    t.rows.append(row);
  }
  return t;
}

// The single key of the block object picks its kind; the shape of its value depends on that kind.
Block ReadBlock(const Value& v, const QString& where) {
  if (!v.isObject() || v.members().size() != 1)
    Fail(where, QStringLiteral("a block has exactly one key"));
  const json::Member& m = v.members().front();
  Block b;
  if (m.name == u"pageBreak") {
    b.kind = Block::Kind::PageBreak;
  } else if (m.name == u"section") {
    CheckKeys(m.value, where, {"editable", "continuous"});
    b.kind = Block::Kind::Section;
    b.editable = Flag(m.value, u"editable", false);
    b.continuous = Flag(m.value, u"continuous", false);
  } else if (m.name == u"heading") {
    b.kind = Block::Kind::Heading;
    // A heading's value is its text; its size stays 0, which leaves the size to the builder.
    b.paragraph.text = m.value.toString();
    b.paragraph.align = Align::Center;
    b.paragraph.bold = true;
  } else if (m.name == u"paragraph") {
    b.kind = Block::Kind::Paragraph;
    // A bare string is a left-aligned, non-bold paragraph of the default size.
    if (m.value.isString()) {
      b.paragraph.text = m.value.toString();
    } else {
      CheckKeys(m.value, where, {"text", "align", "bold", "size"});
      b.paragraph.text = Text(m.value, u"text");
      b.paragraph.align = ReadAlign(m.value, where);
      b.paragraph.bold = Flag(m.value, u"bold", false);
      b.paragraph.size = Number(m.value, u"size", where);
    }
  } else if (m.name == u"bookmark") {
    b.kind = Block::Kind::Bookmark;
    if (m.value.isString()) {
      b.name = m.value.toString();
    } else {
      CheckKeys(m.value, where, {"name", "keepWithNext"});
      b.name = Text(m.value, u"name");
      b.keepWithNext = Flag(m.value, u"keepWithNext", false);
    }
    if (b.name.isEmpty()) Fail(where, QStringLiteral("a bookmark without a name"));
  } else if (m.name == u"label") {
    CheckKeys(m.value, where, {"name", "text", "color"});
    b.kind = Block::Kind::Label;
    b.label.name = Text(m.value, u"name");
    b.label.text = Text(m.value, u"text");
    // The colour defaults to silver when absent.
    b.label.color = ReadColor(Text(m.value, u"color", QStringLiteral("silver")), where);
    if (b.label.name.isEmpty()) Fail(where, QStringLiteral("a label without a name"));
  } else if (m.name == u"table") {
    b.kind = Block::Kind::Table;
    b.table = ReadTable(m.value, where + QStringLiteral(", table"));
  } else {
    Fail(where, QStringLiteral("unknown block \"%1\"").arg(m.name));
  }
  return b;
}

// The key must hold an array, so an absent "titlePage" or "blocks" fails.
QVector<Block> ReadBlocks(const Value& root, const char16_t* key, int& tables) {
  QVector<Block> blocks;
  const Value* list = root.find(key);
  if (!list || !list->isArray())
    Fail(QString::fromUtf16(key), QStringLiteral("an array of blocks is expected"));
  for (int i = 0; i < list->size(); ++i) {
    const QString where = QStringLiteral("%1[%2]").arg(QString::fromUtf16(key)).arg(i);
    blocks.append(ReadBlock((*list)[i], where));
    // The counter is raised before each comparison: the first table must be index 1, the second 2;
    // a table indexed 3 in second place fails with "table 3 stands where table 2 is".
    if (blocks.last().kind == Block::Kind::Table && blocks.last().table.index != ++tables)
      Fail(where, QStringLiteral("table %1 stands where table %2 is")
                      .arg(blocks.last().table.index)
                      .arg(tables));
  }
  return blocks;
}

}  // namespace

// Counts rows with their repeats: rows repeated 1 and 5 times give 6.
int TableSpec::RowCount() const {
  int n = 0;
  for (const RowSpec& r : rows) n += r.repeat;
  return n;
}

Layout ParseLayout(const QString& text) {
  Value root;
  try {
    root = json::Parse(text);
  } catch (const json::ParseError& e) {
    // A JSON syntax error is reported with its line and column as the place.
    Fail(QStringLiteral("line %1, column %2").arg(e.line()).arg(e.column()),
         QString::fromUtf8(e.what()));
  }
  CheckKeys(root, QStringLiteral("layout"),
            {"award", "title", "awardName", "footer", "page", "titlePage", "blocks"});
  Layout layout;
  layout.award = Text(root, u"award");
  layout.title = Text(root, u"title");
  layout.awardName = Text(root, u"awardName");
  layout.footer = Text(root, u"footer");
  // The award type is the one required string; title, awardName and footer may be empty.
  if (layout.award.isEmpty()) Fail(QStringLiteral("layout"), QStringLiteral("no award type"));
  if (const Value* page = root.find(u"page")) {
    CheckKeys(*page, QStringLiteral("page"), {"paper", "top", "bottom", "left", "right"});
    // The paper defaults to A4, and any margin left out keeps its PageSpec default.
    if (Text(*page, u"paper", QStringLiteral("A4")) != u"A4")
      Fail(QStringLiteral("page"), QStringLiteral("only A4 paper"));
    layout.page.topMm = Number(*page, u"top", QStringLiteral("page"), layout.page.topMm);
    layout.page.bottomMm = Number(*page, u"bottom", QStringLiteral("page"), layout.page.bottomMm);
    layout.page.leftMm = Number(*page, u"left", QStringLiteral("page"), layout.page.leftMm);
    layout.page.rightMm = Number(*page, u"right", QStringLiteral("page"), layout.page.rightMm);
  }
  // Each list has its own counter, so numbering in "blocks" starts at 1 again. A title-page table
  // with index 1 passes the order check and fails below; any other index fails the order check
  // first.
  int titleTables = 0, tables = 0;
  layout.titlePage = ReadBlocks(root, u"titlePage", titleTables);
  if (titleTables > 0)
    Fail(QStringLiteral("titlePage"), QStringLiteral("the title page holds no tables"));
  layout.blocks = ReadBlocks(root, u"blocks", tables);
  return layout;
}

}  // namespace qelm::templates
