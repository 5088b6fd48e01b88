/*
 * Encodes and decodes submission packages, with a 3-byte header followed by the zip bytes XORed
 * against a chained generator state. PackageTransform holds that state across calls, so a stream
 * can be processed in chunks. EncodePackage and DecodePackage work on whole buffers, and
 * EncodeSubmitFile streams a file through a 1 MiB buffer into an atomic writer, reporting
 * progress.
 */
#include "submit/package_transform.h"

#include "files/atomic_file.h"

#include <QFile>

#include <vector>

namespace qelm {

namespace {

constexpr qint64 kBufferSize = qint64(1) << 20;

}  // namespace

// For example, a key of "AB" gives 65 + 66 = 131; the mask keeps the sum below 65536 however long
// the key is.
std::uint32_t PackageSeed(const QByteArray& key) {
  std::uint32_t sum = 0;
  for (char c : key) sum += static_cast<unsigned char>(c);
  return sum & 0xFFFFu;
}

PackageTransform::PackageTransform(const PackageSettings& settings) {
  settings.Validate();
  s_ = PackageSeed(settings.key);
  M_ = settings.M;
  A_ = settings.A;
  N_ = settings.N;
  // Validate runs first, so N is at least 2 and the division is defined. This fixed-point
  // reciprocal lets the remainder by N be taken with multiplications.
  reciprocal_ = ~std::uint64_t(0) / N_ + 1;
}

template <bool kDecode>
void PackageTransform::Run(const char* in, char* out, std::size_t n) {
  const auto* src = reinterpret_cast<const unsigned char*>(in);
  auto* dst = reinterpret_cast<unsigned char*>(out);
  std::uint32_t s = s_;
  const std::uint32_t M = M_;
  const std::uint32_t A = A_;
  if (N_ == 65536) {
    // A 16-bit state wraps by itself: no masking on the chain from one byte
    // to the next, which bounds the speed (each byte needs the state the
    // previous one left).
    auto t = static_cast<std::uint16_t>(s);
    for (std::size_t i = 0; i < n; ++i) {
      const unsigned char b = src[i];
      const auto mask = static_cast<unsigned char>(t >> 8);
      // When encoding, the output byte feeds the next state; when decoding, the input byte does.
      // Both sides therefore advance on the same encoded byte.
      const unsigned char c = kDecode ? b : static_cast<unsigned char>(b ^ mask);
      dst[i] = kDecode ? static_cast<unsigned char>(b ^ mask) : c;
      // The uint16 cast is the mod 65536. For example, with t = 0x1234 and p = 0x41, the mask is
      // 0x12, c is 0x53, and t becomes (0x1287 × M + A) truncated to 16 bits.
      t = static_cast<std::uint16_t>((t + c) * M + A);
    }
    s = t;
  } else {
    // The remainder by N through a multiplication (exact for 32-bit values).
    const std::uint64_t N = N_;
    const std::uint64_t reciprocal = reciprocal_;
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint32_t b = src[i];
      const std::uint32_t mask = (s >> 8) & 0xFFu;
      const std::uint32_t c = kDecode ? b : (b ^ mask);
      dst[i] = static_cast<unsigned char>(kDecode ? (b ^ mask) : c);
      const std::uint64_t low = reciprocal * ((s + c) * M + A);
      // The low 64 bits of reciprocal × x, multiplied by N, give x mod N in the high 64 bits; for
      // example, N = 10 and x = 37 give 7.
      s = static_cast<std::uint32_t>((static_cast<unsigned __int128>(low) * N) >> 64);
    }
  }
  // The state is kept so the next call continues the same stream, which makes chunk boundaries
  // irrelevant.
  s_ = s;
}

void PackageTransform::Encode(const char* in, char* out, std::size_t n) { Run<false>(in, out, n); }
void PackageTransform::Decode(const char* in, char* out, std::size_t n) { Run<true>(in, out, n); }

QByteArray EncodePackage(QByteArrayView zip, const PackageSettings& settings) {
  // Each call starts a fresh transform from the key's seed.
  PackageTransform transform(settings);
  QByteArray package(kPackageHeaderSize + zip.size(), Qt::Uninitialized);
  std::copy(kPackageHeader, kPackageHeader + kPackageHeaderSize, package.data());
  transform.Encode(zip.data(), package.data() + kPackageHeaderSize,
                   static_cast<std::size_t>(zip.size()));
  return package;
}

QByteArray DecodePackage(QByteArrayView package, const PackageSettings& settings) {
  if (package.size() < kPackageHeaderSize)
    throw PackageFormatError("the file is too short to be a submission package");
  // The length is checked before the header comparison, so the first(3) slice always has three
  // bytes.
  if (package.first(kPackageHeaderSize) != QByteArrayView(kPackageHeader, kPackageHeaderSize))
    throw PackageFormatError(
        "the file does not begin with the header of a submission package (45 53 01)");
  PackageTransform transform(settings);
  QByteArray zip(package.size() - kPackageHeaderSize, Qt::Uninitialized);
  transform.Decode(package.data() + kPackageHeaderSize, zip.data(),
                   static_cast<std::size_t>(zip.size()));
  return zip;
}

PackageWriteError::PackageWriteError(qint64 position, qint64 count, const QString& reason)
    : std::runtime_error(QStringLiteral("pos:%1 count:%2").arg(position).arg(count).toStdString()),
      position(position),
      count(count),
      reason(reason) {}

void EncodeSubmitFile(const QString& src, const QString& dst, const PackageSettings& settings,
                      const PackageProgress& progress) {
  PackageTransform transform(settings);
  QFile in(src);
  // A file that cannot be opened is reported as position 0 of a zip of size 0.
  if (!in.open(QIODevice::ReadOnly)) throw PackageWriteError(0, 0, in.errorString());
  const qint64 total = in.size();
  qint64 position = 0;
  try {
    files::AtomicFile out(dst);
    if (progress) progress(0, total);
    out.Write(QByteArrayView(kPackageHeader, kPackageHeaderSize));
    std::vector<char> buffer(
        static_cast<std::size_t>(std::min(kBufferSize, std::max<qint64>(total, 1))));
    while (position < total) {
      const qint64 read =
          in.read(buffer.data(), std::min<qint64>(qint64(buffer.size()), total - position));
      // A zero or failed read before the expected size, such as from a file that shrank, raises at
      // the position reached.
      if (read <= 0) throw PackageWriteError(position, total, in.errorString());
      // The buffer is encoded in place; the transform's carried state links consecutive buffers.
      transform.Encode(buffer.data(), buffer.data(), static_cast<std::size_t>(read));
      out.Write(QByteArrayView(buffer.data(), read));
      position += read;
      if (progress) progress(position, total);
    }
    // The package takes dst's name only here; an exception before this point leaves dst untouched.
    out.Commit();
  } catch (const files::FileWriteError& e) {
    // Writer failures are rethrown with the read position and size for the user message, and the
    // writer's line as the reason.
    throw PackageWriteError(position, total, e.message());
  }
}

}  // namespace qelm
