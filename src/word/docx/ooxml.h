// Names and small helpers of the WordprocessingML vocabulary, shared by the
// back end's files. Elements are matched by their conventional prefixes
// ("w:", "r:"), the ones Word and LibreOffice write.
#pragma once

#include <QString>

#include <pugixml.hpp>

#include <cstring>
#include <string>

namespace qelm::word::docx {

inline constexpr const char* kRelOfficeDocument =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr const char* kRelSettings =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings";
inline constexpr const char* kRelStyles =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
inline constexpr const char* kRelFooter =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer";
inline constexpr const char* kRelCustomProperties =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/custom-properties";
inline constexpr const char* kRelImage =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
inline constexpr const char* kNsWordMain =
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr const char* kNsRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr const char* kNsCustomProperties =
    "http://schemas.openxmlformats.org/officeDocument/2006/custom-properties";
inline constexpr const char* kNsDocPropsVTypes =
    "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes";
inline constexpr const char* kCtFooter =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml";
inline constexpr const char* kCtSettings =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml";
inline constexpr const char* kCtCustomProperties =
    "application/vnd.openxmlformats-officedocument.custom-properties+xml";

inline QString ToQ(const char* utf8) { return QString::fromUtf8(utf8); }
inline std::string ToUtf8(const QString& s) { return s.toStdString(); }

// The w:val of a child element, or `fallback` when the child or attribute is missing.
inline const char* ChildVal(pugi::xml_node node, const char* child, const char* fallback = "") {
  pugi::xml_node c = node.child(child);
  if (!c) return fallback;
  pugi::xml_attribute a = c.attribute("w:val");
  return a ? a.value() : fallback;
}

// An on/off property (w:b, w:pageBreakBefore, ...): present and not "0"/"false"/"off".
inline bool OnOff(pugi::xml_node node, const char* child) {
  pugi::xml_node c = node.child(child);
  if (!c) return false;
  pugi::xml_attribute a = c.attribute("w:val");
  if (!a) return true;
  std::string v = a.value();
  return !(v == "0" || v == "false" || v == "off");
}

// Child `name`, created (appended) when missing.
inline pugi::xml_node ChildOrAppend(pugi::xml_node node, const char* name) {
  pugi::xml_node c = node.child(name);
  return c ? c : node.append_child(name);
}

// Child `name`, created as the first child when missing (for w:pPr, w:rPr,
// w:tcPr, w:trPr, which lead their parents).
inline pugi::xml_node ChildOrPrepend(pugi::xml_node node, const char* name) {
  pugi::xml_node c = node.child(name);
  return c ? c : node.prepend_child(name);
}

inline bool Is(pugi::xml_node node, const char* name) {
  return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}

// Word's paragraph identities (w14:paraId, w14:textId) must stay unique: copies drop them.
inline bool IsParagraphIdentity(pugi::xml_attribute a) {
  return std::strcmp(a.name(), "w14:paraId") == 0 || std::strcmp(a.name(), "w14:textId") == 0;
}

}  // namespace qelm::word::docx
