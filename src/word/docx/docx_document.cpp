/*
 * Loads a .docx package as a document and refuses it with NotAWordDocument unless all of these
 * hold: it has content types and package relationships, a main part with a body, followed
 * relationships that name existing parts, and element counts under fixed limits. Parts are parsed
 * on first use and cached, and AddPart puts new bytes into the package and records that parts
 * changed. Save writes the file only when a dirty part's bytes differ from the package or parts
 * were added. Layout is rebuilt only after revision_ moves, and page queries go through the
 * estimator over that layout.
 */
#include "word/docx/docx_document.h"

#include "word/automation_error.h"
#include "word/docx/docx_application.h"
#include "word/docx/docx_range.h"
#include "word/docx/layout_builder.h"
#include "word/docx/ooxml.h"
#include "word/wd_constants.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace qelm::word::docx {

namespace {
// The main text's tables, rows and bookmarks, bounded well above what any
// nomination has (a dozen tables, a few hundred rows, some dozens of bookmarks
// before entries are added) so that a hostile document cannot make every
// edit walk millions of them.
struct ElementCounts : pugi::xml_tree_walker {
  // One element name with its ceiling, the noun used in the message, and the number seen so far.
  struct Limit {
    const char* name;
    int max;
    const char* what;
    int count = 0;
  };
  // Element names are compared as written, prefix included.
  Limit limits[3] = {{"w:tbl", 2000, "tables"},
                     {"w:tr", 50000, "table rows"},
                     {"w:bookmarkStart", 20000, "bookmarks"}};
  const Limit* exceeded = nullptr;
  // Returning false stops the traversal, and exceeded then points at the limit passed. With a
  // maximum of 2000 tables, the 2000th table passes and the 2001st stops the walk.
  bool for_each(pugi::xml_node& n) override {
    if (n.type() != pugi::node_element) return true;
    for (Limit& l : limits)
      if (std::strcmp(n.name(), l.name) == 0 && ++l.count > l.max) {
        exceeded = &l;
        return false;
      }
    return true;
  }
};

void CheckCounts(const QString& path, pugi::xml_node body) {
  ElementCounts counts;
  // traverse returns false only when for_each has stopped it, so exceeded is set whenever the
  // exception is built.
  if (!body.traverse(counts))
    throw NotAWordDocument(path, NotAWordDocument::Reason::BeyondLimit,
                           QStringLiteral("it has more than %1 %2")
                               .arg(counts.exceeded->max)
                               .arg(QString::fromUtf8(counts.exceeded->what)),
                           counts.exceeded->max);
}

}  // namespace

std::shared_ptr<DocxDocument> DocxDocument::Load(const QString& path) {
  // Checked before reading, so a missing path raises DocumentUnreadable and not a package error.
  if (!QFileInfo(path).isFile())
    throw DocumentUnreadable(QStringLiteral("no document file %1").arg(path));
  // The constructor is private, which is why new is used here instead of make_shared.
  std::shared_ptr<DocxDocument> doc(new DocxDocument());
  doc->path_ = path;
  // Read also fills identity_, which Open later compares against the file on disk.
  doc->package_ = Package::Read(path, &doc->identity_);
  using Reason = NotAWordDocument::Reason;
  if (!doc->package_.Has(QStringLiteral("[Content_Types].xml")) ||
      !doc->package_.Has(QStringLiteral("_rels/.rels")))
    throw NotAWordDocument(path, Reason::NotAPackage,
                           QStringLiteral("no package content types or relationships"));
  try {
    const QString target = doc->PackageRelationships().TargetOfType(kRelOfficeDocument);
    if (target.isEmpty())
      throw NotAWordDocument(path, Reason::NotAPackage, QStringLiteral("no main document part"));
    // Package-level targets resolve from the package root, hence the empty folder.
    doc->mainPartName_ = ResolveTarget(QString(), target);
    XmlPart* main = doc->Part(doc->mainPartName_);
    if (!main || !Is(main->root(), "w:document") || !main->root().child("w:body"))
      throw NotAWordDocument(path, Reason::NotAPackage, QStringLiteral("no document body"));
    // The story shares revision_, the counter that the Layout cache is keyed on.
    doc->main_ = std::make_unique<Story>(main, main->root().child("w:body"), &doc->revision_);
    doc->CheckRelationships();
    CheckCounts(path, main->root().child("w:body"));
  } catch (const DamagedPart& e) {
    throw NotAWordDocument(path, e.limit() ? Reason::BeyondLimit : Reason::DamagedPart, e.message(),
                           e.limit());
  }
  // The selection starts collapsed at position 0 of the main text.
  doc->selection_ = {doc->main_.get(), 0, 0};
  doc->estimator_ = DefaultPageEstimator();
  return doc;
}

// The relationships the back end follows must name parts the package has:
// one that names none would otherwise be taken for a missing part and be
// created again beside the real one.
void DocxDocument::CheckRelationships() {
  // Only relationships of these types are checked; targets of other types may name absent parts.
  static const char* const kFollowed[] = {kRelOfficeDocument, kRelSettings, kRelStyles, kRelFooter,
                                          kRelCustomProperties};
  // Targets in the package relationships resolve from the root, and those in the main part's
  // relationships resolve from the main part's folder.
  const std::pair<QString, QString> sources[] = {{QStringLiteral("_rels/.rels"), QString()},
                                                 {RelsOf(mainPartName_), FolderOf(mainPartName_)}};
  for (const auto& [rels, folder] : sources) {
    XmlPart* part = Part(rels);
    // A relationships part that does not exist has nothing to check.
    if (!part) continue;
    for (pugi::xml_node r : part->root().children("Relationship")) {
      // External targets are not parts of the package.
      if (std::strcmp(r.attribute("TargetMode").value(), "External") == 0) continue;
      const char* type = r.attribute("Type").value();
      if (std::none_of(std::begin(kFollowed), std::end(kFollowed),
                       [&](const char* t) { return std::strcmp(t, type) == 0; }))
        continue;
      const QString id = ToQ(r.attribute("Id").value());
      const QString target = ToQ(r.attribute("Target").value());
      if (target.isEmpty())
        throw NotAWordDocument(
            path_, NotAWordDocument::Reason::BrokenRelationship,
            QStringLiteral("its relationship %1 in %2 names no part").arg(id, rels));
      const QString name = ResolveTarget(folder, target);
      if (!package_.Has(name))
        throw NotAWordDocument(
            path_, NotAWordDocument::Reason::BrokenRelationship,
            QStringLiteral("the part %1 that its relationship %2 names is missing").arg(name, id));
    }
  }
}

// The first call parses the package entry; later calls return the same object, whose pointer stays
// valid while the map owns it.
XmlPart* DocxDocument::Part(const QString& name) {
  auto it = parts_.find(name);
  if (it != parts_.end()) return it->second.get();
  if (!package_.Has(name)) return nullptr;
  auto part = std::make_unique<XmlPart>(name, package_.Entry(name));
  XmlPart* raw = part.get();
  parts_[name] = std::move(part);
  return raw;
}

XmlPart* DocxDocument::AddPart(const QString& name, const QByteArray& bytes,
                               const char* contentType) {
  // The entry must be in the package before Part is called, because Part returns null for a name
  // the package lacks.
  package_.Put(name, bytes);
  partsChanged_ = true;
  XmlPart* part = Part(name);
  // Marked dirty so that Save writes the part's bytes.
  part->MarkDirty();
  AddContentTypeOverride(*Part(QStringLiteral("[Content_Types].xml")), name, contentType);
  return part;
}

Relationships DocxDocument::DocumentRelationships() {
  const QString rels = RelsOf(mainPartName_);
  // The relationships part is created when absent, so the returned Relationships always has a part
  // behind it.
  if (!Part(rels)) {
    AddPart(rels,
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships "
            "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"/>",
            "application/vnd.openxmlformats-package.relationships+xml");
  }
  return Relationships(Part(rels));
}

QString DocxDocument::RelatedPart(const char* type) const {
  // Part caches parsed parts, so a const query still has to modify the cache.
  auto* self = const_cast<DocxDocument*>(this);
  const QString rels = RelsOf(mainPartName_);
  if (!self->Part(rels)) return QString();
  const QString target = Relationships(self->Part(rels)).TargetOfType(type);
  // Empty when there is no relationships part or no relationship of that type; otherwise the
  // target resolves against the main part's folder.
  return target.isEmpty() ? QString() : ResolveTarget(FolderOf(mainPartName_), target);
}

QString DocxDocument::PartOfRelationship(const QString& relationshipId) const {
  // Resolves a relationship id of the main part, whatever its type, in the same way as
  // FooterPartOfId.
  return FooterPartOfId(relationshipId);
}

QString DocxDocument::FooterPartOfId(const QString& relationshipId) const {
  auto* self = const_cast<DocxDocument*>(this);
  const QString rels = RelsOf(mainPartName_);
  if (!self->Part(rels)) return QString();
  const QString target = Relationships(self->Part(rels)).TargetOfId(relationshipId);
  return target.isEmpty() ? QString() : ResolveTarget(FolderOf(mainPartName_), target);
}

void DocxDocument::Save() {
  // A protection lifted unchecked is lost by this save: its password must hold.
  CheckLiftedPassword();
  // Only a package whose content changed is written: a document that was
  // only read (or whose edits were undone) keeps its file as it is.
  DropUnusedImages();
  // Only dirty parts whose serialized bytes differ from the package entry are collected, so an
  // edit that was undone writes nothing.
  std::vector<std::pair<XmlPart*, QByteArray>> changed;
  for (const auto& [name, part] : parts_) {
    if (!part->dirty()) continue;
    QByteArray bytes = part->Bytes();
    if (part->ContentDiffers(bytes, package_.Entry(name)))
      changed.emplace_back(part.get(), std::move(bytes));
  }
  // Nothing changed: the file on disk and identity_ both stay as they are.
  if (changed.empty() && !partsChanged_) return;
  // The package takes the new bytes before it is written, so the write carries every change.
  for (const auto& [part, bytes] : changed) package_.Put(part->name(), bytes);
  try {
    // identity_ is refreshed, so Open keeps reusing this document for its own saved file.
    identity_ = package_.WriteAtomically(path_);
  } catch (const AutomationError&) {
    // The file keeps what it had: this copy, which differs from it, is no
    // longer the open document, and the next Open reads the file again.
    DocxApplication::Instance().Discard(this);
    throw;
  }
  // Parts are marked saved only after the write succeeds, so after a failure they stay dirty.
  for (const auto& [part, bytes] : changed) part->MarkSaved(bytes);
  partsChanged_ = false;
}

// Drops the document from the application without saving it.
void DocxDocument::Close() { DocxApplication::Instance().Forget(path_); }

RangePtr DocxDocument::Content() {
  return std::make_shared<DocxRange>(shared_from_this(), main_.get(), 0, main_->length());
}

// Positions are clamped into the story and end is kept at or after start. With a length of 100,
// Range(-5, 200) is 0..100 and Range(50, 10) is 50..50.
RangePtr DocxDocument::Range(int start, int end) {
  const int length = main_->length();
  start = std::clamp(start, 0, length);
  end = std::clamp(end, start, length);
  return std::make_shared<DocxRange>(shared_from_this(), main_.get(), start, end);
}

void DocxDocument::Select(Story* story, int start, int end) {
  const int length = story->length();
  start = std::clamp(start, 0, length);
  // Same clamping as Range; selecting also makes this document the active one.
  selection_ = {story, start, std::clamp(end, start, length)};
  DocxApplication::Instance().Activate(shared_from_this());
}

const DocumentLayout& DocxDocument::Layout() {
  // layoutRevision_ starts at 0 and revision_ at 1, so the first call always builds the layout.
  if (layoutRevision_ != revision_) {
    XmlPart* styles = nullptr;
    const QString stylesName = RelatedPart(kRelStyles);
    if (!stylesName.isEmpty()) styles = Part(stylesName);
    // With no styles part, the layout is built from a null styles root.
    layout_ = BuildLayout(*main_, styles ? styles->root() : pugi::xml_node());
    layout_.revision = revision_;
    layoutRevision_ = revision_;
  }
  return layout_;
}

int DocxDocument::Information(const Story& story, int start, int end, int type) {
  if (type == wdNumberOfPagesInDocument) return estimator_->PageCount(Layout());
  // Only the page count and the active end's page are supported.
  if (type != wdActiveEndPageNumber)
    throw NotSupported(QStringLiteral("Information(%1) is not supported").arg(type));
  // Any story other than the main text is on page 1.
  if (&story != main_.get()) return 1;
  // The last character of the range: start 10, end 15 gives 14, while a collapsed range at 10
  // gives 10.
  const int position = end > start ? end - 1 : start;
  return estimator_->PageOf(Layout(), position);
}

void DocxDocument::RequireLive(const Story& story, pugi::xml_node node, const char* what) const {
  // Raises WrongState when the node no longer belongs to the story's part.
  if (!story.part().IsLive(node))
    throw WrongState(QStringLiteral("the %1 has been deleted").arg(QString::fromUtf8(what)));
}

}  // namespace qelm::word::docx
