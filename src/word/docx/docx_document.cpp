#include "word/docx/docx_document.h"

#include "word/automation_error.h"
#include "word/docx/docx_application.h"
#include "word/docx/docx_range.h"
#include "word/docx/layout_builder.h"
#include "word/docx/ooxml.h"
#include "word/wd_constants.h"

#include <QFileInfo>

#include <algorithm>

namespace qelm::word::docx {

namespace {
QString FolderOf(const QString& partName) {
  const qsizetype slash = partName.lastIndexOf(u'/');
  return slash < 0 ? QString() : partName.left(slash);
}
QString RelsOf(const QString& partName) {
  const QString folder = FolderOf(partName);
  const QString file = partName.mid(folder.isEmpty() ? 0 : folder.size() + 1);
  return (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") + file +
         QStringLiteral(".rels");
}
}  // namespace

std::shared_ptr<DocxDocument> DocxDocument::Load(const QString& path) {
  if (!QFileInfo(path).isFile())
    throw AutomationError(QStringLiteral("no document file %1").arg(path));
  std::shared_ptr<DocxDocument> doc(new DocxDocument());
  doc->path_ = path;
  doc->package_ = Package::Read(path);
  auto notWord = [&](const QString& why) {
    return AutomationError(QStringLiteral("%1 is not a Word document (%2)").arg(path, why));
  };
  if (!doc->package_.Has(QStringLiteral("[Content_Types].xml")) ||
      !doc->package_.Has(QStringLiteral("_rels/.rels")))
    throw notWord(QStringLiteral("no package content types or relationships"));
  try {
    const QString target = doc->PackageRelationships().TargetOfType(kRelOfficeDocument);
    if (target.isEmpty()) throw notWord(QStringLiteral("no main document part"));
    doc->mainPartName_ = ResolveTarget(QString(), target);
    XmlPart* main = doc->Part(doc->mainPartName_);
    if (!main || !Is(main->root(), "w:document") || !main->root().child("w:body"))
      throw notWord(QStringLiteral("no document body"));
    doc->main_ = std::make_unique<Story>(main, main->root().child("w:body"), &doc->revision_);
  } catch (const AutomationError& e) {
    if (e.message().contains(QStringLiteral("is not a Word document"))) throw;
    throw notWord(e.message());
  }
  doc->selection_ = {doc->main_.get(), 0, 0};
  doc->estimator_ = DefaultPageEstimator();
  return doc;
}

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
  package_.Put(name, bytes);
  partsAdded_ = true;
  XmlPart* part = Part(name);
  part->MarkDirty();
  AddContentTypeOverride(*Part(QStringLiteral("[Content_Types].xml")), name, contentType);
  return part;
}

Relationships DocxDocument::DocumentRelationships() {
  const QString rels = RelsOf(mainPartName_);
  if (!Part(rels)) {
    AddPart(rels,
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships "
            "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"/>",
            "application/vnd.openxmlformats-package.relationships+xml");
  }
  return Relationships(Part(rels));
}

QString DocxDocument::RelatedPart(const char* type) const {
  auto* self = const_cast<DocxDocument*>(this);
  const QString rels = RelsOf(mainPartName_);
  if (!self->Part(rels)) return QString();
  const QString target = Relationships(self->Part(rels)).TargetOfType(type);
  return target.isEmpty() ? QString() : ResolveTarget(FolderOf(mainPartName_), target);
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
  std::vector<std::pair<XmlPart*, QByteArray>> changed;
  for (const auto& [name, part] : parts_) {
    if (!part->dirty()) continue;
    QByteArray bytes = part->Bytes();
    if (part->ContentDiffers(bytes)) changed.emplace_back(part.get(), std::move(bytes));
  }
  if (changed.empty() && !partsAdded_) return;
  for (const auto& [part, bytes] : changed) package_.Put(part->name(), bytes);
  package_.WriteAtomically(path_);
  for (const auto& [part, bytes] : changed) part->MarkSaved(bytes);
  partsAdded_ = false;
}

void DocxDocument::Close() { DocxApplication::Instance().Forget(path_); }

RangePtr DocxDocument::Content() {
  return std::make_shared<DocxRange>(shared_from_this(), main_.get(), 0, main_->length());
}

RangePtr DocxDocument::Range(int start, int end) {
  const int length = main_->length();
  start = std::clamp(start, 0, length);
  end = std::clamp(end, start, length);
  return std::make_shared<DocxRange>(shared_from_this(), main_.get(), start, end);
}

void DocxDocument::Select(Story* story, int start, int end) {
  const int length = story->length();
  start = std::clamp(start, 0, length);
  selection_ = {story, start, std::clamp(end, start, length)};
  DocxApplication::Instance().Activate(shared_from_this());
}

const DocumentLayout& DocxDocument::Layout() {
  if (layoutRevision_ != revision_) {
    XmlPart* styles = nullptr;
    const QString stylesName = RelatedPart(kRelStyles);
    if (!stylesName.isEmpty()) styles = Part(stylesName);
    layout_ = BuildLayout(*main_, styles ? styles->root() : pugi::xml_node());
    layout_.revision = revision_;
    layoutRevision_ = revision_;
  }
  return layout_;
}

int DocxDocument::Information(const Story& story, int start, int end, int type) {
  if (type == wdNumberOfPagesInDocument) return estimator_->PageCount(Layout());
  if (type != wdActiveEndPageNumber)
    throw AutomationError(QStringLiteral("Information(%1) is not supported").arg(type));
  if (&story != main_.get()) return 1;
  const int position = end > start ? end - 1 : start;
  return estimator_->PageOf(Layout(), position);
}

void DocxDocument::RequireLive(const Story& story, pugi::xml_node node, const char* what) const {
  if (!story.part().IsLive(node))
    throw AutomationError(QStringLiteral("the %1 has been deleted").arg(QString::fromUtf8(what)));
}

}  // namespace qelm::word::docx
