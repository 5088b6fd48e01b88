// One XML part of the package, parsed for editing. A part that was never
// changed is written back as the bytes it was read from (the package keeps them).
//
// Tables and rows removed from a story are not freed but moved aside into a
// hidden holder of the same XML document, so that objects still holding them
// can tell they are gone (IsLive) instead of touching freed memory.
#pragma once

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

namespace qelm::word::docx {

class XmlPart {
 public:
  // No document nests its elements this deep (nested tables take a few
  // levels each); the back end's walks over a part are bounded by it.
  static constexpr int kMaxDepth = 256;
  // Raises AutomationError when the bytes are not well-formed XML or nest
  // deeper than kMaxDepth.
  XmlPart(QString name, QByteArray bytes);
  XmlPart(const XmlPart&) = delete;
  XmlPart& operator=(const XmlPart&) = delete;

  const QString& name() const { return name_; }
  pugi::xml_node root() const { return doc_.document_element(); }
  bool dirty() const { return dirty_; }
  void MarkDirty() { dirty_ = true; }
  // The part's bytes as this back end writes its tree.
  QByteArray Bytes() const;
  // True when `bytes` (what Bytes() gives now) hold other content than
  // `saved`, the bytes the part had when it was read or last saved: edits that
  // were undone, such as a protection lifted and restored, leave the part
  // unchanged.
  bool ContentDiffers(const QByteArray& bytes, const QByteArray& saved);
  // The part's bytes have been written: they are its saved state from now on
  // (the part stays marked as edited, so later edits are always looked at).
  void MarkSaved(const QByteArray& bytes);

  // Takes a node out of the tree, keeping it alive for IsLive checks.
  void Retire(pugi::xml_node node);
  // True while the node is inside the part's tree (not retired).
  bool IsLive(pugi::xml_node node) const;

 private:
  QString name_;
  QByteArray text_;  // the bytes parsed in place, which the tree points into
  // The saved bytes as this part writes them (the original bytes may come
  // from another program's writer); worked out on the first comparison.
  QByteArray savedCanonical_;
  bool savedCanonicalKnown_ = false;
  pugi::xml_document doc_;
  pugi::xml_node retired_;
  bool dirty_ = false;
};

}  // namespace qelm::word::docx
