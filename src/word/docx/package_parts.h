// The package's bookkeeping parts: relationships and content types.
#pragma once

#include "word/docx/xml_part.h"

#include <QString>
#include <QStringList>

namespace qelm::word::docx {

// A relationships part (_rels/.rels, word/_rels/document.xml.rels).
class Relationships {
 public:
  explicit Relationships(XmlPart* part) : part_(part) {}
  // Target of the first relationship of that type, or empty.
  QString TargetOfType(const char* type) const;
  QString TargetOfId(const QString& id) const;
  // Adds a relationship and returns its new id.
  QString Add(const char* type, const QString& target);
  // The ids of the relationships of that type to parts of the package (not external ones).
  QStringList IdsOfType(const char* type) const;
  // The package parts the relationships name, resolved from `sourceFolder`.
  QStringList InternalTargets(const QString& sourceFolder) const;
  void Remove(const QString& id);

 private:
  XmlPart* part_;
};

// The folder of a part ("word" for "word/document.xml"; empty at the root).
QString FolderOf(const QString& partName);
// The relationships part of a part ("word/_rels/document.xml.rels").
QString RelsOf(const QString& partName);

// The part a relationship target names: relative to the source part's folder
// ("word/"), or absolute from the package root when it starts with "/".
QString ResolveTarget(const QString& sourceFolder, const QString& target);

// Declares in [Content_Types].xml the content type of the parts whose names
// end with `.extension`.
void AddContentTypeDefault(XmlPart& contentTypes, const QString& extension,
                           const char* contentType);
// Declares the content type of a new part.
void AddContentTypeOverride(XmlPart& contentTypes, const QString& partName,
                            const char* contentType);
// Takes out the declarations of a part that left the package: its Override,
// and the Default of its extension when no part of `remaining` has that extension.
void RemoveContentTypesOf(XmlPart& contentTypes, const QString& partName,
                          const QStringList& remaining);

}  // namespace qelm::word::docx
