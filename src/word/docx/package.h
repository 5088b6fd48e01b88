// The zip container of a document: every entry in its original order, kept
// packed until it is read or replaced, and the atomic write of the whole
// package (an entry never replaced is written back as it was packed).
#pragma once

#include "word/docx/atomic_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

namespace qelm::word::docx {

// What a package may hold before it is refused unread: no nomination comes
// near these, and a hostile file (a zip bomb) is stopped before it takes the
// memory it asks for. The writer keeps to the same limits, so that what is
// saved opens again. There is no rule on how far a part may expand: a part is
// unpacked a small buffer at a time and never beyond its declared size, which
// these limits bound, and a real document may pack several hundred times (a
// million empty paragraphs pack 400-fold).
struct PackageLimits {
  static constexpr qint64 kMiB = qint64{1024} * 1024;
  static constexpr qint64 kFileBytes = 256 * kMiB;   // the .docx file itself
  static constexpr qint64 kEntryBytes = 64 * kMiB;   // one entry, unpacked
  static constexpr qint64 kTotalBytes = 256 * kMiB;  // every entry, unpacked
  static constexpr qint64 kEntries = 10000;
};

class Package {
 public:
  // Raises AutomationError when the file cannot be read, is not a zip, or
  // goes beyond the PackageLimits (checked before and while unpacking).
  // `identity`, when given, receives the identity of the file read.
  static Package Read(const QString& path, FileIdentity* identity = nullptr);
  // The package of a .docx file's bytes; `what` names it in errors.
  static Package FromBytes(const QByteArray& bytes,
                           const QString& what = QStringLiteral("the document"));

  bool Has(const QString& name) const;
  // The entry's bytes, unpacked anew at each call. Raises when missing.
  QByteArray Entry(const QString& name) const;
  // Replaces or adds (at the end) an entry.
  void Put(const QString& name, const QByteArray& bytes);
  void Remove(const QString& name);
  const QStringList& Names() const { return order_; }

  // The zip bytes of all entries, Deflate-compressed, in order. Raises
  // AutomationError when they go beyond the PackageLimits.
  QByteArray Zip() const;
  // Writes the package over `path` atomically (files/atomic_file.h); the new file's identity.
  // Raises AutomationError with the writer's one-line reason.
  FileIdentity WriteAtomically(const QString& path) const;

 private:
  struct Stored {
    QByteArray bytes;  // packed as in the file read, or as Put gave them
    bool packed = false;
    quint16 method = 0;
    quint32 crc32 = 0;
    qint64 size = 0;  // unpacked
  };
  std::map<QString, Stored> entries_;
  QStringList order_;
};

}  // namespace qelm::word::docx
