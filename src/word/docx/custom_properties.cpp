// Document variables, kept as custom document properties (docProps/custom.xml):
// LibreOffice keeps those when it saves a .docx.
#include "profile/text_rules.h"
#include "word/automation_error.h"
#include "word/docx/docx_document.h"
#include "word/docx/ooxml.h"

namespace qelm::word::docx {

namespace {

using DocPtr = std::shared_ptr<DocxDocument>;
// Written as the fmtid of each property that Add creates.
constexpr const char* kPropertyFormat = "{D5CDD505-2E9C-101B-9397-08002B2CF9AE}";

// The custom properties part, created (with its relationship and content type) when asked to.
XmlPart* PropertiesPart(DocxDocument& doc, bool create) {
  // The part is found through the package relationship on every call, so a part created by an
  // earlier call is found by the next one.
  const QString target = doc.PackageRelationships().TargetOfType(kRelCustomProperties);
  if (!target.isEmpty()) return doc.Part(ResolveTarget(QString(), target));
  // Readers pass false, so reading variables never adds a part to the package.
  if (!create) return nullptr;
  const QString name = QStringLiteral("docProps/custom.xml");
  // AddPart registers the content type and marks the new part dirty; the relationship added next
  // is what lets later lookups find it.
  XmlPart* part = doc.AddPart(
      name,
      QByteArray(
          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Properties xmlns=\"") +
          kNsCustomProperties + "\" xmlns:vt=\"" + kNsDocPropsVTypes + "\"/>",
      kCtCustomProperties);
  doc.PackageRelationships().Add(kRelCustomProperties, name);
  return part;
}

// The property elements in document order, or none when the package has no custom properties part;
// Item(int) indexes this list from 1.
QVector<pugi::xml_node> Properties(DocxDocument& doc) {
  QVector<pugi::xml_node> out;
  if (XmlPart* part = PropertiesPart(doc, false))
    for (pugi::xml_node p : part->root().children("property")) out.append(p);
  return out;
}

// Names compare without regard to case and the first match wins, so of "Foo" and "FOO" only the
// earlier is ever found; a null node means no match.
pugi::xml_node FindProperty(DocxDocument& doc, const QString& name) {
  for (pugi::xml_node p : Properties(doc))
    if (ToQ(p.attribute("name").value()).compare(name, Qt::CaseInsensitive) == 0) return p;
  return {};
}

// Every child is replaced by a single vt:lpwstr, so a value stored under another type becomes a
// string, and characters DropUnstorableChars removes are lost.
void SetPropertyValue(pugi::xml_node property, const QString& value) {
  while (property.first_child()) property.remove_child(property.first_child());
  property.append_child("vt:lpwstr").text().set(ToUtf8(DropUnstorableChars(value)).c_str());
}

// Keeps only the name and finds its property again on each call, so it follows additions and
// removals and raises MissingVariable once the property is gone.
class DocxVariable : public Variable {
 public:
  DocxVariable(DocPtr doc, QString name) : doc_(std::move(doc)), name_(std::move(name)) {}
  QString Name() const override { return name_; }
  // The text of the first child, whatever its type; empty for a property with no child.
  QString Value() const override { return ToQ(property().first_child().text().get()); }
  void SetValue(const QString& value) override {
    SetPropertyValue(property(), value);
    // property() has just found the element, so the part exists and the pointer is not null.
    PropertiesPart(*doc_, false)->MarkDirty();
  }
  void Delete() override {
    pugi::xml_node p = property();
    // Later calls on this object raise MissingVariable.
    p.parent().remove_child(p);
    PropertiesPart(*doc_, false)->MarkDirty();
  }

 private:
  pugi::xml_node property() const {
    pugi::xml_node p = FindProperty(*doc_, name_);
    if (!p) throw MissingVariable(QStringLiteral("no variable named %1").arg(name_));
    return p;
  }
  DocPtr doc_;
  QString name_;
};

class DocxVariables : public VariableCollection {
 public:
  explicit DocxVariables(DocPtr doc) : doc_(std::move(doc)) {}
  // The property list is rebuilt on every call, so the count reflects every change made so far.
  int Count() const override { return int(Properties(*doc_).size()); }
  std::shared_ptr<Variable> Item(int index) override {
    const QVector<pugi::xml_node> all = Properties(*doc_);
    if (index < 1 || index > all.size())
      throw OutOfRange(QStringLiteral("there is no variable %1").arg(index));
    // 1-based: index 1 is all[0], and 0 or Count()+1 raises OutOfRange.
    return std::make_shared<DocxVariable>(doc_, ToQ(all[index - 1].attribute("name").value()));
  }
  std::shared_ptr<Variable> Item(const QString& name) override {
    pugi::xml_node p = FindProperty(*doc_, name);
    if (!p) throw MissingVariable(QStringLiteral("no variable named %1").arg(name));
    // The stored name is used rather than the one asked for, so Item("foo") on a property named
    // "Foo" gives a variable whose Name is "Foo".
    return std::make_shared<DocxVariable>(doc_, ToQ(p.attribute("name").value()));
  }
  std::shared_ptr<Variable> Add(const QString& name, const QString& value) override {
    if (name.isEmpty()) throw AutomationError(QStringLiteral("a variable needs a name"));
    // Case-only differences count as the same name, since FindProperty ignores case.
    if (FindProperty(*doc_, name))
      throw WrongState(QStringLiteral("a variable named %1 exists already").arg(name));
    XmlPart* part = PropertiesPart(*doc_, true);
    // The new pid is one above the highest present and never below 2. With no properties it is 2;
    // with pids 2 and 5 it is 6. A pid that does not parse reads as 0 and is ignored.
    int pid = 1;
    for (pugi::xml_node p : part->root().children("property"))
      pid = std::max(pid, p.attribute("pid").as_int());
    pugi::xml_node p = part->root().append_child("property");
    p.append_attribute("fmtid") = kPropertyFormat;
    p.append_attribute("pid") = pid + 1;
    p.append_attribute("name") = ToUtf8(name).c_str();
    SetPropertyValue(p, value);
    part->MarkDirty();
    return std::make_shared<DocxVariable>(doc_, name);
  }

 private:
  DocPtr doc_;
};

}  // namespace

// A new collection on every call; shared_from_this requires the document to be owned by a
// shared_ptr.
std::shared_ptr<VariableCollection> DocxDocument::Variables() {
  return std::make_shared<DocxVariables>(shared_from_this());
}

}  // namespace qelm::word::docx
