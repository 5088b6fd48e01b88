// The zip container of a document: every entry's bytes in their original
// order, and the atomic write of the whole package.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

namespace qelm::word::docx {

class Package {
 public:
  // Raises AutomationError when the file cannot be read or is not a zip.
  static Package Read(const QString& path);

  bool Has(const QString& name) const { return entries_.count(name) != 0; }
  // Raises when missing.
  const QByteArray& Entry(const QString& name) const;
  // Replaces or adds (at the end) an entry.
  void Put(const QString& name, const QByteArray& bytes);
  const QStringList& Names() const { return order_; }

  // The zip bytes of all entries, Deflate-compressed, in order.
  QByteArray Zip() const;
  // Writes the package to a temporary file in the folder of `path`, flushes it
  // to disk and renames it over `path`. Raises AutomationError (leaving `path`
  // as it was) when anything fails before the rename.
  void WriteAtomically(const QString& path) const;

 private:
  std::map<QString, QByteArray> entries_;
  QStringList order_;
};

// A seam for tests: called after the temporary file is written and flushed,
// just before it is renamed over the original. Throwing from it interrupts
// the save. Returns the hook it replaces.
using BeforeRenameHook = std::function<void(const QString& path)>;
BeforeRenameHook SetBeforeRenameHook(BeforeRenameHook hook);

}  // namespace qelm::word::docx
