/*
 * Reads and writes zip archives held whole in memory. ReadDirectory finds the end record through
 * FindEnd, taking Zip64 values where the classic fields are saturated. It then walks the
 * directory, checking each local header against its record and requiring every entry's bytes to
 * lie before the directory without overlapping another's. PackedBytes slices an entry out of that
 * same archive, and Unpack or Verify inflate it through UnpackInto with size and checksum checks.
 * Writer appends local headers and data to out_ while building the matching records in directory_,
 * and Finish joins them with an end record and leaves the writer empty for reuse.
 */
#include "zip/zip_archive.h"

#include <zlib.h>

#include <sys/stat.h>

#include <algorithm>
#include <limits>

namespace qelm::zip {

namespace {

// Record signatures, compared with values read by U32, so each is the little-endian reading of the
// four bytes on disk.
constexpr quint32 kLocalHeader = 0x04034b50;
constexpr quint32 kDirectoryHeader = 0x02014b50;
constexpr quint32 kEndOfDirectory = 0x06054b50;
constexpr quint32 kZip64EndOfDirectory = 0x06064b50;
constexpr quint32 kZip64Locator = 0x07064b50;
// kZip64Extra is the id of the extra block that carries 64-bit sizes and offsets; kUtf8Flag is
// general-purpose bit 11, set when a name is stored as UTF-8.
constexpr quint16 kZip64Extra = 0x0001;
constexpr quint16 kUtf8Flag = 1 << 11;
// Fixed sizes of each record up to its variable name, extra and comment fields.
constexpr qint64 kLocalHeaderSize = 30;
constexpr qint64 kDirectoryHeaderSize = 46;
constexpr qint64 kEndSize = 22;
constexpr qint64 kZip64EndSize = 56;
constexpr qint64 kZip64LocatorSize = 20;
// A 32-bit field holding kMax32 means the real value is in a Zip64 record; the writer refuses any
// value that would reach it.
constexpr quint32 kMax32 = 0xFFFFFFFF;

[[noreturn]] void Fail(const QString& why) { throw ZipError(why.toStdString()); }

// Little-endian fields at a position checked by the caller.
quint16 U16(const uchar* p) { return quint16(p[0] | p[1] << 8); }
// Built from two U16 reads: the bytes 01 02 03 04 give 0x04030201.
quint32 U32(const uchar* p) { return quint32(U16(p)) | quint32(U16(p + 2)) << 16; }
quint64 U64(const uchar* p) { return quint64(U32(p)) | quint64(U32(p + 4)) << 32; }

// A non-owning view of the archive whose At refuses any range outside it, so every read below is
// bounded before it is dereferenced.
class Bytes {
 public:
  explicit Bytes(QByteArrayView v)
      : data_(reinterpret_cast<const uchar*>(v.data())), size_(v.size()) {}
  qint64 size() const { return size_; }
  bool Holds(qint64 at, qint64 n) const {
    // Written as n <= size_ - at rather than at + n <= size_ so that large values taken from the
    // archive cannot overflow the sum.
    return at >= 0 && n >= 0 && at <= size_ && n <= size_ - at;
  }
  const uchar* At(qint64 at, qint64 n, const char* what) const {
    if (!Holds(at, n)) Fail(QStringLiteral("truncated archive (%1)").arg(QLatin1String(what)));
    return data_ + at;
  }

 private:
  const uchar* data_;
  qint64 size_;
};

struct End {
  qint64 entries = 0;
  qint64 directorySize = 0;
  qint64 directoryOffset = 0;
  // The position of the end record, or of the Zip64 end record when one is used.
  qint64 at = 0;  // where the directory must end
};

End FindEnd(const Bytes& bytes) {
  if (bytes.size() < kEndSize) Fail(QStringLiteral("not a zip archive"));
  // The end record is the last 22 bytes but for a comment of at most 64 KiB.
  const qint64 lowest = std::max<qint64>(0, bytes.size() - kEndSize - 0xFFFF);
  for (qint64 at = bytes.size() - kEndSize; at >= lowest; --at) {
    const uchar* p = bytes.At(at, kEndSize, "end record");
    // A signature whose comment length would run past the archive is taken as chance bytes, such
    // as text inside a comment, and skipped.
    if (U32(p) != kEndOfDirectory || at + kEndSize + U16(p + 20) > bytes.size()) continue;
    // The disk numbers must both be 0, and the entries on this disk must equal the total.
    if (U16(p + 4) != 0 || U16(p + 6) != 0 || U16(p + 8) != U16(p + 10))
      Fail(QStringLiteral("archives split over several disks are not read"));
    End end{U16(p + 10), U32(p + 12), U32(p + 16), at};
    // Any saturated field sends the reader to the Zip64 end record, whose locator sits directly
    // before the classic end record.
    const bool zip64 =
        end.entries == 0xFFFF || end.directorySize == kMax32 || end.directoryOffset == kMax32;
    if (zip64 && at >= kZip64LocatorSize &&
        U32(bytes.At(at - kZip64LocatorSize, 4, "Zip64 locator")) == kZip64Locator) {
      const uchar* l = bytes.At(at - kZip64LocatorSize, kZip64LocatorSize, "Zip64 locator");
      const quint64 recordAt = U64(l + 8);
      // Checked before the cast to qint64, so that a value above its range cannot turn negative.
      if (recordAt > quint64(bytes.size())) Fail(QStringLiteral("damaged Zip64 end record"));
      const uchar* r = bytes.At(qint64(recordAt), kZip64EndSize, "Zip64 end record");
      if (U32(r) != kZip64EndOfDirectory) Fail(QStringLiteral("damaged Zip64 end record"));
      const quint64 entries = U64(r + 32), size = U64(r + 40), offset = U64(r + 48);
      // Bounding each value by the archive size keeps it non-negative as a qint64 and keeps later
      // sums far from overflow.
      if (entries > quint64(bytes.size()) || size > quint64(bytes.size()) ||
          offset > quint64(bytes.size()))
        Fail(QStringLiteral("damaged Zip64 end record"));
      // at moves to the Zip64 record, since the directory must end before that record.
      end = {qint64(entries), qint64(size), qint64(offset), qint64(recordAt)};
    }
    if (!bytes.Holds(end.directoryOffset, end.directorySize) ||
        end.directoryOffset + end.directorySize > end.at)
      Fail(QStringLiteral("damaged archive directory"));
    return end;
  }
  Fail(QStringLiteral("not a zip archive"));
}

// The sizes and offset that the directory gives as 0xFFFFFFFF are in the
// entry's Zip64 extra field, in this order.
void ReadZip64Extra(const uchar* extra, qint64 length, quint32 size, quint32 packed, quint32 offset,
                    Entry& e, qint64& localOffset) {
  // Walks blocks of id, length and data; a block whose length runs past the field ends the walk.
  for (qint64 at = 0; at + 4 <= length;) {
    const quint16 id = U16(extra + at), n = U16(extra + at + 2);
    if (at + 4 + n > length) break;
    if (id == kZip64Extra) {
      const uchar* p = extra + at + 4;
      qint64 left = n;
      auto next = [&](qint64& field) {
        if (left < 8) Fail(QStringLiteral("damaged Zip64 field of %1").arg(e.name));
        const quint64 v = U64(p);
        if (v > quint64(std::numeric_limits<qint64>::max()))
          Fail(QStringLiteral("impossible size in %1").arg(e.name));
        field = qint64(v);
        p += 8, left -= 8;
      };
      // Only the fields saturated in the directory are present, in this order: a record with only
      // its offset saturated holds a single 8-byte value.
      if (size == kMax32) next(e.size);
      if (packed == kMax32) next(e.packedSize);
      if (offset == kMax32) next(localOffset);
      return;
    }
    at += 4 + n;
  }
  // Reached when no Zip64 block was found, which is acceptable only if no field needed one.
  if (size == kMax32 || packed == kMax32 || offset == kMax32)
    Fail(QStringLiteral("missing Zip64 field of %1").arg(e.name));
}

}  // namespace

TooManyEntries::TooManyEntries(qint64 count, qint64 most)
    : ZipError(QStringLiteral("%1 entries, more than %2").arg(count).arg(most).toStdString()),
      count_(count) {}

bool Entry::isUnixLink() const {
  // With system 3, the high 16 bits of the external attributes hold the Unix st_mode.
  return madeBySystem == 3 && ((externalAttributes >> 16) & S_IFMT) == S_IFLNK;
}

std::vector<Entry> ReadDirectory(QByteArrayView archive, qint64 most) {
  const Bytes bytes(archive);
  const End end = FindEnd(bytes);
  // Refused before the reserve below, so a declared count alone cannot cause a large allocation.
  if (end.entries > most) throw TooManyEntries(end.entries, most);
  // Each directory record takes 46 bytes at least: a count beyond that is a lie.
  if (end.entries > end.directorySize / kDirectoryHeaderSize)
    Fail(QStringLiteral("damaged archive directory"));
  std::vector<Entry> entries;
  entries.reserve(size_t(end.entries));
  std::vector<std::pair<qint64, qint64>> spans;  // each entry's local header to its data end
  qint64 at = end.directoryOffset;
  const qint64 directoryEnd = end.directoryOffset + end.directorySize;
  for (qint64 i = 0; i < end.entries; ++i) {
    if (at + kDirectoryHeaderSize > directoryEnd) Fail(QStringLiteral("damaged archive directory"));
    const uchar* p = bytes.At(at, kDirectoryHeaderSize, "directory");
    if (U32(p) != kDirectoryHeader) Fail(QStringLiteral("damaged archive directory"));
    const qint64 nameLength = U16(p + 28), extraLength = U16(p + 30), commentLength = U16(p + 32);
    if (at + kDirectoryHeaderSize + nameLength + extraLength + commentLength > directoryEnd)
      Fail(QStringLiteral("damaged archive directory"));
    if (U16(p + 34) != 0) Fail(QStringLiteral("archives split over several disks are not read"));
    Entry e;
    // The system is the high byte of the "version made by" field.
    e.madeBySystem = quint8(U16(p + 4) >> 8);
    e.flags = U16(p + 8);
    e.method = U16(p + 10);
    e.crc32 = U32(p + 16);
    const quint32 packed = U32(p + 20), size = U32(p + 24), offset = U32(p + 42);
    e.packedSize = packed;
    e.size = size;
    e.externalAttributes = U32(p + 38);
    const QByteArrayView rawName(reinterpret_cast<const char*>(p + kDirectoryHeaderSize),
                                 nameLength);
    // A name without the UTF-8 flag is decoded as Latin-1.
    e.name = (e.flags & kUtf8Flag) ? QString::fromUtf8(rawName) : QString::fromLatin1(rawName);
    // Starts as the 32-bit offset; ReadZip64Extra replaces it when that offset is saturated.
    qint64 localOffset = offset;
    ReadZip64Extra(p + kDirectoryHeaderSize + nameLength, extraLength, size, packed, offset, e,
                   localOffset);

    // The local header must agree with the directory.
    const uchar* l = bytes.At(localOffset, kLocalHeaderSize, "local header");
    if (U32(l) != kLocalHeader || U16(l + 8) != e.method)
      Fail(QStringLiteral("the local header of %1 does not match the directory").arg(e.name));
    const qint64 localName = U16(l + 26), localExtra = U16(l + 28);
    const uchar* ln = bytes.At(localOffset + kLocalHeaderSize, localName, "local header");
    if (QByteArrayView(reinterpret_cast<const char*>(ln), localName) != rawName)
      Fail(QStringLiteral("the local header of %1 names another entry").arg(e.name));
    if (!(U16(l + 6) & (1 << 3))) {  // no data descriptor: the local header has the sizes
      const quint32 lPacked = U32(l + 18), lSize = U32(l + 22);
      // A saturated size in the local header is not compared, because its real value would be in
      // the local extra field, which is not read.
      if (U32(l + 14) != e.crc32 || (lPacked != kMax32 && lPacked != quint32(e.packedSize)) ||
          (lSize != kMax32 && lSize != quint32(e.size)))
        Fail(QStringLiteral("the local header of %1 does not match the directory").arg(e.name));
    }
    // The data starts after the local header's own name and extra, whose lengths can differ from
    // those in the directory.
    e.dataOffset = localOffset + kLocalHeaderSize + localName + localExtra;
    // Ending at or before the directory offset also keeps entry data clear of the directory
    // itself.
    if (!bytes.Holds(e.dataOffset, e.packedSize) ||
        e.dataOffset + e.packedSize > end.directoryOffset)
      Fail(QStringLiteral("the data of %1 lies outside the archive").arg(e.name));
    // Each span starts at the local header, so a header cannot be shared with another entry
    // either.
    spans.emplace_back(localOffset, e.dataOffset + e.packedSize);
    entries.push_back(std::move(e));
    at += kDirectoryHeaderSize + nameLength + extraLength + commentLength;
  }
  // Entries sharing bytes would let a small archive unpack many times over.
  std::sort(spans.begin(), spans.end());
  // After sorting by start, each span must begin at or after the end of the one before: (0,100)
  // followed by (50,150) fails.
  for (size_t i = 1; i < spans.size(); ++i)
    if (spans[i].first < spans[i - 1].second) Fail(QStringLiteral("entries overlap"));
  return entries;
}

QByteArrayView PackedBytes(QByteArrayView archive, const Entry& entry) {
  // Relies on ReadDirectory having bounded dataOffset and packedSize within this same archive.
  return archive.sliced(entry.dataOffset, entry.packedSize);
}

namespace {

// Unpacks into `out` (entry.size bytes) or, when `out` is null, into a small
// buffer over and over; checks the size and the checksum.
void UnpackInto(const Entry& e, QByteArrayView packed, char* out) {
  // Encryption is bit 0 of the flags.
  if (e.encrypted()) Fail(QStringLiteral("%1 is encrypted").arg(e.name));
  auto damaged = [&]() { Fail(QStringLiteral("%1 is damaged").arg(e.name)); };
  // crc32 with a null buffer returns zlib's initial checksum value.
  uLong crc = crc32(0, nullptr, 0);
  qint64 done = 0;
  if (e.method == kStore) {
    // With Store the packed bytes are the content, so their count must equal the declared size.
    if (packed.size() != e.size) damaged();
    if (out) std::copy(packed.begin(), packed.end(), out);
    // Checksummed in pieces of at most 1 GiB, because zlib takes a uInt length.
    for (qint64 at = 0; at < packed.size(); at += 1 << 30) {
      const qint64 n = std::min<qint64>(packed.size() - at, 1 << 30);
      crc = crc32(crc, reinterpret_cast<const Bytef*>(packed.data() + at), uInt(n));
    }
    done = e.size;
  } else if (e.method == kDeflate) {
    z_stream z{};
    // -MAX_WBITS selects raw deflate, without the zlib header and trailer, which is the form a zip
    // stores.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) Fail(QStringLiteral("cannot unpack %1").arg(e.name));
    constexpr qint64 kScratch = 64 * 1024;
    // The scratch buffer is only allocated for Verify; Unpack writes straight into out.
    std::vector<char> scratch(out ? 0 : kScratch);
    const uchar* in = reinterpret_cast<const uchar*>(packed.data());
    qint64 inLeft = packed.size();
    int status = Z_OK;
    // Output is offered in pieces; once the declared size is reached, one
    // byte more, so that an entry that unpacks to more than it says is caught.
    char overflow = 0;
    while (status != Z_STREAM_END) {
      // Input is handed over in pieces of at most 1 GiB, since avail_in is a uInt.
      if (z.avail_in == 0 && inLeft > 0) {
        z.next_in = const_cast<Bytef*>(in);
        z.avail_in = uInt(std::min<qint64>(inLeft, 1 << 30));
        in += z.avail_in, inLeft -= z.avail_in;
      }
      char* target = scratch.data();
      qint64 room = kScratch;
      if (out) {
        // Once done reaches e.size, the only room offered is the overflow byte. If inflate fills
        // it, done exceeds e.size and the entry is refused: an entry declaring 10 bytes that
        // inflates to 11 fails here.
        target = done < e.size ? out + done : &overflow;
        room = done < e.size ? std::min<qint64>(e.size - done, 1 << 30) : 1;
      }
      z.next_out = reinterpret_cast<Bytef*>(target);
      z.avail_out = uInt(room);
      status = inflate(&z, Z_NO_FLUSH);
      const qint64 produced = room - qint64(z.avail_out);
      crc = crc32(crc, reinterpret_cast<const Bytef*>(target), uInt(produced));
      done += produced;
      // A stream cut short returns Z_BUF_ERROR once no input or output can move, so the loop ends
      // here rather than spinning; inflateEnd runs first to free zlib's state.
      if ((status != Z_OK && status != Z_STREAM_END) || done > e.size) {
        inflateEnd(&z);
        damaged();
      }
    }
    inflateEnd(&z);
  } else {
    Fail(QStringLiteral("%1 is packed by an unknown method (%2)").arg(e.name).arg(e.method));
  }
  // Catches a stream that ends short of its declared size, and any checksum mismatch.
  if (done != e.size || quint32(crc) != e.crc32) damaged();
}

}  // namespace

QByteArray Unpack(const Entry& entry, QByteArrayView packed) {
  // Allocates the declared size in full before inflating, which is why the caller must have
  // bounded entry.size.
  QByteArray out(qsizetype(entry.size), Qt::Uninitialized);
  UnpackInto(entry, packed, out.data());
  return out;
}

// A null output makes UnpackInto inflate into a 64 KiB scratch buffer, reused again and again.
void Verify(const Entry& entry, QByteArrayView packed) { UnpackInto(entry, packed, nullptr); }

quint32 Crc32(QByteArrayView data) {
  uLong crc = crc32(0, nullptr, 0);
  for (qint64 at = 0; at < data.size(); at += 1 << 30)
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data() + at),
                uInt(std::min<qint64>(data.size() - at, 1 << 30)));
  return quint32(crc);
}

QByteArray Deflate(QByteArrayView data, int level) {
  // Packed in a single call whose avail_in is a uInt, so the input must stay below kMax32.
  if (data.size() >= kMax32) Fail(QStringLiteral("more than a zip without Zip64 holds"));
  z_stream z{};
  if (deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    Fail(QStringLiteral("cannot pack"));
  // deflateBound gives the worst-case output size, so one deflate call with Z_FINISH can finish;
  // any other status is refused.
  QByteArray out(qsizetype(deflateBound(&z, uLong(data.size()))), Qt::Uninitialized);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = uInt(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  const int status = deflate(&z, Z_FINISH);
  const qint64 packed = qint64(z.total_out);
  deflateEnd(&z);
  if (status != Z_STREAM_END) Fail(QStringLiteral("cannot pack"));
  out.truncate(qsizetype(packed));
  return out;
}

namespace {
// Little-endian writers, the counterparts of U16 and U32.
void Put16(QByteArray& out, quint16 v) {
  out.append(char(v & 0xFF));
  out.append(char(v >> 8));
}
void Put32(QByteArray& out, quint32 v) {
  Put16(out, quint16(v & 0xFFFF));
  Put16(out, quint16(v >> 16));
}
}  // namespace

void Writer::SetDosTime(Options& options, int year, int month, int day, int hour, int minute,
                        int second) {
  // The year field is seven bits counted from 1980. Seconds are kept in two-second steps, so 59 is
  // stored as 29.
  year = std::clamp(year, 1980, 2107);
  options.dosDate = quint16((year - 1980) << 9 | month << 5 | day);
  options.dosTime = quint16(hour << 11 | minute << 5 | second / 2);
}

void Writer::AddDeflated(const QString& name, QByteArrayView data, int level,
                         const Options& options) {
  // The checksum and size are those of the unpacked data; only the packed bytes come from Deflate.
  AddPacked(name, kDeflate, Crc32(data), data.size(), Deflate(data, level), options);
}

void Writer::AddPacked(const QString& name, quint16 method, quint32 crc32, qint64 size,
                       QByteArrayView packed, const Options& options) {
  const QByteArray rawName = name.toUtf8();
  // Kept within the classic format, which every reader knows.
  if (count_ == 0xFFFF || size >= kMax32 || packed.size() >= kMax32 || rawName.size() > 0xFFFF ||
      out_.size() + kLocalHeaderSize + rawName.size() + packed.size() >= kMax32)
    Fail(QStringLiteral("the archive would be larger than a zip without Zip64 holds"));
  // The UTF-8 flag is set only when the name has a byte above 0x7F, since a pure-ASCII name reads
  // the same either way.
  const bool ascii =
      std::all_of(rawName.begin(), rawName.end(), [](char c) { return uchar(c) < 0x80; });
  const quint16 flags = ascii ? 0 : kUtf8Flag;
  // The version needed to extract: 2.0 for Deflate, 1.0 for Store.
  const quint16 needed = method == kDeflate ? 20 : 10;
  // Taken before the local header is appended, so it points at that header's signature; the size
  // check above keeps it below kMax32.
  const quint32 offset = quint32(out_.size());

  // The fields a local header and its directory record share, from the
  // version needed to the name's length.
  auto putShared = [&](QByteArray& to) {
    Put16(to, needed);
    Put16(to, flags);
    Put16(to, method);
    Put16(to, options.dosTime);
    Put16(to, options.dosDate);
    Put32(to, crc32);
    Put32(to, quint32(packed.size()));
    Put32(to, quint32(size));
    Put16(to, quint16(rawName.size()));
  };
  Put32(out_, kLocalHeader);
  putShared(out_);
  Put16(out_, 0);  // extra
  out_.append(rawName);
  out_.append(packed);

  Put32(directory_, kDirectoryHeader);
  Put16(directory_, quint16(3 << 8 | 20));  // made by Unix, format 2.0
  putShared(directory_);
  Put16(directory_, 0);  // extra
  Put16(directory_, 0);  // comment
  Put16(directory_, 0);  // disk
  Put16(directory_, 0);  // internal attributes
  // The Unix mode goes in the high half, matching how isUnixLink reads it when madeBySystem is 3.
  Put32(directory_, options.unixMode << 16);
  Put32(directory_, offset);
  directory_.append(rawName);
  ++count_;
}

QByteArray Writer::Finish() {
  if (out_.size() + directory_.size() + kEndSize >= kMax32)
    Fail(QStringLiteral("the archive would be larger than a zip without Zip64 holds"));
  // The directory begins right after the last entry's data.
  const quint32 directoryOffset = quint32(out_.size());
  out_.append(directory_);
  Put32(out_, kEndOfDirectory);
  // Both disk numbers are 0, and the entries on this disk equal the total; count_ fits 16 bits
  // because AddPacked refuses at 0xFFFF.
  Put16(out_, 0);
  Put16(out_, 0);
  Put16(out_, count_);
  Put16(out_, count_);
  Put32(out_, quint32(directory_.size()));
  Put32(out_, directoryOffset);
  Put16(out_, 0);
  // Moving out_ and clearing the rest leaves the writer empty, ready to build another archive.
  QByteArray archive = std::move(out_);
  out_.clear();
  directory_.clear();
  count_ = 0;
  return archive;
}

}  // namespace qelm::zip
