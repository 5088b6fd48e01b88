// The pictures of the main text as image parts of the package: added with
// their relationship and content type when a picture is written, taken out
// again once no picture shows them.
#include "word/docx/docx_document.h"
#include "word/docx/ooxml.h"

#include <QHash>
#include <QSet>

#include <string>
#include <vector>

namespace qelm::word::docx {

namespace {

// The relationship ids of `ids` that an attribute of the part names: the
// pictures' r:embed, and whatever else an office program wrote (a value is
// taken for a name whatever its attribute, so that nothing named is lost).
QSet<QString> NamedIds(pugi::xml_node root, const QStringList& ids) {
  struct Walker : pugi::xml_tree_walker {
    std::vector<std::string> ids;
    QSet<QString> named;
    bool for_each(pugi::xml_node& node) override {
      for (pugi::xml_attribute a : node.attributes())
        for (const std::string& id : ids)
          if (id == a.value()) named.insert(ToQ(a.value()));
      return true;
    }
  } walker;
  for (const QString& id : ids) walker.ids.push_back(ToUtf8(id));
  root.traverse(walker);
  return walker.named;
}

}  // namespace

QString DocxDocument::AddImage(const QByteArray& bytes, const QString& extension) {
  // A new picture is written again with every edit of its text (a cell's
  // text is written whole): it keeps the part it was given the first time.
  const size_t key = qHash(bytes);
  if (const auto it = addedImages_.constFind(key); it != addedImages_.cend()) {
    const QString part = PartOfRelationship(*it);
    if (!part.isEmpty() && package_.Has(part) && package_.Entry(part) == bytes) return *it;
  }
  int n = 1;
  QString name;
  do name = QStringLiteral("word/media/image%1.%2").arg(n++).arg(extension);
  while (package_.Has(name));
  package_.Put(name, bytes);
  partsChanged_ = true;
  ++revision_;
  AddContentTypeDefault(*Part(QStringLiteral("[Content_Types].xml")), extension,
                        ToUtf8(QStringLiteral("image/") + extension).c_str());
  const QString folder = FolderOf(mainPartName_);
  const QString target = folder.isEmpty()                             ? name
                         : name.startsWith(folder + QLatin1Char('/')) ? name.mid(folder.size() + 1)
                                                                      : QLatin1Char('/') + name;
  const QString id = DocumentRelationships().Add(kRelImage, target);
  addedImages_.insert(key, id);
  return id;
}

void DocxDocument::DropUnusedImages() {
  const QString relsName = RelsOf(mainPartName_);
  XmlPart* rels = Part(relsName);
  if (!rels) return;
  Relationships relationships(rels);
  const QStringList images = relationships.IdsOfType(kRelImage);
  if (images.isEmpty()) return;
  const QSet<QString> named = NamedIds(Part(mainPartName_)->root(), images);
  QStringList unused;
  for (const QString& id : images)
    if (!named.contains(id)) unused << id;
  if (unused.isEmpty()) return;

  const QString folder = FolderOf(mainPartName_);
  QStringList parts;
  for (const QString& id : unused) {
    parts << ResolveTarget(folder, relationships.TargetOfId(id));
    relationships.Remove(id);
  }
  // A part that another relationship still names stays.
  QStringList stillNamed;
  for (const QString& name : package_.Names())
    if (name.endsWith(QStringLiteral(".rels"))) {
      // "word/_rels/document.xml.rels" speaks for "word/document.xml".
      const QString source = FolderOf(FolderOf(name));
      if (XmlPart* other = Part(name)) stillNamed << Relationships(other).InternalTargets(source);
    }
  XmlPart* contentTypes = Part(QStringLiteral("[Content_Types].xml"));
  for (const QString& part : parts) {
    if (stillNamed.contains(part) || !package_.Has(part)) continue;
    package_.Remove(part);
    RemoveContentTypesOf(*contentTypes, part, package_.Names());
  }
  partsChanged_ = true;
}

}  // namespace qelm::word::docx
