/*
 * Turns a story's XML into a flat sequence of positions, with tables that map those positions back
 * to nodes. Walker goes through the tree depth first with one counter, pos_. It appends a Piece
 * for each thing that takes positions and records where paragraphs, tables, rows, cells, bookmark
 * markers and fields begin and end. Every vector therefore comes out in position order, which the
 * binary searches below rely on. Build does one full walk; RefreshParagraph walks one paragraph
 * into a scratch index, splices the result in and shifts everything after it.
 */
#include "word/docx/story_index.h"

#include "word/docx/ooxml.h"
#include "word/wd_constants.h"

#include <QSet>

#include <algorithm>

namespace qelm::word::docx {

// A Walker appends to the index it is given and starts counting at that index's start_, so it is
// meant for an index whose vectors are still empty.
class StoryIndex::Walker {
 public:
  explicit Walker(StoryIndex& index) : x_(index), pos_(index.start_) {}

  // Block-level content of a story, a cell or a content control.
  void Blocks(pugi::xml_node container, int cell) {
    // Text nodes are skipped, and elements not matched below (section properties, for example)
    // take no positions and are not entered.
    for (pugi::xml_node n : container.children()) {
      if (n.type() != pugi::node_element) continue;
      const char* name = n.name();
      if (Is(n, "w:p")) {
        // Only a paragraph inside a cell (cell >= 0) can end the cell; the story's own last
        // paragraph gets an ordinary mark.
        Paragraph(n, cell, IsLastParagraph(container, n) && cell >= 0);
      } else if (Is(n, "w:tbl")) {
        Table(n, cell);
      } else if (Is(n, "w:sdt")) {
        // Of a content control only its sdtContent is walked, still counted in the same cell.
        Blocks(n.child("w:sdtContent"), cell);
      } else if (Is(n, "w:customXml") || Is(n, "w:sdtContent")) {
        Blocks(n, cell);
      } else if (IsMarker(name)) {
        Marker(n);
      }
    }
  }

 private:
  // Bookmark markers, and the editing anchor a story places while it edits.
  static bool IsMarker(const char* name) {
    return std::strcmp(name, "w:bookmarkStart") == 0 || std::strcmp(name, "w:bookmarkEnd") == 0 ||
           std::strcmp(name, "qelm-anchor") == 0;
  }

  // The last paragraph of a cell carries the cell-end mark.
  static bool IsLastParagraph(pugi::xml_node container, pugi::xml_node p) {
    // Only a later paragraph, table or content control stops this from being the last, so a cell
    // that ends with a bookmarkEnd after its paragraph still gets its cell-end mark.
    for (pugi::xml_node n = p.next_sibling(); n; n = n.next_sibling())
      if (Is(n, "w:p") || Is(n, "w:tbl") || Is(n, "w:sdt")) return false;
    return true;
  }

  // A marker takes no position and only records pos_, so a start and an end with nothing between
  // them share one position.
  void Marker(pugi::xml_node n) {
    MarkerInfo m;
    m.node = n;
    m.position = pos_;
    m.isStart = Is(n, "w:bookmarkStart");
    m.id = ToQ(n.attribute("w:id").value());
    if (m.isStart) m.name = ToQ(n.attribute("w:name").value());
    x_.markers_.append(m);
  }

  void Paragraph(pugi::xml_node p, int cell, bool endsCell) {
    const int index = int(x_.paragraphs_.size());
    x_.paragraphByNode_.insert(p.internal_object(), index);
    // The mark is set to 0 here and filled in once the content is walked; endsSection comes from a
    // sectPr in the paragraph's own properties.
    x_.paragraphs_.append(
        ParagraphInfo{p, pos_, 0, cell, bool(p.child("w:pPr").child("w:sectPr"))});
    paragraph_ = index;
    Inline(p);
    ParagraphInfo& info = x_.paragraphs_[index];
    // The mark is the position right after the content: a paragraph starting at 10 and holding
    // "Hello" gets mark 15 and end 16.
    info.mark = pos_;
    if (endsCell)
      Add(Piece::Kind::CellEnd, p, 1, QStringLiteral("\r\a"));
    else
      Add(Piece::Kind::ParagraphMark, p, 1,
          QString(info.endsSection ? kPageBreak : kParagraphMark));
  }

  // Paragraph content: runs and the containers that hold runs.
  void Inline(pugi::xml_node parent) {
    // The wrappers listed below count as transparent, so their runs become the paragraph's own; an
    // element not listed, such as w:del, takes no positions.
    for (pugi::xml_node n : parent.children()) {
      if (n.type() != pugi::node_element) continue;
      if (Is(n, "w:r")) {
        Run(n);
      } else if (Is(n, "w:hyperlink") || Is(n, "w:smartTag") || Is(n, "w:customXml") ||
                 Is(n, "w:ins") || Is(n, "w:moveTo") || Is(n, "w:fldSimple") ||
                 Is(n, "w:sdtContent") || Is(n, "w:dir") || Is(n, "w:bdo")) {
        Inline(n);
      } else if (Is(n, "w:sdt")) {
        Inline(n.child("w:sdtContent"));
      } else if (IsMarker(n.name())) {
        Marker(n);
      }
    }
  }

  void Run(pugi::xml_node r) {
    for (pugi::xml_node c : r.children()) {
      if (c.type() != pugi::node_element) continue;
      if (Is(c, "w:t")) {
        QString text = ToQ(c.text().get());
        // An empty w:t adds no piece, so every piece covers at least one position, which PieceAt's
        // search needs.
        if (!text.isEmpty()) Add(Piece::Kind::Text, c, int(text.size()), text);
      } else if (Is(c, "w:tab") || Is(c, "w:ptab")) {
        // Each of the following run children takes exactly one position, and Range.Text shows it
        // as the single character given.
        Add(Piece::Kind::Char, c, 1, QStringLiteral("\t"));
      } else if (Is(c, "w:br")) {
        const bool page = std::strcmp(c.attribute("w:type").value(), "page") == 0;
        Add(Piece::Kind::Char, c, 1, QString(page ? kPageBreak : kLineBreak));
      } else if (Is(c, "w:cr")) {
        Add(Piece::Kind::Char, c, 1, QString(kLineBreak));
      } else if (Is(c, "w:noBreakHyphen")) {
        Add(Piece::Kind::Char, c, 1, QString(QChar(0x1e)));
      } else if (Is(c, "w:softHyphen")) {
        Add(Piece::Kind::Char, c, 1, QString(QChar(0x1f)));
      } else if (Is(c, "w:sym")) {
        Add(Piece::Kind::Char, c, 1, QString(QChar(0x28)));
      } else if (Is(c, "w:drawing") || Is(c, "w:pict") || Is(c, "w:object") ||
                 Is(c, "mc:AlternateContent")) {
        Add(Piece::Kind::Char, c, 1, QString(QChar(0x01)));
      } else if (Is(c, "w:fldChar")) {
        FieldChar(c);
      } else if (Is(c, "w:instrText")) {
        // Instruction text goes to the innermost open field only and never takes positions;
        // outside a field it is dropped.
        if (!openFields_.isEmpty()) x_.fields_[openFields_.last()].code += ToQ(c.text().get());
      }
    }
  }

  void FieldChar(pugi::xml_node c) {
    const std::string type = c.attribute("w:fldCharType").value();
    // Fields nest: openFields_ is a stack of indexes into fields_, so each separate or end belongs
    // to the latest begin not yet ended.
    if (type == "begin") {
      openFields_.append(int(x_.fields_.size()));
      // Until a separate or end is seen, all three positions are the begin's; a field that is
      // never ended keeps them and leaves its end node null.
      x_.fields_.append(FieldInfo{c, {}, {}, QString(), pos_, pos_, pos_});
    } else if (openFields_.isEmpty()) {
      return;
    } else if (type == "separate") {
      FieldInfo& f = x_.fields_[openFields_.last()];
      f.separate = c;
      f.resultStart = pos_;
    } else if (type == "end") {
      FieldInfo& f = x_.fields_[openFields_.takeLast()];
      f.end = c;
      // Field code takes no positions, so a field begun at 20 with no separator ends with
      // resultStart and resultEnd both 20.
      if (!f.separate) f.resultStart = pos_;
      f.resultEnd = pos_;
    }
  }

  // A table takes no positions of its own: its start and end span its rows, and each row ends with
  // a one-position row-end piece.
  void Table(pugi::xml_node tbl, int parentCell) {
    const int t = int(x_.tables_.size());
    x_.tableByNode_.insert(tbl.internal_object(), t);
    x_.tables_.append(TableInfo{tbl, pos_, pos_, parentCell, {}});
    int rowIndex = 0;
    for (pugi::xml_node n : tbl.children()) {
      if (Is(n, "w:tr")) {
        // Rows and columns are numbered from 1, and rows inside a customXml or sdt wrapper
        // continue the table's count.
        Row(n, t, ++rowIndex);
      } else if (IsMarker(n.name())) {
        Marker(n);
      } else if (Is(n, "w:customXml") || Is(n, "w:sdt")) {
        // rows wrapped in a content control are rare; their rows are indexed in place
        pugi::xml_node content = Is(n, "w:sdt") ? n.child("w:sdtContent") : n;
        for (pugi::xml_node tr : content.children("w:tr")) Row(tr, t, ++rowIndex);
      }
    }
    x_.tables_[t].end = pos_;
  }

  void Row(pugi::xml_node tr, int table, int rowIndex) {
    const int r = int(x_.rows_.size());
    x_.rowByNode_.insert(tr.internal_object(), r);
    x_.rows_.append(RowInfo{tr, pos_, pos_, table, {}});
    x_.tables_[table].rows.append(r);
    int column = 0;
    for (pugi::xml_node n : tr.children()) {
      if (Is(n, "w:tc")) {
        const int c = int(x_.cells_.size());
        x_.cellByNode_.insert(n.internal_object(), c);
        // The cell is appended before its content is walked, so the cells of a nested table follow
        // it in cells_, an order that CellAt relies on.
        x_.cells_.append(CellInfo{n, pos_, pos_, r, table, rowIndex, ++column});
        x_.rows_[r].cells.append(c);
        Blocks(n, c);
        x_.cells_[c].end = pos_;
      } else if (IsMarker(n.name())) {
        Marker(n);
      }
    }
    // The row end belongs to no paragraph. For example, a row of two empty one-paragraph cells
    // starting at 0 has cells ending at 1 and 2, the row-end piece at 2 and the row end at 3.
    paragraph_ = -1;
    Add(Piece::Kind::RowEnd, tr, 1, QStringLiteral("\r\a"));
    x_.rows_[r].end = pos_;
  }

  void Add(Piece::Kind kind, pugi::xml_node node, int length, QString text) {
    // Starts rise strictly with each append, which keeps pieces_ sorted for PieceAt.
    x_.pieces_.append(Piece{kind, node, pos_, length, paragraph_, std::move(text)});
    pos_ += length;
  }

  // The content of paragraph `index` (already indexed) walked anew from
  // `start`, into an otherwise empty index.
  void RefreshedParagraph(pugi::xml_node p, int index, int start) {
    // Used by RefreshParagraph only: it walks the runs again from the paragraph's old start under
    // its old index k, without adding the mark.
    pos_ = start;
    paragraph_ = index;
    Inline(p);
  }

  StoryIndex& x_;
  int pos_;
  int paragraph_ = -1;
  QVector<int> openFields_;

  friend class StoryIndex;
};

StoryIndex StoryIndex::Build(pugi::xml_node root, int startPosition) {
  StoryIndex index;
  index.start_ = startPosition;
  Walker walker(index);
  walker.Blocks(root, -1);
  // end_ is the position after the last piece, so with startPosition 100 and 40 positions of
  // content it is 140; length() returns this end, not a count.
  index.end_ = walker.pos_;
  return index;
}

bool StoryIndex::RefreshParagraph(pugi::xml_node p) {
  const int k = ParagraphOf(p);
  if (k < 0) return false;
  const ParagraphInfo& info = paragraphs_[k];
  const int oldMark = info.mark;
  // Refused when a field's begin, result start or result end lies in the paragraph's old span,
  // mark included, because fields_ is never adjusted for content inside it.
  for (const FieldInfo& f : fields_) {
    auto touches = [&](int position) { return position >= info.start && position <= oldMark; };
    if (touches(f.position) || touches(f.resultStart) || touches(f.resultEnd)) return false;
  }
  const int firstPiece = PieceAt(info.start);
  const int markPiece = PieceAt(oldMark);
  // The span must resolve to pieces, and the piece at the old mark must be this paragraph's own
  // mark; otherwise the caller rebuilds.
  if (firstPiece < 0 || markPiece < firstPiece || pieces_[markPiece].node != p) return false;

  StoryIndex fresh;
  Walker walker(fresh);
  walker.RefreshedParagraph(p, k, info.start);
  // A field in the new content is refused too; up to this point nothing in this index has changed.
  if (!fresh.fields_.isEmpty()) return false;
  const int newMark = walker.pos_;
  // Example: a paragraph starting at 10 with its mark at 15 that now holds 8 characters gets
  // newMark 18 and delta 3.
  const int delta = newMark - oldMark;

  // The paragraph's own markers: those inside it, after any that stand just
  // before it at the same position.
  auto inside = [&](pugi::xml_node node) {
    for (pugi::xml_node n = node.parent(); n; n = n.parent())
      if (n == p) return true;
    return false;
  };
  int firstMarker = int(
      std::lower_bound(markers_.begin(), markers_.end(), info.start,
                       [](const MarkerInfo& m, int position) { return m.position < position; }) -
      markers_.begin());
  // Block-level markers just before the paragraph share its start position but lie outside it, so
  // they are skipped. endMarker then stops at the first marker that is not inside, taking the
  // paragraph's markers as one stretch.
  while (firstMarker < markers_.size() && markers_[firstMarker].position <= oldMark &&
         !inside(markers_[firstMarker].node))
    ++firstMarker;
  int endMarker = firstMarker;
  while (endMarker < markers_.size() && markers_[endMarker].position <= oldMark &&
         inside(markers_[endMarker].node))
    ++endMarker;

  // Everything after the paragraph's old mark moves by delta (a start at the
  // paragraph's own start stays, an end just after its mark moves).
  auto move = [&](int& position) {
    // Only positions strictly after the old mark move: with delta 3, a cell starting at 10 stays,
    // while a cell ending at 16 moves to 19.
    if (position > oldMark) position += delta;
  };
  if (delta != 0) {
    for (int i = markPiece + 1; i < pieces_.size(); ++i) pieces_[i].start += delta;
    for (int i = k + 1; i < paragraphs_.size(); ++i) {
      paragraphs_[i].start += delta;
      paragraphs_[i].mark += delta;
    }
    for (TableInfo& t : tables_) {
      move(t.start);
      move(t.end);
    }
    for (RowInfo& r : rows_) {
      move(r.start);
      move(r.end);
    }
    for (CellInfo& c : cells_) {
      move(c.start);
      move(c.end);
    }
    // Markers from endMarker on lie after the paragraph and move by delta; the paragraph's own
    // markers get new positions from the fresh walk.
    for (int i = endMarker; i < markers_.size(); ++i) markers_[i].position += delta;
    for (FieldInfo& f : fields_) {
      move(f.position);
      move(f.resultStart);
      move(f.resultEnd);
    }
    end_ += delta;
  }

  // The old mark piece is reused with its new start, so the fresh pieces run from the paragraph's
  // start through its mark, just like the ones they replace.
  Piece mark = pieces_[markPiece];
  mark.start = newMark;
  fresh.pieces_.append(std::move(mark));
  paragraphs_[k].mark = newMark;
  // Replace the paragraph's pieces and markers, in place where the counts agree.
  const int oldPieces = markPiece - firstPiece + 1;
  // Example: old pieces are two texts and the mark, fresh ones are one text and the mark; the
  // first two are overwritten and one is removed, and the order holds because later pieces were
  // already shifted.
  const int common = std::min(oldPieces, int(fresh.pieces_.size()));
  for (int i = 0; i < common; ++i) pieces_[firstPiece + i] = std::move(fresh.pieces_[i]);
  if (oldPieces > common)
    pieces_.remove(firstPiece + common, oldPieces - common);
  else
    for (int i = common; i < fresh.pieces_.size(); ++i)
      pieces_.insert(firstPiece + i, std::move(fresh.pieces_[i]));
  const int oldMarkers = endMarker - firstMarker;
  // The bookmark table refers to markers by index, id and name: it stays
  // while the paragraph holds the same markers as before (their nodes and
  // positions are read from the markers).
  bool sameMarkers = oldMarkers == fresh.markers_.size();
  for (int i = 0; sameMarkers && i < oldMarkers; ++i) {
    const MarkerInfo& a = markers_[firstMarker + i];
    const MarkerInfo& b = fresh.markers_[i];
    sameMarkers = a.isStart == b.isStart && a.id == b.id && a.name == b.name;
  }
  // The table holds marker indexes, so a different marker set invalidates it, and it is rebuilt on
  // its next use.
  if (!sameMarkers) bookmarks_.reset();
  const int commonMarkers = std::min(oldMarkers, int(fresh.markers_.size()));
  for (int i = 0; i < commonMarkers; ++i) markers_[firstMarker + i] = std::move(fresh.markers_[i]);
  if (oldMarkers > commonMarkers)
    markers_.remove(firstMarker + commonMarkers, oldMarkers - commonMarkers);
  else
    for (int i = commonMarkers; i < fresh.markers_.size(); ++i)
      markers_.insert(firstMarker + i, std::move(fresh.markers_[i]));
  return true;
}

const StoryIndex::BookmarkTable& StoryIndex::Bookmarks() const {
  // Built on the first call and cached until RefreshParagraph resets it.
  if (bookmarks_) return *bookmarks_;
  BookmarkTable& table = bookmarks_.emplace();
  QHash<QString, int> ends;
  // For an id carried by several end markers, the last one is kept, because insert replaces.
  for (int i = 0; i < markers_.size(); ++i)
    if (!markers_[i].isStart) ends.insert(markers_[i].id, i);
  QSet<QString> names;
  for (int i = 0; i < markers_.size(); ++i) {
    const MarkerInfo& m = markers_[i];
    if (!m.isStart) continue;
    // A start whose id has no end gets endMarker -1; starts with duplicate names are all listed.
    table.list.append(BookmarkInfo{m.name, i, ends.value(m.id, -1), -1});
    names.insert(m.name.toLower());
  }
  for (int i = 0; i < fields_.size(); ++i) {
    const QString name = ToQ(ChildVal(fields_[i].begin.child("w:ffData"), "w:name"));
    // A form field is added only when no bookmark and no earlier form field has its name, compared
    // through toLower.
    if (name.isEmpty() || names.contains(name.toLower())) continue;
    names.insert(name.toLower());
    table.list.append(BookmarkInfo{name, -1, -1, i});
  }
  // insert() keeps the last given of a name: from the back, the first wins.
  for (int i = int(table.list.size()) - 1; i >= 0; --i)
    table.byFoldedName.insert(table.list[i].name.toCaseFolded(), i);
  return table;
}

int StoryIndex::BookmarkNamed(const QString& name) const {
  return Bookmarks().byFoldedName.value(name.toCaseFolded(), -1);
}

int StoryIndex::BookmarkStart(const BookmarkInfo& b) const {
  return b.field >= 0 ? fields_[b.field].position : markers_[b.startMarker].position;
}

int StoryIndex::BookmarkEnd(const BookmarkInfo& b) const {
  // A bookmark with no end marker collapses to its start, and an end placed before the start is
  // clamped to it by the max.
  const int end = b.field >= 0       ? fields_[b.field].resultEnd
                  : b.endMarker >= 0 ? markers_[b.endMarker].position
                                     : markers_[b.startMarker].position;
  return std::max(BookmarkStart(b), end);
}

int StoryIndex::PieceAt(int position) const {
  // Takes the last piece starting at or before position, then checks that position falls inside
  // it: with pieces [0,5) and [5,6), 5 gives the second, while 6, or any position before the first
  // piece, gives -1.
  auto it = std::upper_bound(pieces_.begin(), pieces_.end(), position,
                             [](int p, const Piece& piece) { return p < piece.start; });
  if (it == pieces_.begin()) return -1;
  --it;
  if (position >= it->start + it->length) return -1;
  return int(it - pieces_.begin());
}

QString StoryIndex::Text(int start, int end) const {
  QString out;
  // An empty or reversed range, or a start past the end, gives an empty string.
  if (end <= start) return out;
  int i = PieceAt(start);
  if (i < 0) return out;
  for (; i < pieces_.size() && pieces_[i].start < end; ++i) {
    const Piece& p = pieces_[i];
    // Text pieces are cut to the range: "Hello" at 10 with Text(12, 14) gives "ll". The other
    // pieces take one position and are added whole.
    if (p.kind == Piece::Kind::Text) {
      const int from = std::max(start, p.start) - p.start;
      const int to = std::min(end, p.start + p.length) - p.start;
      out += p.text.mid(from, to - from);
    } else {
      out += p.text;
    }
  }
  return out;
}

int StoryIndex::ParagraphAt(int position) const {
  const int i = PieceAt(position);
  // A row-end piece carries paragraph -1, so that is what is returned there.
  return i < 0 ? -1 : pieces_[i].paragraph;
}

int StoryIndex::CellAt(int position) const {
  // Cells of one row do not overlap, and an outer cell is listed before the cells nested in it, so
  // the last match is the innermost.
  int best = -1;
  for (int c = 0; c < cells_.size(); ++c)
    if (cells_[c].start <= position && position < cells_[c].end)
      best = c;  // nested cells come later
  return best;
}

QVector<int> StoryIndex::TopTables() const {
  QVector<int> out;
  for (int t = 0; t < tables_.size(); ++t)
    if (tables_[t].parentCell < 0) out.append(t);
  return out;
}

}  // namespace qelm::word::docx
