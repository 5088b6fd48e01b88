// Bookmarks of the main text; names match without regard to case.
#include "word/automation_error.h"
#include "word/docx/docx_range.h"
#include "word/docx/ooxml.h"

namespace qelm::word::docx {

namespace {

struct Span {
  QString name;
  int start = -1;
  int end = -1;
};

QVector<Span> Spans(const StoryIndex& ix) {
  QHash<QString, int> ends;
  for (const MarkerInfo& m : ix.markers())
    if (!m.isStart) ends.insert(m.id, m.position);
  QVector<Span> out;
  QSet<QString> names;
  for (const MarkerInfo& m : ix.markers()) {
    if (!m.isStart) continue;
    out.append(Span{m.name, m.position, ends.value(m.id, m.position)});
    names.insert(m.name.toLower());
  }
  // In Word a named form field always lies in a bookmark of its name; a
  // document saved by LibreOffice renames that bookmark, so the field's own
  // name stands in for it.
  for (const FieldInfo& f : ix.fields()) {
    const QString name = ToQ(ChildVal(f.begin.child("w:ffData"), "w:name"));
    if (name.isEmpty() || names.contains(name.toLower())) continue;
    names.insert(name.toLower());
    out.append(Span{name, f.position, f.resultEnd});
  }
  return out;
}

class DocxBookmark : public Bookmark {
 public:
  DocxBookmark(std::shared_ptr<DocxDocument> doc, QString name) : doc_(std::move(doc)), name_(std::move(name)) {}
  QString Name() const override { return name_; }
  RangePtr Range() override {
    for (const Span& s : Spans(doc_->main().index()))
      if (s.name.compare(name_, Qt::CaseInsensitive) == 0)
        return std::make_shared<DocxRange>(doc_, &doc_->main(), s.start, std::max(s.start, s.end));
    throw AutomationError(QStringLiteral("no bookmark named %1").arg(name_));
  }

 private:
  std::shared_ptr<DocxDocument> doc_;
  QString name_;
};

class DocxBookmarks : public BookmarkCollection {
 public:
  explicit DocxBookmarks(std::shared_ptr<DocxDocument> doc) : doc_(std::move(doc)) {}
  int Count() const override { return int(Spans(doc_->main().index()).size()); }
  bool Exists(const QString& name) const override {
    for (const Span& s : Spans(doc_->main().index()))
      if (s.name.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
  }
  std::shared_ptr<Bookmark> Item(int index) override {
    const QVector<Span> spans = Spans(doc_->main().index());
    if (index < 1 || index > spans.size()) throw AutomationError(QStringLiteral("there is no bookmark %1").arg(index));
    return std::make_shared<DocxBookmark>(doc_, spans[index - 1].name);
  }
  std::shared_ptr<Bookmark> Item(const QString& name) override {
    for (const Span& s : Spans(doc_->main().index()))
      if (s.name.compare(name, Qt::CaseInsensitive) == 0) return std::make_shared<DocxBookmark>(doc_, s.name);
    throw AutomationError(QStringLiteral("no bookmark named %1").arg(name));
  }

 private:
  std::shared_ptr<DocxDocument> doc_;
};

}  // namespace

std::shared_ptr<BookmarkCollection> DocxDocument::Bookmarks() {
  return std::make_shared<DocxBookmarks>(shared_from_this());
}

}  // namespace qelm::word::docx
