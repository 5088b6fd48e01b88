/*
 * Reads and edits the package's relationship and content-type parts through the pugixml tree an
 * XmlPart holds, and calls MarkDirty on that part after each change it makes. Lookups scan the
 * Relationship, Default or Override children in document order and take the first match. The free
 * functions map part names to folders, to their relationships parts, and from relationship targets
 * back to part names, which InternalTargets uses. Adding a content type leaves an existing
 * declaration for the same extension or part as it is.
 */
#include "word/docx/package_parts.h"

#include "word/docx/ooxml.h"

#include <QDir>

namespace qelm::word::docx {

// Type is compared byte for byte, so the caller must pass the exact relationship type URI; a
// relationship without a Target attribute yields an empty string, the same as no match.
QString Relationships::TargetOfType(const char* type) const {
  for (pugi::xml_node r : part_->root().children("Relationship"))
    if (std::strcmp(r.attribute("Type").value(), type) == 0)
      return ToQ(r.attribute("Target").value());
  return QString();
}

QString Relationships::TargetOfId(const QString& id) const {
  const std::string wanted = ToUtf8(id);
  for (pugi::xml_node r : part_->root().children("Relationship"))
    if (wanted == r.attribute("Id").value()) return ToQ(r.attribute("Target").value());
  return QString();
}

// Probes rId1, rId2 and so on, and takes the first id whose lookup yields no target, so an id
// freed by Remove is reused: with rId1 and rId3 present, the new relationship is rId2. The new
// Relationship is appended after the existing ones.
QString Relationships::Add(const char* type, const QString& target) {
  int n = 1;
  for (;;) {
    const QString id = QStringLiteral("rId%1").arg(n);
    if (TargetOfId(id).isEmpty()) {
      pugi::xml_node r = part_->root().append_child("Relationship");
      r.append_attribute("Id") = ToUtf8(id).c_str();
      r.append_attribute("Type") = type;
      r.append_attribute("Target") = ToUtf8(target).c_str();
      part_->MarkDirty();
      return id;
    }
    ++n;
  }
}

// A relationship without a TargetMode attribute counts as internal, since its empty value differs
// from "External".
QStringList Relationships::IdsOfType(const char* type) const {
  QStringList ids;
  for (pugi::xml_node r : part_->root().children("Relationship"))
    if (std::strcmp(r.attribute("Type").value(), type) == 0 &&
        std::strcmp(r.attribute("TargetMode").value(), "External") != 0)
      ids << ToQ(r.attribute("Id").value());
  return ids;
}

// External targets are left out; a part named by two relationships appears twice.
QStringList Relationships::InternalTargets(const QString& sourceFolder) const {
  QStringList parts;
  for (pugi::xml_node r : part_->root().children("Relationship"))
    if (std::strcmp(r.attribute("TargetMode").value(), "External") != 0)
      parts << ResolveTarget(sourceFolder, ToQ(r.attribute("Target").value()));
  return parts;
}

// Only the first relationship with the id is removed; an unknown id changes nothing and does not
// mark the part.
void Relationships::Remove(const QString& id) {
  const std::string wanted = ToUtf8(id);
  for (pugi::xml_node r : part_->root().children("Relationship"))
    if (wanted == r.attribute("Id").value()) {
      part_->root().remove_child(r);
      part_->MarkDirty();
      return;
    }
}

// "word/media/a.png" gives "word/media"; a name with no slash gives an empty folder.
QString FolderOf(const QString& partName) {
  const qsizetype slash = partName.lastIndexOf(u'/');
  return slash < 0 ? QString() : partName.left(slash);
}

// Puts _rels between folder and file name: "word/document.xml" gives
// "word/_rels/document.xml.rels", and an empty name gives "_rels/.rels", the package's own
// relationships.
QString RelsOf(const QString& partName) {
  const QString folder = FolderOf(partName);
  const QString file = partName.mid(folder.isEmpty() ? 0 : folder.size() + 1);
  return (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") + file +
         QStringLiteral(".rels");
}

// From the folder "word", "media/a.png" gives "word/media/a.png" and "../customXml/item1.xml"
// gives "customXml/item1.xml" through cleanPath; an absolute target only loses its leading slash
// and is not cleaned.
QString ResolveTarget(const QString& sourceFolder, const QString& target) {
  if (target.startsWith(u'/')) return target.mid(1);
  return QDir::cleanPath(sourceFolder.isEmpty() ? target : sourceFolder + u'/' + target);
}

void AddContentTypeDefault(XmlPart& contentTypes, const QString& extension,
                           const char* contentType) {
  const std::string ext = ToUtf8(extension);
  // Extensions match case-insensitively, so PNG and png share one Default; a matching Default
  // keeps its own content type even when contentType differs.
  for (pugi::xml_node d : contentTypes.root().children("Default"))
    if (QString::fromUtf8(d.attribute("Extension").value())
            .compare(extension, Qt::CaseInsensitive) == 0)
      return;
  // The Defaults lead the list, as every writer puts them.
  pugi::xml_node firstOverride = contentTypes.root().child("Override");
  pugi::xml_node d = firstOverride
                         ? contentTypes.root().insert_child_before("Default", firstOverride)
                         : contentTypes.root().append_child("Default");
  d.append_attribute("Extension") = ext.c_str();
  d.append_attribute("ContentType") = contentType;
  contentTypes.MarkDirty();
}

void AddContentTypeOverride(XmlPart& contentTypes, const QString& partName,
                            const char* contentType) {
  // Override part names carry a leading slash and are matched exactly, case included; an existing
  // Override is left unchanged.
  const std::string name = "/" + ToUtf8(partName);
  for (pugi::xml_node o : contentTypes.root().children("Override"))
    if (name == o.attribute("PartName").value()) return;
  pugi::xml_node o = contentTypes.root().append_child("Override");
  o.append_attribute("PartName") = name.c_str();
  o.append_attribute("ContentType") = contentType;
  contentTypes.MarkDirty();
}

void RemoveContentTypesOf(XmlPart& contentTypes, const QString& partName,
                          const QStringList& remaining) {
  const std::string name = "/" + ToUtf8(partName);
  for (pugi::xml_node o : contentTypes.root().children("Override"))
    if (name == o.attribute("PartName").value()) {
      contentTypes.root().remove_child(o);
      contentTypes.MarkDirty();
      break;
    }
  // The extension is what follows the last dot only when that dot comes after the last slash:
  // "word/media/image1.png" gives png, while "a.b/file" gives none and only the Override is
  // removed.
  const qsizetype dot = partName.lastIndexOf(u'.');
  if (dot < 0 || dot < partName.lastIndexOf(u'/')) return;
  const QString extension = partName.mid(dot + 1);
  // The Default stays while any remaining part ends with that extension in any case, so
  // `remaining` must not list the removed part itself.
  for (const QString& other : remaining)
    if (other.endsWith(u'.' + extension, Qt::CaseInsensitive)) return;
  for (pugi::xml_node d : contentTypes.root().children("Default"))
    if (ToQ(d.attribute("Extension").value()).compare(extension, Qt::CaseInsensitive) == 0) {
      contentTypes.root().remove_child(d);
      contentTypes.MarkDirty();
      return;
    }
}

}  // namespace qelm::word::docx
