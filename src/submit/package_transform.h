// The submission package "推荐书提交.kvxd": the three header bytes 45 53 01
// ("ES", version 1), then the bytes of the submission zip, each combined with
// the high byte of a 16-bit generator state:
//
//   s := the sum of the key's bytes (mod 65536)
//   for each zip byte p:  c := p XOR (s >> 8);  write c;  s := ((s + c) * M + A) mod N
//
// Reading reverses it with the same state: p := c XOR (s >> 8), then the same
// step. The transform hides the content from casual eyes; it is not
// encryption (anyone holding the settings, or enough packages, reads it).
// Each state depends on the byte before it, so the work is one pass over
// buffers, byte after byte.
#pragma once

#include "submit/package_settings.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace qelm {

inline constexpr char kPackageHeader[3] = {0x45, 0x53, 0x01};
inline constexpr qsizetype kPackageHeaderSize = 3;

class PackageTransform {
 public:
  explicit PackageTransform(const PackageSettings& settings);

  // Transform n bytes from in to out (in may be out), going on from where the
  // previous call stopped.
  void Encode(const char* in, char* out, std::size_t n);
  void Decode(const char* in, char* out, std::size_t n);

  std::uint32_t state() const { return s_; }

 private:
  template <bool kDecode>
  void Run(const char* in, char* out, std::size_t n);

  std::uint32_t s_ = 0;
  std::uint32_t M_ = 0;
  std::uint32_t A_ = 0;
  std::uint32_t N_ = 1;
  std::uint64_t reciprocal_ = 0;  // for the remainder by N without a division
};

// The generator's first state for a key: the sum of its bytes, mod 65536.
std::uint32_t PackageSeed(const QByteArray& key);

// The package of a zip held in memory: header, then the transformed bytes.
QByteArray EncodePackage(QByteArrayView zip, const PackageSettings& settings);

// A package that is not one: too short, or a header other than 45 53 01.
class PackageFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// The zip inside a package. Raises PackageFormatError.
QByteArray DecodePackage(QByteArrayView package, const PackageSettings& settings);

// Reading the zip or writing the package failed at that read position of a
// zip of that size. what() is the user's message, "pos:<position> count:<size>".
class PackageWriteError : public std::runtime_error {
 public:
  PackageWriteError(qint64 position, qint64 count, const QString& reason);
  qint64 position;
  qint64 count;
  QString reason;  // what the file system said, for the log
};

// Progress of a package being written: bytes of the zip done, and its size.
using PackageProgress = std::function<void(qint64 done, qint64 total)>;

// Writes the package of the zip file src to dst through the atomic writer
// (files/atomic_file.h): it takes dst's name only when it is complete and
// synced, so a failure leaves dst as it was (an earlier package, or none).
// Reports progress after each buffer. Raises PackageWriteError, whose reason
// is the writer's one line.
void EncodeSubmitFile(const QString& src, const QString& dst, const PackageSettings& settings,
                      const PackageProgress& progress = {});

}  // namespace qelm
