// The layout description of a nomination template (templates/<AWARD>.json,
// format in templates/FORMAT.md), read into plain values. Reading checks what
// the builder relies on: one kind per block, known keys, table numbers in
// order, cell spans that fill the columns, known colours and alignments.
#pragma once

#include <QString>
#include <QVector>

#include <cstdint>
#include <stdexcept>

namespace qelm::templates {

// A layout that cannot be built; the message names the place.
class LayoutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class Align { Left, Center, Right };

struct CheckBoxSpec {
  QString name;
  QString text;
};

struct CellSpec {
  QString text;  // caption or plain text shown in the cell
  bool bold = false;
  Align align = Align::Left;
  QString value;  // the profile value the cell holds (informative)
  QString field;  // a FORMTEXT form field of that name
  QString label;  // a label control of that name showing the placeholder
  QVector<CheckBoxSpec> checkBoxes;
  int paragraphs = 0;  // extra empty paragraphs
  int span = 1;        // grid columns the cell spans
  QString bookmark;    // point bookmark at the start of the cell
};

struct RowSpec {
  double heightMm = 0;
  bool exact = false;  // "exact" rule; else "atLeast"
  // "spacer" rule: at least `heightMm` high, held by an empty cell of a
  // narrow column at the table's right instead of the row's own least
  // height, so that LibreOffice keeps every line of a row that runs over
  // pages (it can lose lines of a row with a least height of its own). The
  // table's other rows span that column; it shows no border of its own.
  bool spacer = false;
  int repeat = 1;  // the row stands that many times
  QVector<CellSpec> cells;
};

struct TableSpec {
  int index = 0;
  QString part;
  QVector<double> columnsMm;
  QVector<RowSpec> rows;
  int RowCount() const;
};

struct LabelSpec {
  QString name;
  QString text;
  std::uint32_t color = 0;  // OLE colour 0x00BBGGRR
};

struct ParagraphSpec {
  QString text;
  Align align = Align::Left;
  bool bold = false;
  double size = 0;  // points; 0: the body size
};

struct Block {
  enum class Kind { PageBreak, Section, Heading, Paragraph, Bookmark, Label, Table };
  Kind kind = Kind::PageBreak;
  bool editable = false;    // Section: the new section stays editable under form protection
  bool continuous = false;  // Section: the new section goes on on the same page
  QString name;             // Bookmark
  // Bookmark: its paragraph stays on the page of what follows it. At the
  // point where copies of a per-entry table go in, the paragraphs typed
  // before each copy take this over, so that a copy that does not fit below
  // the one before it starts a page with them rather than leave them behind.
  bool keepWithNext = false;
  ParagraphSpec paragraph;  // Heading, Paragraph
  LabelSpec label;
  TableSpec table;
};

struct PageSpec {
  double topMm = 25, bottomMm = 25, leftMm = 28, rightMm = 25;
};

struct Layout {
  QString award;
  QString title;
  QString awardName;
  QString footer;
  PageSpec page;
  QVector<Block> titlePage;
  QVector<Block> blocks;
};

// OLE colours of the label backgrounds.
inline constexpr std::uint32_t kSilver = 0xC0C0C0;
inline constexpr std::uint32_t kRed = 0x0000FF;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;

// Reads a layout description. Throws LayoutError (also for a JSON syntax error).
Layout ParseLayout(const QString& text);

}  // namespace qelm::templates
