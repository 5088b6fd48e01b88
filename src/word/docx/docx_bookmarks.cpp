// Bookmarks of the main text (the index keeps their table); names match
// without regard to case.
#include "word/automation_error.h"
#include "word/docx/docx_range.h"
#include "word/docx/ooxml.h"

namespace qelm::word::docx {

namespace {

// Holds only the name and looks it up in the current index on every call, so the range follows
// edits, and a bookmark deleted since raises MissingBookmark.
class DocxBookmark : public Bookmark {
 public:
  DocxBookmark(std::shared_ptr<DocxDocument> doc, QString name)
      : doc_(std::move(doc)), name_(std::move(name)) {}
  QString Name() const override { return name_; }
  RangePtr Range() override {
    const StoryIndex& ix = doc_->main().index();
    const int k = ix.BookmarkNamed(name_);
    if (k < 0) throw MissingBookmark(QStringLiteral("no bookmark named %1").arg(name_));
    const BookmarkInfo& b = ix.bookmarks()[k];
    // The range lies in the main story, between the positions the index computes for the
    // bookmark's start and end markers.
    return std::make_shared<DocxRange>(doc_, &doc_->main(), ix.BookmarkStart(b), ix.BookmarkEnd(b));
  }

 private:
  std::shared_ptr<DocxDocument> doc_;
  QString name_;
};

class DocxBookmarks : public BookmarkCollection {
 public:
  explicit DocxBookmarks(std::shared_ptr<DocxDocument> doc) : doc_(std::move(doc)) {}
  // Read from the index's bookmark table each time, so the count follows edits.
  int Count() const override { return int(doc_->main().index().bookmarks().size()); }
  bool Exists(const QString& name) const override {
    return doc_->main().index().BookmarkNamed(name) >= 0;
  }
  std::shared_ptr<Bookmark> Item(int index) override {
    const QVector<BookmarkInfo>& bookmarks = doc_->main().index().bookmarks();
    if (index < 1 || index > bookmarks.size())
      throw OutOfRange(QStringLiteral("there is no bookmark %1").arg(index));
    // 1-based: index 1 is bookmarks[0].
    return std::make_shared<DocxBookmark>(doc_, bookmarks[index - 1].name);
  }
  std::shared_ptr<Bookmark> Item(const QString& name) override {
    const StoryIndex& ix = doc_->main().index();
    const int k = ix.BookmarkNamed(name);
    if (k < 0) throw MissingBookmark(QStringLiteral("no bookmark named %1").arg(name));
    // Uses the stored name, so the bookmark keeps its stored case even when it was asked for in
    // another.
    return std::make_shared<DocxBookmark>(doc_, ix.bookmarks()[k].name);
  }

 private:
  std::shared_ptr<DocxDocument> doc_;
};

}  // namespace

// A new collection on every call over the shared document.
std::shared_ptr<BookmarkCollection> DocxDocument::Bookmarks() {
  return std::make_shared<DocxBookmarks>(shared_from_this());
}

}  // namespace qelm::word::docx
