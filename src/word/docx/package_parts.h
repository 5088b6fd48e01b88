// The package's bookkeeping parts: relationships and content types.
#pragma once

#include "word/docx/xml_part.h"

#include <QString>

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

 private:
  XmlPart* part_;
};

// The part a relationship target names: relative to the source part's folder
// ("word/"), or absolute from the package root when it starts with "/".
QString ResolveTarget(const QString& sourceFolder, const QString& target);

// Declares the content type of a new part in [Content_Types].xml.
// Declares the content type of the parts whose names end with `.extension`.
void AddContentTypeDefault(XmlPart& contentTypes, const QString& extension,
                           const char* contentType);

void AddContentTypeOverride(XmlPart& contentTypes, const QString& partName, const char* contentType);

}  // namespace qelm::word::docx
