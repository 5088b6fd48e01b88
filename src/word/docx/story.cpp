/*
 * Edits a WordprocessingML story in place through a position index, where StoryIndex maps
 * positions to the XML pieces, paragraphs, tables, rows, cells and bookmark markers that hold
 * them. An edit first turns a position into an insertion point with SplitAt and SplitParagraph. It
 * then moves, copies or retires nodes. Last, it reports through ChangedWithin, which queues one
 * paragraph for refresh, or Changed, which drops the index. index() rebuilds or refreshes lazily,
 * so a StoryIndex reference held across an edit must be fetched again. Each change also marks the
 * part dirty and bumps the shared revision counter.
 */
#include "word/docx/story.h"

#include "profile/text_rules.h"
#include "word/automation_error.h"
#include "word/docx/ooxml.h"
#include "word/wd_constants.h"

#include <algorithm>

namespace qelm::word::docx {

namespace {

// Only paragraphs and tables count as blocks; section properties, bookmarks and other children are
// passed over when finding a container's last block.
bool IsBlock(pugi::xml_node n) { return Is(n, "w:p") || Is(n, "w:tbl"); }

// Inclusive: a node counts as its own descendant, which is why RetireBlock tests m.node == node
// separately.
bool IsDescendant(pugi::xml_node node, pugi::xml_node ancestor) {
  for (pugi::xml_node n = node; n; n = n.parent())
    if (n == ancestor) return true;
  return false;
}

// The paragraph that holds `node` (null outside paragraphs).
pugi::xml_node ParagraphOfNode(pugi::xml_node node) {
  for (pugi::xml_node n = node; n; n = n.parent())
    if (Is(n, "w:p")) return n;
  return {};
}

// Ids of the bookmarks that begin and end strictly inside (start, end).
QSet<QString> BookmarksWithin(const StoryIndex& ix, int start, int end) {
  const QVector<MarkerInfo>& markers = ix.markers();
  // upper_bound needs the markers sorted by position and skips every marker at or before `start`.
  // An end counts only when its start was seen in the window: with start 2 and end 10, a bookmark
  // from 5 to 8 is returned, but one from 2 to 8 or from 5 to 12 is not.
  auto it =
      std::upper_bound(markers.begin(), markers.end(), start,
                       [](int position, const MarkerInfo& m) { return position < m.position; });
  QSet<QString> starts, within;
  for (; it != markers.end() && it->position < end; ++it) {
    if (it->isStart)
      starts.insert(it->id);
    else if (starts.contains(it->id))
      within.insert(it->id);
  }
  return within;
}

// Text nodes and w:rPr alone do not count, so a run holding only properties is empty.
bool HasContent(pugi::xml_node run) {
  for (pugi::xml_node c : run.children())
    if (c.type() == pugi::node_element && !Is(c, "w:rPr")) return true;
  return false;
}

void SetPreservedText(pugi::xml_node t, const QString& text) {
  t.text().set(ToUtf8(text).c_str());
  // xml:space="preserve" keeps leading and trailing spaces in the w:t.
  if (!t.attribute("xml:space")) t.append_attribute("xml:space") = "preserve";
}

// The run properties that new text at a place takes: the run before it, else
// the run after it, else the paragraph mark's.
pugi::xml_node RunPropertiesNear(pugi::xml_node parent, pugi::xml_node before) {
  // With no `before` the point is the end of `parent`, so the backward search starts at its last
  // child. The first run found ends the search even if it has no w:rPr, which gives a null node.
  for (pugi::xml_node n = before ? before.previous_sibling() : parent.last_child(); n;
       n = n.previous_sibling())
    if (Is(n, "w:r")) return n.child("w:rPr");
  for (pugi::xml_node n = before; n; n = n.next_sibling())
    if (Is(n, "w:r")) return n.child("w:rPr");
  // Walks up from inline containers to the paragraph; outside any paragraph p is null, and the
  // chained child() calls yield a null node.
  pugi::xml_node p = parent;
  while (p && !Is(p, "w:p")) p = p.parent();
  return p.child("w:pPr").child("w:rPr");
}

// The positions a text takes once inserted: a paragraph mark for each line
// end ("\r\n" counts once), one for every other character kept.
int PositionsOf(const QString& raw) {
  const QString text = DropUnstorableChars(raw);
  int n = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // Skips the \r of a pair, so "a\r\nb" counts 3 positions; control characters other than those
    // listed take none, as AppendRunText drops them.
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    if (c.unicode() >= 0x20 || c == u'\r' || c == u'\n' || c == u'\t' || c == kLineBreak ||
        c == kPageBreak)
      ++n;
  }
  return n;
}

}  // namespace

// `revision` is written through on every change, so it must outlive the story.
Story::Story(XmlPart* part, pugi::xml_node root, std::uint64_t* revision)
    : part_(part), root_(root), revision_(revision) {}

// Stale paragraphs are refreshed in place; if one refresh fails, the whole index is dropped and
// rebuilt from root_.
const StoryIndex& Story::index() const {
  if (index_) {
    for (pugi::xml_node p : staleParagraphs_) {
      if (!index_->RefreshParagraph(p)) {
        index_.reset();
        break;
      }
    }
  }
  // Cleared even when no index existed, since a full build covers those paragraphs.
  staleParagraphs_.clear();
  if (!index_) index_ = StoryIndex::Build(root_);
  return *index_;
}

void Story::Changed() {
  // Drops the cache entirely, for edits that add, remove or move blocks.
  index_.reset();
  staleParagraphs_.clear();
  part_->MarkDirty();
  ++*revision_;
}

void Story::ChangedWithin(pugi::xml_node p) {
  // Anything but a paragraph, a null node included, falls back to a full rebuild.
  if (!Is(p, "w:p")) {
    Changed();
    return;
  }
  // Without a cached index nothing is queued, because the next index() builds from scratch;
  // duplicates are skipped.
  if (index_ && !staleParagraphs_.contains(p)) staleParagraphs_.append(p);
  part_->MarkDirty();
  ++*revision_;
}

// ---- splitting ---------------------------------------------------------

Story::Location Story::SplitAt(int position) {
  // Returns the point before which new content goes, where a null `before` means append to
  // `parent`. Marks and cell ends need no split, so only a run split reports a change.
  const StoryIndex& ix = index();
  if (position < 0) position = 0;
  int i = ix.PieceAt(position);
  if (i < 0) {
    // past the end: the story's last paragraph mark
    for (i = int(ix.pieces().size()) - 1;
         i >= 0 && ix.pieces()[i].kind != Piece::Kind::ParagraphMark; --i) {
    }
    // A story with no paragraph mark at all cannot take text.
    if (i < 0) throw AutomationError(QStringLiteral("the story has no paragraph to hold text"));
  }
  const Piece piece = ix.pieces()[i];
  switch (piece.kind) {
    case Piece::Kind::RowEnd:
      throw AutomationError(
          QStringLiteral("position %1 is the end of a table row and takes no text").arg(position));
    case Piece::Kind::ParagraphMark:
    case Piece::Kind::CellEnd:
      // Inserting at a mark or cell end appends to the piece's node.
      return {piece.node, {}};
    default:
      break;
  }
  // Text and char pieces sit inside a run, so the run is the piece's parent.
  pugi::xml_node run = piece.node.parent();
  pugi::xml_node first = piece.node;
  // A w:t is cut in two: with text "hello" starting at 10 and position 12, k is 2, the old node
  // keeps "he", and a new node holding "llo" follows and becomes `first`.
  if (piece.kind == Piece::Kind::Text && position > piece.start) {
    const int k = position - piece.start;
    SetPreservedText(piece.node, piece.text.left(k));
    first = run.insert_child_after("w:t", piece.node);
    SetPreservedText(first, piece.text.mid(k));
  }
  // Split the run before `first` unless it already leads the run.
  bool leads = true;
  for (pugi::xml_node n = first.previous_sibling(); n; n = n.previous_sibling())
    if (n.type() == pugi::node_element && !Is(n, "w:rPr")) leads = false;
  if (!leads) {
    // The new run copies the original run's attributes and w:rPr so the split keeps formatting;
    // `first` and every sibling after it move there.
    pugi::xml_node second = run.parent().insert_child_after("w:r", run);
    for (pugi::xml_attribute a : run.attributes()) second.append_attribute(a.name()) = a.value();
    if (pugi::xml_node rPr = run.child("w:rPr")) second.append_copy(rPr);
    for (pugi::xml_node n = first; n;) {
      pugi::xml_node next = n.next_sibling();
      second.append_move(n);
      n = next;
    }
    run = second;
  }
  // run.parent() may be a hyperlink or another inline container, so the paragraph is found by
  // walking up.
  ChangedWithin(ParagraphOfNode(run));
  return {run.parent(), run};
}

// Splits the paragraph holding `at`: what lies before goes into a new
// paragraph inserted before it (same properties, without a section break);
// the original paragraph keeps the rest and is returned.
pugi::xml_node Story::SplitParagraph(Location at) {
  // Each pass clones the container as an empty shell before it, with attributes only, and moves
  // the children ahead of `before` into it. The split point then becomes the container itself, or
  // the node after it when the point was at the container's end.
  pugi::xml_node parent = at.parent, before = at.before;
  // Split inline containers (hyperlinks, ...) up to the paragraph.
  while (!Is(parent, "w:p")) {
    pugi::xml_node shell = parent.parent().insert_child_before(parent.name(), parent);
    for (pugi::xml_attribute a : parent.attributes()) shell.append_attribute(a.name()) = a.value();
    for (pugi::xml_node n = parent.first_child(); n && n != before;) {
      pugi::xml_node next = n.next_sibling();
      shell.append_move(n);
      n = next;
    }
    if (!before) {
      before = parent.next_sibling();
      parent = parent.parent();
      continue;
    }
    before = parent;
    parent = parent.parent();
  }
  pugi::xml_node p = parent;
  // The copied w:pPr drops w:sectPr, so only the original paragraph, which comes after the split,
  // keeps a section break.
  pugi::xml_node head = p.parent().insert_child_before("w:p", p);
  for (pugi::xml_attribute a : p.attributes()) head.append_attribute(a.name()) = a.value();
  if (pugi::xml_node pPr = p.child("w:pPr")) {
    pugi::xml_node copy = head.append_copy(pPr);
    copy.remove_child("w:sectPr");
  }
  // The original keeps its own w:pPr; everything else before the split point moves into head.
  for (pugi::xml_node n = p.first_child(); n && n != before;) {
    pugi::xml_node next = n.next_sibling();
    if (!Is(n, "w:pPr")) head.append_move(n);
    n = next;
  }
  Changed();
  return p;
}

// ---- text --------------------------------------------------------------

void Story::InsertText(pugi::xml_node anchor, const QString& text, pugi::xml_node runProperties) {
  // All line ends become \r first, so "ab\r\ncd" and "ab\ncd" both give the segments "ab" and
  // "cd". One segment touches one paragraph; more segments add paragraphs and need a full rebuild.
  QString normalized = text;
  normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(u'\n', u'\r');
  const QStringList paragraphs = normalized.split(u'\r');
  for (qsizetype i = 0; i < paragraphs.size(); ++i) {
    // SplitParagraph moves everything before the anchor, runs just added included, into a new
    // paragraph in front, so the anchor stays at the start of the next segment's paragraph. Empty
    // segments still split, so "\n\n" adds two paragraphs.
    if (i > 0) SplitParagraph({anchor.parent(), anchor});
    const QString& segment = paragraphs[i];
    if (segment.isEmpty()) continue;
    pugi::xml_node run = anchor.parent().insert_child_before("w:r", anchor);
    // The properties are copied into each run, so the caller's node is not moved.
    if (runProperties) run.append_copy(runProperties).set_name("w:rPr");
    AppendRunText(run, segment);
  }
  if (paragraphs.size() == 1)
    ChangedWithin(ParagraphOfNode(anchor));
  else
    Changed();
}

int Story::SetText(int start, int end, const QString& text) {
  const StoryIndex& ix = index();
  start = std::clamp(start, 0, ix.length());
  end = std::clamp(end, start, ix.length());
  // A range that ends with a cell, row or story end keeps that mark.
  while (end > start) {
    // With length 20 and range 15..20, end equals the story length and drops to 19; the piece at
    // 18 is text, so the loop stops. A range ending on a cell or row end, or on a position with no
    // piece, is trimmed the same way.
    const int i = ix.PieceAt(end - 1);
    if (i < 0) {
      --end;
      continue;
    }
    const Piece::Kind kind = ix.pieces()[i].kind;
    if (kind == Piece::Kind::CellEnd || kind == Piece::Kind::RowEnd || end == ix.length()) {
      --end;
      continue;
    }
    break;
  }
  // The new text takes the formatting of the first character it replaces.
  pugi::xml_document templ;
  // templ owns a copy of the properties because DeleteIn may remove the run they came from before
  // InsertText runs. The loop stops at the first text or char piece even when its run has no
  // w:rPr; properties near the insertion point are used then.
  pugi::xml_node runProperties;
  for (int i = ix.PieceAt(start); i >= 0 && i < ix.pieces().size() && ix.pieces()[i].start < end;
       ++i) {
    const Piece& p = ix.pieces()[i];
    if (p.kind == Piece::Kind::Text || p.kind == Piece::Kind::Char) {
      if (pugi::xml_node rPr = p.node.parent().child("w:rPr"))
        runProperties = templ.append_copy(rPr);
      break;
    }
  }
  Location at = SplitAt(start);
  if (!runProperties) {
    if (pugi::xml_node near = RunPropertiesNear(at.parent, at.before))
      runProperties = templ.append_copy(near);
  }
  // A placeholder element marks the insertion point. It survives the deletion and the paragraph
  // splits, DeleteIn will not retire the paragraph that holds it, and it is removed once the text
  // is in.
  pugi::xml_node anchor = at.before ? at.parent.insert_child_before("qelm-anchor", at.before)
                                    : at.parent.append_child("qelm-anchor");
  const pugi::xml_node paragraph = ParagraphOfNode(anchor);
  ChangedWithin(paragraph);
  if (end > start) {
    // Re-read after the split and the anchor so positions map to the current nodes.
    const StoryIndex& snapshot = index();
    // Text of one paragraph (its mark kept) changes only that paragraph.
    const int first = snapshot.ParagraphAt(start);
    // Only a range lying before the mark of the paragraph that holds the anchor can be refreshed
    // as that single paragraph.
    const bool withinParagraph = first >= 0 && first == snapshot.ParagraphAt(end - 1) &&
                                 end - 1 < snapshot.paragraphs()[first].mark &&
                                 snapshot.paragraphs()[first].node == paragraph;
    // Bookmarks wholly inside the range go, while RetireBlock moves the markers of all others out
    // of retired blocks. Removed ids are then deleted here unless their markers already went with
    // a retired block.
    const QSet<QString> removed = BookmarksWithin(snapshot, start, end);
    DeleteIn(root_, start, end, snapshot, removed, anchor);
    for (const MarkerInfo& m : snapshot.markers())
      if (removed.contains(m.id) && part_->IsLive(m.node)) m.node.parent().remove_child(m.node);
    if (withinParagraph)
      ChangedWithin(paragraph);
    else
      Changed();
  }
  InsertText(anchor, text, runProperties);
  anchor.parent().remove_child(anchor);
  ChangedWithin(paragraph);
  // Returns the position after the new text: start 4 with "ab\r\ncd" gives 4 + 5 = 9.
  return start + PositionsOf(text);
}

}  // namespace qelm::word::docx

namespace qelm::word::docx {

// ---- deleting ----------------------------------------------------------

void AppendRunText(pugi::xml_node run, const QString& raw) {
  const QString text = DropUnstorableChars(raw);
  QString pending;
  auto flush = [&] {
    if (pending.isEmpty()) return;
    SetPreservedText(run.append_child("w:t"), pending);
    pending.clear();
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\t') {
      flush();
      run.append_child("w:tab");
    } else if (c == kLineBreak || c == u'\r' || c == u'\n') {
      // A line break and a bare \r or \n all become w:br; a \r\n pair gives one.
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      flush();
      run.append_child("w:br");
    } else if (c == kPageBreak) {
      flush();
      run.append_child("w:br").append_attribute("w:type") = "page";
    } else if (c.unicode() >= 0x20) {
      // Other control characters below 0x20 are dropped, matching PositionsOf.
      pending += c;
    }
  }
  flush();
  // A run that got nothing gets an empty w:t so it is not left empty.
  if (!HasContent(run)) run.append_child("w:t");
}

void DeletePieces(const StoryIndex& ix, int paragraph, int from, int to) {
  if (paragraph < 0 || paragraph >= ix.paragraphs().size()) return;
  const ParagraphInfo& info = ix.paragraphs()[paragraph];
  // Clamped to the paragraph and stopped before its mark, so the mark itself is never deleted
  // here.
  from = std::max(from, info.start);
  to = std::min(to, info.mark);
  if (to <= from) return;
  QVector<pugi::xml_node> touchedRuns;
  for (int i = ix.PieceAt(from); i >= 0 && i < ix.pieces().size() && ix.pieces()[i].start < to;
       ++i) {
    const Piece& p = ix.pieces()[i];
    // Pieces of other paragraphs can fall in [from, to) and are skipped.
    if (p.paragraph != paragraph) continue;
    if (p.kind != Piece::Kind::Text && p.kind != Piece::Kind::Char) continue;
    pugi::xml_node run = p.node.parent();
    const int a = std::max(from, p.start) - p.start;
    const int b = std::min(to, p.start + p.length) - p.start;
    // A partly covered w:t is trimmed: "hello" at 10 with range 11..13 gives a = 1 and b = 3, and
    // keeps "h" + "lo".
    if (p.kind == Piece::Kind::Text && (a > 0 || b < p.length)) {
      SetPreservedText(p.node, p.text.left(a) + p.text.mid(b));
    } else {
      run.remove_child(p.node);
    }
    if (!touchedRuns.contains(run)) touchedRuns.append(run);
  }
  // Empty runs are removed only after the loop, since later pieces may still point into them.
  for (pugi::xml_node run : touchedRuns)
    if (Is(run, "w:r") && !HasContent(run)) run.parent().remove_child(run);
}

// A container whose last block is a table, or that has no block, gets an empty paragraph after it.
// In a container without blocks the paragraph goes before w:sectPr, so the section properties stay
// last.
void EnsureTrailingParagraph(pugi::xml_node container) {
  pugi::xml_node lastBlock;
  for (pugi::xml_node n : container.children())
    if (IsBlock(n)) lastBlock = n;
  if (lastBlock && Is(lastBlock, "w:p")) return;
  if (lastBlock)
    container.insert_child_after("w:p", lastBlock);
  else if (pugi::xml_node sect = container.child("w:sectPr"))
    container.insert_child_before("w:p", sect);
  else
    container.append_child("w:p");
}

void Story::RetireBlock(pugi::xml_node node, const StoryIndex& ix,
                        const QSet<QString>& removedIds) {
  // Bookmarks that reach beyond the removed block stay, just before it.
  for (const MarkerInfo& m : ix.markers()) {
    // Markers of kept bookmarks move out to just before the block so that end is not lost with it;
    // the block itself is skipped, since it cannot move before itself.
    if (removedIds.contains(m.id) || !IsDescendant(m.node, node) || m.node == node) continue;
    node.parent().insert_move_before(m.node, node);
  }
  part_->Retire(node);
}

void Story::DeleteIn(pugi::xml_node container, int start, int end, const StoryIndex& ix,
                     const QSet<QString>& removedIds, pugi::xml_node anchor) {
  struct Block {
    pugi::xml_node node;
    int start, end;
  };
  QVector<Block> blocks;
  // w:sdt and w:customXml are not blocks here; their content is searched in place while this loop
  // collects blocks.
  for (pugi::xml_node n : container.children()) {
    if (Is(n, "w:p")) {
      const ParagraphInfo& p = ix.paragraphs()[ix.ParagraphOf(n)];
      if (p.end() > start && p.start < end) blocks.append({n, p.start, p.end()});
    } else if (Is(n, "w:tbl")) {
      const TableInfo& t = ix.tables()[ix.TableOf(n)];
      if (t.end > start && t.start < end) blocks.append({n, t.start, t.end});
    } else if (Is(n, "w:sdt") || Is(n, "w:customXml")) {
      pugi::xml_node content = Is(n, "w:sdt") ? n.child("w:sdtContent") : n;
      DeleteIn(content, start, end, ix, removedIds, anchor);
    }
  }
  if (blocks.isEmpty()) return;
  Block head = blocks.first();
  Block tail = blocks.last();
  // The tail is kept, to be joined onto the head, when it is a paragraph other than the head that
  // starts inside the range and runs past its end.
  const bool tailKept =
      Is(tail.node, "w:p") && tail.end > end && tail.start >= start && blocks.size() > 1;
  const bool headHoldsAnchor = anchor && IsDescendant(anchor, head.node);
  bool headKept = false;
  for (const Block& b : blocks) {
    if (Is(b.node, "w:p")) {
      const int index = ix.ParagraphOf(b.node);
      const bool whole = b.start >= start && b.end <= end;
      const bool isHead = b.node == head.node;
      // A wholly covered paragraph is kept, with its content cleared, when it is the head that
      // will take the tail, or when it holds the anchor.
      if (whole && !(isHead && (tailKept || headHoldsAnchor)) &&
          !(anchor && IsDescendant(anchor, b.node))) {
        RetireBlock(b.node, ix, removedIds);
      } else {
        DeletePieces(ix, index, start, end);
        if (isHead) headKept = true;
      }
    } else {
      const bool whole = b.start >= start && b.end <= end;
      if (whole)
        RetireBlock(b.node, ix, removedIds);
      else
        DeleteInTable(b.node, start, end, ix, removedIds, anchor);
    }
  }
  // Join the head paragraph with the tail when the head's mark went.
  if (headKept && tailKept && Is(head.node, "w:p")) {
    // Example: head A with its mark at 4 and tail B from 5 to 9, range 2..7. A loses 2 and 3 and B
    // loses 5 and 6; A's mark lies in the range, so B's remaining children move into A and B is
    // retired. A keeps its w:pPr, and B's section break moves over only when A has none.
    const ParagraphInfo& h = ix.paragraphs()[ix.ParagraphOf(head.node)];
    if (h.mark >= start && h.mark < end) {
      for (pugi::xml_node n = tail.node.first_child(); n;) {
        pugi::xml_node next = n.next_sibling();
        if (!Is(n, "w:pPr")) head.node.append_move(n);
        n = next;
      }
      pugi::xml_node tailSect = tail.node.child("w:pPr").child("w:sectPr");
      if (tailSect && !head.node.child("w:pPr").child("w:sectPr"))
        ChildOrPrepend(head.node, "w:pPr").append_move(tailSect);
      RetireBlock(tail.node, ix, removedIds);
    }
  }
  // Retiring the last paragraph may leave a table, or nothing, last, so a paragraph is added back
  // when needed.
  EnsureTrailingParagraph(container);
}

void Story::DeleteInTable(pugi::xml_node table, int start, int end, const StoryIndex& ix,
                          const QSet<QString>& removedIds, pugi::xml_node anchor) {
  const TableInfo& t = ix.tables()[ix.TableOf(table)];
  int remaining = 0;
  for (int r : t.rows) {
    const RowInfo& row = ix.rows()[r];
    // Rows outside the range are untouched, rows wholly inside are retired, and rows partly inside
    // are cleared cell by cell.
    if (row.end <= start || row.start >= end) {
      ++remaining;
      continue;
    }
    if (row.start >= start && row.end <= end) {
      RetireBlock(row.node, ix, removedIds);
      continue;
    }
    ++remaining;
    for (int c : row.cells) {
      const CellInfo& cell = ix.cells()[c];
      // cell.end - 1 leaves the cell's end mark out of the deletion range.
      const int from = std::max(start, cell.start), to = std::min(end, cell.end - 1);
      if (to > from) DeleteIn(cell.node, from, to, ix, removedIds, anchor);
    }
  }
  // remaining counts both untouched and partly cleared rows, so the table goes only when every row
  // was retired here.
  if (remaining == 0) RetireBlock(table, ix, removedIds);
}

void Story::Delete(int start, int end) {
  const StoryIndex& ix = index();
  start = std::clamp(start, 0, ix.length());
  end = std::clamp(end, start, std::max(0, ix.length() - 1));  // the story's last mark stays
  if (end <= start) return;
  const QSet<QString> removed = BookmarksWithin(ix, start, end);
  // No anchor is passed, so any wholly covered paragraph may be retired.
  DeleteIn(root_, start, end, ix, removed, {});
  for (const MarkerInfo& m : ix.markers())
    if (removed.contains(m.id) && part_->IsLive(m.node)) m.node.parent().remove_child(m.node);
  Changed();
}

int Story::InsertParagraph(int position) {
  // The new paragraph mark takes one position, so the text after it starts at position + 1.
  SplitParagraph(SplitAt(position));
  return position + 1;
}

// ---- copy and paste ----------------------------------------------------

namespace {

// Appends to `out` a copy of each block overlapping [start, end). openEnd ends up describing the
// last block copied: it is true only when that block is a trimmed paragraph whose mark lies at or
// past end.
void CopyIn(pugi::xml_node container, int start, int end, const StoryIndex& ix, pugi::xml_node out,
            bool* openEnd) {
  for (pugi::xml_node n : container.children()) {
    if (Is(n, "w:p")) {
      const int index = ix.ParagraphOf(n);
      const ParagraphInfo& p = ix.paragraphs()[index];
      if (p.end() <= start || p.start >= end) continue;
      pugi::xml_node copy = out.append_copy(n);
      if (p.start < start || p.end() > end) {
        // Trim the copy to the range: index it on its own at the same positions.
        pugi::xml_node holder = out.root().append_child("holder");
        holder.append_move(copy);
        const StoryIndex own = StoryIndex::Build(holder, p.start);
        DeletePieces(own, 0, p.start, start);
        DeletePieces(own, 0, end, p.mark);
        out.append_move(holder.first_child());
        out.root().remove_child(holder);
        *openEnd = p.mark >= end;
      } else {
        *openEnd = false;
      }
    } else if (Is(n, "w:tbl")) {
      const TableInfo& t = ix.tables()[ix.TableOf(n)];
      if (t.end <= start || t.start >= end) continue;
      *openEnd = false;
      if (t.start >= start && t.end <= end) {
        out.append_copy(n);
        continue;
      }
      // A range inside one cell of this table copies only that cell's content, not a table.
      const int cell = ix.CellAt(start);
      if (cell >= 0 && ix.cells()[cell].table == ix.TableOf(n) && end < ix.cells()[cell].end) {
        CopyIn(ix.cells()[cell].node, start, end, ix, out, openEnd);
        continue;
      }
      // Otherwise the table is rebuilt from its properties, grid and each overlapping row, every
      // row copied whole.
      pugi::xml_node shell = out.append_child("w:tbl");
      if (pugi::xml_node pr = n.child("w:tblPr")) shell.append_copy(pr);
      if (pugi::xml_node grid = n.child("w:tblGrid")) shell.append_copy(grid);
      for (int r : t.rows) {
        const RowInfo& row = ix.rows()[r];
        if (row.end > start && row.start < end) shell.append_copy(row.node);
      }
    } else if (Is(n, "w:sdt") || Is(n, "w:customXml")) {
      CopyIn(Is(n, "w:sdt") ? n.child("w:sdtContent") : n, start, end, ix, out, openEnd);
    }
  }
}

}  // namespace

Fragment Story::Copy(int start, int end) const {
  const StoryIndex& ix = index();
  start = std::clamp(start, 0, ix.length());
  end = std::clamp(end, start, ix.length());
  Fragment f;
  f.doc = std::make_shared<pugi::xml_document>();
  f.root = f.doc->append_child("fragment");
  if (end > start) CopyIn(root_, start, end, ix, f.root, &f.openEnd);
  // The last paragraph's mark is in the fragment but not in the range: copying "bc" out of "abcd"
  // gives a paragraph of 3 positions and a length of 2.
  f.length = StoryIndex::Build(f.root).length() - (f.openEnd ? 1 : 0);
  return f;
}

void Story::FixPastedBookmarks(const QVector<pugi::xml_node>& inserted, const StoryIndex& before) {
  QSet<QString> names;
  int nextId = 0;
  for (const MarkerInfo& m : before.markers()) {
    // Names compare case-insensitively; new ids start one above the highest numeric id, and
    // non-numeric ids read as 0.
    if (m.isStart) names.insert(m.name.toLower());
    nextId = std::max(nextId, m.id.toInt() + 1);
  }
  QVector<pugi::xml_node> starts, ends;
  for (pugi::xml_node root : inserted) {
    auto collect = [&](pugi::xml_node n) {
      if (Is(n, "w:bookmarkStart")) starts.append(n);
      if (Is(n, "w:bookmarkEnd")) ends.append(n);
    };
    // The inserted node itself may be a marker, and the descendant query does not return it.
    collect(root);
    for (pugi::xpath_node n : root.select_nodes(".//w:bookmarkStart | .//w:bookmarkEnd"))
      collect(n.node());
  }
  // A pasted bookmark whose name the document has already stays where it was,
  // as Word does; the others get fresh ids.
  QHash<QString, QString> renumbered;
  for (pugi::xml_node s : starts) {
    const QString name = ToQ(s.attribute("w:name").value()).toLower();
    const QString id = ToQ(s.attribute("w:id").value());
    // A name already seen, in the document or earlier in this paste, drops the start.
    if (names.contains(name)) {
      s.parent().remove_child(s);
      continue;
    }
    names.insert(name);
    const QString fresh = QString::number(nextId++);
    renumbered.insert(id, fresh);
    s.attribute("w:id").set_value(ToUtf8(fresh).c_str());
  }
  // An end is kept only when its start was renumbered; ends of dropped starts and unmatched ends
  // are removed.
  for (pugi::xml_node e : ends) {
    const QString id = ToQ(e.attribute("w:id").value());
    if (!renumbered.contains(id)) {
      e.parent().remove_child(e);
      continue;
    }
    e.attribute("w:id").set_value(ToUtf8(renumbered.value(id)).c_str());
  }
}

int Story::Paste(int position, const Fragment& fragment) {
  if (fragment.empty()) return position;
  // A copy, not a reference: the splits below change the cached index, while bookmark names and
  // the target are read from the state before the paste.
  const StoryIndex before = index();
  QVector<pugi::xml_node> inserted;
  pugi::xml_node last = fragment.root.last_child();
  // A fragment holding only one open-ended paragraph is pasted inline: its children, without
  // w:pPr, go in at the split point.
  const bool inlineOnly = fragment.openEnd && fragment.root.first_child() == last;
  if (inlineOnly) {
    Location at = SplitAt(position);
    for (pugi::xml_node n : last.children()) {
      if (Is(n, "w:pPr")) continue;
      inserted.append(at.before ? at.parent.insert_copy_before(n, at.before)
                                : at.parent.append_copy(n));
    }
  } else {
    // Positions past the end map to the last position.
    const int i = before.PieceAt(std::min(position, before.length() - 1));
    if (i < 0 || before.pieces()[i].kind == Piece::Kind::RowEnd)
      throw AutomationError(QStringLiteral("cannot paste at position %1").arg(position));
    pugi::xml_node target = before.paragraphs()[before.pieces()[i].paragraph].node;
    // Splitting makes target start at position; the returned node is the original paragraph, which
    // holds the text after it.
    if (position > before.paragraphs()[before.pieces()[i].paragraph].start)
      target = SplitParagraph(SplitAt(position));
    for (pugi::xml_node block : fragment.root.children()) {
      // An open-ended last block joins the text that follows: pasting "X¶Y" into "ab|cd" inserts
      // paragraph X before "cd" and puts Y's runs at its start, giving "ab", "X", "Ycd".
      if (block == last && fragment.openEnd) {
        pugi::xml_node first = target.first_child();
        while (first && Is(first, "w:pPr")) first = first.next_sibling();
        for (pugi::xml_node n : block.children()) {
          if (Is(n, "w:pPr")) continue;
          inserted.append(first ? target.insert_copy_before(n, first) : target.append_copy(n));
        }
      } else {
        // Whole blocks go in before target, in fragment order.
        inserted.append(target.parent().insert_copy_before(block, target));
      }
    }
  }
  FixPastedBookmarks(inserted, before);
  // Attributes that IsParagraphIdentity matches are stripped from every pasted paragraph, so the
  // copies do not carry the values of the paragraphs they came from.
  for (pugi::xml_node root : inserted) {
    for (pugi::xpath_node p : root.select_nodes("descendant-or-self::w:p")) {
      pugi::xml_node node = p.node();
      for (pugi::xml_attribute a = node.first_attribute(); a;) {
        pugi::xml_attribute next = a.next_attribute();
        if (IsParagraphIdentity(a)) node.remove_attribute(a);
        a = next;
      }
    }
  }
  Changed();
  // fragment.length already leaves out an open end's mark.
  return position + fragment.length;
}

// ---- paragraph format --------------------------------------------------

void Story::SetAlignment(int start, int end, const char* jc) {
  const StoryIndex& ix = index();
  QVector<pugi::xml_node> targets;
  // p.start <= end includes the paragraph at end, so a collapsed range (start == end) still sets
  // the paragraph holding it.
  for (const ParagraphInfo& p : ix.paragraphs())
    if (p.end() > start && p.start <= end) targets.append(p.node);
  for (pugi::xml_node p : targets) {
    pugi::xml_node pPr = ChildOrPrepend(p, "w:pPr");
    pugi::xml_node node = pPr.child("w:jc");
    if (!node) {
      // w:jc comes late in w:pPr: before the run properties, section and change marks.
      pugi::xml_node after;
      // Listed in their w:pPr order, so the first one present is where w:jc goes.
      for (const char* later :
           {"w:textDirection", "w:textAlignment", "w:textboxTightWrap", "w:outlineLvl", "w:divId",
            "w:cnfStyle", "w:rPr", "w:sectPr", "w:pPrChange"}) {
        if ((after = pPr.child(later))) break;
      }
      node = after ? pPr.insert_child_before("w:jc", after) : pPr.append_child("w:jc");
    }
    if (!node.attribute("w:val")) node.append_attribute("w:val");
    node.attribute("w:val") = jc;
  }
  Changed();
}

QString Story::Alignment(int position) const {
  const StoryIndex& ix = index();
  // Positions at or past the end read the last position. With no paragraph the answer is "left",
  // and "left" is also the default passed to ChildVal.
  const int p = ix.ParagraphAt(std::min(position, std::max(0, ix.length() - 1)));
  if (p < 0) return QStringLiteral("left");
  const QString jc = ToQ(ChildVal(ix.paragraphs()[p].node.child("w:pPr"), "w:jc", "left"));
  return jc;
}

}  // namespace qelm::word::docx
