// The character positions of one story (the main text or a footer), worked
// out from its XML: which node holds which positions, where paragraphs,
// tables, rows and cells begin and end, where bookmark markers and fields lie.
// Rebuilt after a change of the story's structure; an edit inside one
// paragraph only re-indexes that paragraph and moves the positions after it.
#pragma once

#include <QHash>
#include <QString>
#include <QVector>

#include <pugixml.hpp>

#include <optional>

namespace qelm::word::docx {

struct Piece {
  enum class Kind : unsigned char { Text, Char, ParagraphMark, CellEnd, RowEnd };
  Kind kind;
  // Text: the w:t; Char: the run's child (w:tab, w:br, ...); marks: the w:p
  // (paragraph, cell end) or the w:tr (row end).
  pugi::xml_node node;
  int start;
  int length;     // Text: characters; all others 1
  int paragraph;  // index of the paragraph it belongs to (-1 for a row end)
  QString text;   // what Range.Text shows for the piece
};

struct ParagraphInfo {
  pugi::xml_node node;
  int start;
  int mark;  // position of the paragraph or cell-end mark
  int end() const { return mark + 1; }
  int cell;  // index into cells, -1 outside tables
  bool endsSection;
};

struct TableInfo {
  pugi::xml_node node;
  int start;
  int end;
  int parentCell;  // -1 for a table of the story itself
  QVector<int> rows;
};

struct RowInfo {
  pugi::xml_node node;
  int start;
  int end;  // after the end-of-row mark
  int table;
  QVector<int> cells;
};

struct CellInfo {
  pugi::xml_node node;
  int start;
  int end;  // after the cell-end mark
  int row;
  int table;
  int rowIndex;     // 1-based
  int columnIndex;  // 1-based
};

struct MarkerInfo {
  pugi::xml_node node;
  int position;
  bool isStart;
  QString id;
  QString name;  // starts only
};

// A field: begin, code, separator, result, end.
struct FieldInfo {
  pugi::xml_node begin;     // the w:fldChar of type begin
  pugi::xml_node separate;  // null when the field has no result
  pugi::xml_node end;       // null for an unterminated field
  QString code;
  int position;  // where the field begins
  int resultStart;
  int resultEnd;
};

// A bookmark of the story: a named start marker with the end marker of its
// id, or a named form field standing in for a bookmark of its name.
struct BookmarkInfo {
  QString name;
  int startMarker = -1;  // into markers(); -1 for a form field
  int endMarker = -1;    // into markers(); -1 when no end carries the id
  int field = -1;        // into fields() for a form field
};

class StoryIndex {
 public:
  // Indexes `root` (a w:body, w:ftr, w:tc or a fragment holder), its first
  // character at `startPosition`.
  static StoryIndex Build(pugi::xml_node root, int startPosition = 0);

  // Re-indexes paragraph `p` after its content changed (runs, text, bookmark
  // markers; no paragraphs or tables added or removed) and moves every later
  // position by the change of its length. False, with the index untouched,
  // when the paragraph is not indexed or a field begins, separates or ends in
  // it (before or after the change): the caller rebuilds the index then.
  bool RefreshParagraph(pugi::xml_node p);

  int start() const { return start_; }
  int length() const { return end_; }  // the End of the whole story

  QString Text(int start, int end) const;
  // Index of the piece holding `position`, or -1 (past the end).
  int PieceAt(int position) const;

  const QVector<Piece>& pieces() const { return pieces_; }
  const QVector<ParagraphInfo>& paragraphs() const { return paragraphs_; }
  const QVector<TableInfo>& tables() const { return tables_; }
  const QVector<RowInfo>& rows() const { return rows_; }
  const QVector<CellInfo>& cells() const { return cells_; }
  const QVector<MarkerInfo>& markers() const { return markers_; }
  const QVector<FieldInfo>& fields() const { return fields_; }

  // Lookups by node; -1 when the node is not indexed.
  int ParagraphOf(pugi::xml_node p) const {
    return paragraphByNode_.value(p.internal_object(), -1);
  }
  int TableOf(pugi::xml_node tbl) const { return tableByNode_.value(tbl.internal_object(), -1); }
  int RowOf(pugi::xml_node tr) const { return rowByNode_.value(tr.internal_object(), -1); }
  int CellOf(pugi::xml_node tc) const { return cellByNode_.value(tc.internal_object(), -1); }
  // The paragraph holding `position` (its mark included); -1 past the end or
  // at a row end.
  int ParagraphAt(int position) const;
  // The innermost cell holding `position`, or -1.
  int CellAt(int position) const;
  // Tables of the story itself (not nested) in order.
  QVector<int> TopTables() const;

  // The bookmarks in order: the start markers, then the named form fields
  // whose name no bookmark has (in Word a named form field always lies in a
  // bookmark of its name; a document saved by LibreOffice renames that
  // bookmark). Worked out on first use and kept while edits leave the markers
  // as they are; their positions are read from the markers.
  const QVector<BookmarkInfo>& bookmarks() const { return Bookmarks().list; }
  // The first bookmark named `name` in any case, or -1.
  int BookmarkNamed(const QString& name) const;
  int BookmarkStart(const BookmarkInfo& b) const;
  int BookmarkEnd(const BookmarkInfo& b) const;  // never before its start

 private:
  class Walker;
  int start_ = 0;
  int end_ = 0;
  QVector<Piece> pieces_;
  QVector<ParagraphInfo> paragraphs_;
  QVector<TableInfo> tables_;
  QVector<RowInfo> rows_;
  QVector<CellInfo> cells_;
  QVector<MarkerInfo> markers_;
  QVector<FieldInfo> fields_;
  QHash<pugi::xml_node_struct*, int> paragraphByNode_, tableByNode_, rowByNode_, cellByNode_;

  struct BookmarkTable {
    QVector<BookmarkInfo> list;
    QHash<QString, int> byFoldedName;  // the first of each name
  };
  const BookmarkTable& Bookmarks() const;
  mutable std::optional<BookmarkTable> bookmarks_;
};

}  // namespace qelm::word::docx
