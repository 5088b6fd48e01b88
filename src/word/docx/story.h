// One story of a document (the main text or a footer): its XML root, its
// position index, and the edits that the object model's ranges and selection
// make: delete, replace text, new paragraph, copy and paste.
#pragma once

#include "word/docx/story_index.h"
#include "word/docx/xml_part.h"

#include <QSet>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace qelm::word::docx {

// Copied contents: whole paragraphs and tables; the last paragraph is open
// (without its mark) when the copy ended inside it.
struct Fragment {
  std::shared_ptr<pugi::xml_document> doc;
  pugi::xml_node root;
  bool openEnd = false;
  int length = 0;  // positions the contents take
  bool empty() const { return !root || !root.first_child(); }
};

class Story {
 public:
  // `revision` is the document's change counter, raised on every edit.
  Story(XmlPart* part, pugi::xml_node root, std::uint64_t* revision);

  XmlPart& part() const { return *part_; }
  pugi::xml_node root() const { return root_; }
  const StoryIndex& index() const;
  int length() const { return index().length(); }
  QString Text(int start, int end) const { return index().Text(start, end); }

  // Call after changing the story's XML directly.
  void Changed();
  // Call after changing only the content of paragraph `p` (its runs, text
  // and bookmark markers): the index is brought up to date for that
  // paragraph alone when it is next used.
  void ChangedWithin(pugi::xml_node p);

  // Removes [start, end): paragraphs whose marks go are joined, tables and rows
  // covered whole go, cells covered in part are emptied, bookmarks lying wholly
  // inside go. The story's last paragraph mark and cell/row ends stay.
  void Delete(int start, int end);
  // Replaces [start, end) with text (see Range::SetText); returns the new end.
  int SetText(int start, int end, const QString& text);
  // A paragraph mark at `position`; returns the position after it.
  int InsertParagraph(int position);
  Fragment Copy(int start, int end) const;
  // Inserts the fragment at `position`; returns the position after it.
  int Paste(int position, const Fragment& fragment);

  // Applies `alignment` ("left", "center", ...) to the paragraphs touching [start, end].
  void SetAlignment(int start, int end, const char* jc);
  QString Alignment(int position) const;

 private:
  struct Location {
    pugi::xml_node parent;
    pugi::xml_node before;  // null: at the end of parent
  };
  Location SplitAt(int position);
  pugi::xml_node SplitParagraph(Location at);
  void InsertText(pugi::xml_node anchor, const QString& text, pugi::xml_node runProperties);
  void DeleteIn(pugi::xml_node container, int start, int end, const StoryIndex& ix,
                const QSet<QString>& removedIds, pugi::xml_node anchor);
  void DeleteInTable(pugi::xml_node table, int start, int end, const StoryIndex& ix,
                     const QSet<QString>& removedIds, pugi::xml_node anchor);
  void RetireBlock(pugi::xml_node node, const StoryIndex& ix, const QSet<QString>& removedIds);
  void FixPastedBookmarks(const QVector<pugi::xml_node>& inserted, const StoryIndex& before);

  XmlPart* part_;
  pugi::xml_node root_;
  std::uint64_t* revision_;
  mutable std::optional<StoryIndex> index_;
  mutable QVector<pugi::xml_node>
      staleParagraphs_;  // changed inside since the index was brought up to date
};

// Removes the characters of [from, to) that lie in paragraph `paragraph` of
// `ix` (never its mark), dropping runs left empty.
void DeletePieces(const StoryIndex& ix, int paragraph, int from, int to);
// Appends text to a run: tabs as w:tab, line breaks ("\v", "\r", "\n") as
// w:br, page breaks as page-type w:br; an empty text leaves an empty w:t.
// Characters a document cannot hold (profile/text_rules.h) are dropped.
void AppendRunText(pugi::xml_node run, const QString& text);
// Makes sure a story or cell ends with a paragraph, as Word requires.
void EnsureTrailingParagraph(pugi::xml_node container);

}  // namespace qelm::word::docx
