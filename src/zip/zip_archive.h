// The zip container, the part of it that documents and submission zips use:
// reading an archive's directory and unpacking its entries (Store and
// Deflate, with Zip64 sizes), and writing an archive entry by entry. Nothing
// is unpacked without the caller bounding its declared size first, and no
// entry ever unpacks to more than it declares.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <stdexcept>
#include <vector>

namespace qelm::zip {

// An archive that cannot be read or written; the message says why, in one line.
class ZipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An archive whose end record declares more entries than the reader takes:
// refused before any entry is read.
class TooManyEntries : public ZipError {
 public:
  TooManyEntries(qint64 count, qint64 most);
  qint64 count() const { return count_; }

 private:
  qint64 count_;
};

enum Method : quint16 { kStore = 0, kDeflate = 8 };

struct Entry {
  QString name;             // as stored (UTF-8, or CP437 read as Latin-1)
  quint16 method = kStore;  // any number the archive gives; Unpack knows Store and Deflate
  quint16 flags = 0;        // the general purpose bits
  quint8 madeBySystem = 0;  // 3 is Unix: externalAttributes then hold the mode in the high half
  quint32 externalAttributes = 0;
  quint32 crc32 = 0;
  qint64 packedSize = 0;
  qint64 size = 0;        // unpacked, as declared
  qint64 dataOffset = 0;  // where the packed bytes start in the archive

  bool encrypted() const { return flags & 1; }
  bool isUnixLink() const;
};

// The entries of `archive` in the order of its directory. Every local header
// is checked against the directory and every entry's bytes must lie inside the
// archive, without overlapping another's. Raises TooManyEntries when the
// archive declares more than `most` entries, ZipError for anything else.
std::vector<Entry> ReadDirectory(QByteArrayView archive, qint64 most);

// The entry's bytes as packed in `archive` (which ReadDirectory has read).
QByteArrayView PackedBytes(QByteArrayView archive, const Entry& entry);

// The entry unpacked from its packed bytes: exactly entry.size bytes whose
// checksum holds, or ZipError (damaged, encrypted, or another method). The
// caller has bounded entry.size: that much is allocated.
QByteArray Unpack(const Entry& entry, QByteArrayView packed);
// The same checks as Unpack without keeping the bytes (a small buffer at a time).
void Verify(const Entry& entry, QByteArrayView packed);

// Deflate-packs `data` at `level` (0-9).
QByteArray Deflate(QByteArrayView data, int level);
quint32 Crc32(QByteArrayView data);

// An archive written entry by entry into memory. Entries carry a fixed time
// (1980-01-02 00:00) unless given one, so the same entries give the same bytes.
class Writer {
 public:
  struct Options {
    quint32 unixMode = 0100644;  // a regular file readable by all
    quint16 dosDate = (0 << 9) | (1 << 5) | 2;
    quint16 dosTime = 0;
  };
  static void SetDosTime(Options& options, int year, int month, int day, int hour, int minute,
                         int second);

  // Packs `data` with Deflate at `level`.
  void AddDeflated(const QString& name, QByteArrayView data, int level, const Options& options);
  void AddDeflated(const QString& name, QByteArrayView data, int level = 6) {
    AddDeflated(name, data, level, Options());
  }
  // An entry packed already (copied unchanged from another archive).
  void AddPacked(const QString& name, quint16 method, quint32 crc32, qint64 size,
                 QByteArrayView packed, const Options& options);
  void AddPacked(const QString& name, quint16 method, quint32 crc32, qint64 size,
                 QByteArrayView packed) {
    AddPacked(name, method, crc32, size, packed, Options());
  }
  // The archive: the entries, their directory and its end record.
  QByteArray Finish();

 private:
  QByteArray out_;
  QByteArray directory_;
  quint16 count_ = 0;
};

}  // namespace qelm::zip
