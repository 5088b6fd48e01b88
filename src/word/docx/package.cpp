/*
 * Reads a Word package from a zip file into memory, keeps its parts packed until asked for, and
 * writes it back. FromBytes refuses a package before unpacking anything when its entry count,
 * names or unpacked sizes go beyond the limits, then checks each entry whole. Parts live in
 * entries_ keyed by name, while order_ keeps the order in which they were first added. Put and
 * Remove change both, and Zip writes the parts in that order. It applies the same size limits as
 * reading, so a saved document can be opened again.
 */
#include "word/docx/package.h"

#include "word/automation_error.h"
#include "zip/zip_archive.h"

#include <QFile>

#include <algorithm>
#include <set>
#include <vector>

namespace qelm::word::docx {

namespace {

// Rounds up to whole MiB: one byte gives "1", and one byte more than a MiB gives "2".
QString MiB(qint64 bytes) {
  return QString::number((bytes + PackageLimits::kMiB - 1) / PackageLimits::kMiB);
}

// A limit a package passes: why, and the limit.
struct Excess {
  QString why;
  qint64 limit = 0;
};

// Why a part of `size` bytes (unpacked) makes a package larger than a
// document may be, or an empty why; `total` adds up the parts so far. Read
// and written alike: what is saved can be opened again.
Excess BeyondLimits(const QString& name, qint64 size, qint64& total) {
  if (size > PackageLimits::kEntryBytes)
    return {QStringLiteral("its part %1 unpacks to more than the %2 MB a part may have")
                .arg(name, MiB(PackageLimits::kEntryBytes)),
            PackageLimits::kEntryBytes};
  // `total` grows only after the part passes its own limit, so the caller's running sum stays in
  // step across calls.
  total += size;
  if (total > PackageLimits::kTotalBytes)
    return {QStringLiteral("its parts unpack to more than the %1 MB a document may have")
                .arg(MiB(PackageLimits::kTotalBytes)),
            PackageLimits::kTotalBytes};
  return {};
}

// Why an entry name cannot be in a document, or the empty text: every entry
// is a part under the package's root, named once (part names ignore case),
// and no part stands where another's folder is.
QString RefusedName(const std::vector<zip::Entry>& entries) {
  std::set<QString> files, folders;
  for (const zip::Entry& e : entries) {
    const QString& name = e.name;
    if (name.isEmpty()) return QStringLiteral("an entry without a name");
    // A second character ':' catches drive-letter names such as "C:/x".
    if (name.startsWith(u'/') || (name.size() > 1 && name[1] == u':'))
      return QStringLiteral("the entry %1 has an absolute name").arg(name);
    if (name.contains(u'\\'))
      return QStringLiteral("the entry name %1 holds a backslash").arg(name);
    const QStringList segments = name.split(u'/');
    if (segments.contains(QStringLiteral("..")))
      return QStringLiteral("the entry %1 names a place outside the package").arg(name);
    if (e.isUnixLink()) return QStringLiteral("the entry %1 is a symbolic link").arg(name);
    const bool folder = name.endsWith(u'/');
    // Keys are lowercased and lose a folder's trailing slash, so "Word/" and "word" collide as the
    // same name.
    const QString key = (folder ? name.chopped(1) : name).toLower();
    if (files.count(key) || folders.count(key))
      return QStringLiteral("the entry %1 is there twice").arg(name);
    (folder ? folders : files).insert(key);
  }
  // For each part, every prefix that ends before a slash is checked against the parts: a part
  // "word" with "word/document.xml" is refused.
  for (const QString& file : files)
    for (qsizetype slash = file.indexOf(u'/'); slash > 0; slash = file.indexOf(u'/', slash + 1))
      if (files.count(file.left(slash)))
        return QStringLiteral("the part %1 stands where a folder of parts is")
            .arg(file.left(slash));
  return {};
}

}  // namespace

Package Package::Read(const QString& path, FileIdentity* identity) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw DocumentUnreadable(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
  // The size is checked before anything is read into memory.
  if (file.size() > PackageLimits::kFileBytes)
    throw NotAWordDocument(path, NotAWordDocument::Reason::BeyondLimit,
                           QStringLiteral("%1 MB, more than the %2 MB a document may have")
                               .arg(MiB(file.size()), MiB(PackageLimits::kFileBytes)),
                           PackageLimits::kFileBytes);
  // The identity is taken from the open descriptor, so it belongs to the file that is read next.
  if (identity) *identity = FileIdentity::OfDescriptor(file.handle());
  return FromBytes(file.readAll(), path);
}

Package Package::FromBytes(const QByteArray& bytes, const QString& path) {
  using Reason = NotAWordDocument::Reason;
  auto refuse = [&](Reason reason, const QString& why, qint64 limit = 0) {
    return NotAWordDocument(path, reason, why, limit);
  };
  // Every count and size is checked before anything is unpacked.
  std::vector<zip::Entry> entries;
  try {
    // ReadDirectory is given the entry limit and throws TooManyEntries when the directory holds
    // more.
    entries = zip::ReadDirectory(bytes, PackageLimits::kEntries);
  } catch (const zip::TooManyEntries& e) {
    throw refuse(Reason::BeyondLimit,
                 QStringLiteral("%1 entries, more than the %2 a document may have")
                     .arg(e.count())
                     .arg(PackageLimits::kEntries),
                 PackageLimits::kEntries);
  } catch (const zip::ZipError& e) {
    throw refuse(Reason::NotAPackage,
                 QStringLiteral("not a zip package: %1").arg(QString::fromStdString(e.what())));
  }
  if (const QString why = RefusedName(entries); !why.isEmpty())
    throw refuse(Reason::EntryName, why);
  qint64 total = 0;
  for (const zip::Entry& e : entries) {
    // Folder entries are skipped both for the size sum and for storage, so they are not written
    // back.
    if (e.name.endsWith(u'/')) continue;  // folder entries carry nothing
    if (const Excess excess = BeyondLimits(e.name, e.size, total); !excess.why.isEmpty())
      throw refuse(Reason::BeyondLimit, excess.why, excess.limit);
  }
  // Each entry is unpacked once to see that it is whole, and kept packed: it
  // is unpacked again when read, and written back as it is while unchanged.
  Package package;
  for (const zip::Entry& e : entries) {
    if (e.name.endsWith(u'/')) continue;
    const QByteArrayView packed = zip::PackedBytes(bytes, e);
    try {
      zip::Verify(e, packed);
    } catch (const zip::ZipError& error) {
      throw refuse(
          Reason::DamagedPart,
          QStringLiteral("damaged entry %1: %2").arg(e.name, QString::fromStdString(error.what())));
    }
    if (!package.entries_.count(e.name)) package.order_.append(e.name);
    package.entries_[e.name] = Stored{packed.toByteArray(), true, e.method, e.crc32, e.size};
  }
  return package;
}

bool Package::Has(const QString& name) const { return entries_.count(name) != 0; }

QByteArray Package::Entry(const QString& name) const {
  auto it = entries_.find(name);
  if (it == entries_.end())
    throw MissingItem(QStringLiteral("the package has no part %1").arg(name));
  const Stored& s = it->second;
  // A part set by Put is held unpacked and returned as it is; a read part is unpacked on every
  // call.
  if (!s.packed) return s.bytes;
  zip::Entry entry;
  entry.name = name;
  entry.method = s.method;
  entry.crc32 = s.crc32;
  entry.size = s.size;
  entry.packedSize = s.bytes.size();
  try {
    return zip::Unpack(entry, s.bytes);
  } catch (const zip::ZipError& e) {  // verified when read: only memory going bad gets here
    throw DamagedPart(QStringLiteral("the part %1 cannot be unpacked: %2")
                          .arg(name, QString::fromStdString(e.what())));
  }
}

void Package::Put(const QString& name, const QByteArray& bytes) {
  if (!entries_.count(name)) order_.append(name);
  // A replaced part keeps its place in order_; the CRC of 0 is not used, because Zip deflates
  // unpacked parts afresh.
  entries_[name] = Stored{bytes, false, zip::kDeflate, 0, bytes.size()};
}

void Package::Remove(const QString& name) {
  // order_ changes only when a part was actually there.
  if (entries_.erase(name)) order_.removeOne(name);
}

QByteArray Package::Zip() const {
  // The same entry and size limits as FromBytes are checked before any bytes are packed.
  if (order_.size() > PackageLimits::kEntries)
    throw TooLargeToSave(
        QStringLiteral("the document would have more than the %1 parts a document may have; "
                       "nothing is saved")
            .arg(PackageLimits::kEntries),
        PackageLimits::kEntries);
  qint64 total = 0;
  for (const QString& name : order_)
    if (const Excess excess = BeyondLimits(name, entries_.at(name).size, total);
        !excess.why.isEmpty())
      throw TooLargeToSave(
          QStringLiteral("the document would be too large to open again: %1; nothing is saved")
              .arg(excess.why),
          excess.limit);
  try {
    zip::Writer writer;
    for (const QString& name : order_) {
      const Stored& s = entries_.at(name);
      if (s.packed)
        writer.AddPacked(name, s.method, s.crc32, s.size, s.bytes);
      else
        writer.AddDeflated(name, s.bytes, 6);
    }
    return writer.Finish();
  } catch (const zip::ZipError& e) {
    throw SaveFailed(
        QStringLiteral("cannot build the package: %1").arg(QString::fromStdString(e.what())));
  }
}

// Turns a file-writing error into SaveFailed with the same message.
FileIdentity WriteFileAtomically(const QString& path, QByteArrayView bytes) {
  try {
    return files::WriteFileAtomically(path, bytes);
  } catch (const files::FileWriteError& e) {
    throw SaveFailed(e.message());
  }
}

FileIdentity Package::WriteAtomically(const QString& path) const {
  return WriteFileAtomically(path, Zip());
}

}  // namespace qelm::word::docx
