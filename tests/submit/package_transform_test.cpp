// The package transform: header and length, the generator as written down for
// the award office, reading back, and the file writer's atomic replacement.
#include "submit/package_transform.h"

#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qelm {
namespace {

// The transform exactly as the award office's documentation states it, one
// byte at a time, for holding the buffered implementation against.
QByteArray Reference(const QByteArray& zip, const PackageSettings& s) {
  // The seed is the sum of the key's bytes masked to 16 bits.
  std::uint32_t state = 0;
  for (char c : s.key) state += static_cast<unsigned char>(c);
  state &= 0xFFFF;
  QByteArray out("\x45\x53\x01", 3);
  for (char byte : zip) {
    // Each output byte is the input byte XOR the high byte of the state. The next state is
    // computed from that output byte, so decoding can follow the same states from the package
    // bytes.
    const std::uint32_t c = static_cast<unsigned char>(byte) ^ (state >> 8);
    out.append(static_cast<char>(c));
    // The product is formed in 64 bits so that state + c times M cannot overflow before the
    // modulus is taken.
    state = static_cast<std::uint32_t>((std::uint64_t(state + c) * s.M + s.A) % s.N);
  }
  return out;
}

// A fixed seed makes the same bytes on every run, so a failure can be repeated.
QByteArray RandomBytes(qsizetype n, quint32 seed) {
  QRandomGenerator random(seed);
  QByteArray bytes(n, Qt::Uninitialized);
  for (char& b : bytes) b = static_cast<char>(random.bounded(256));
  return bytes;
}

// M and A are reduced modulo n so that both stay below the modulus.
PackageSettings WithModulus(std::uint32_t n) {
  PackageSettings s = PackageSettings::Defaults();
  s.N = n;
  s.M = 40503 % n;
  s.A = 24691 % n;
  return s;
}

TEST(PackageTransform, FollowsTheGeneratorForEveryKindOfModulus) {
  const QByteArray zip = RandomBytes(100000, 7);
  // The moduli are one power of two and two that are not, so the buffered code is held to the
  // reference whichever way it reduces.
  for (std::uint32_t n : {65536u, 65521u, 251u}) {
    SCOPED_TRACE(n);
    const PackageSettings settings = WithModulus(n);
    const QByteArray package = EncodePackage(zip, settings);
    EXPECT_EQ(package, Reference(zip, settings));
    EXPECT_EQ(DecodePackage(package, settings), zip);
  }
}

TEST(PackageTransform, HeaderLengthFirstByteAndRepeatability) {
  const PackageSettings settings = PackageSettings::Defaults();
  for (qsizetype n : {0, 1, 4097}) {
    const QByteArray zip = RandomBytes(n, 11);
    const QByteArray package = EncodePackage(zip, settings);
    // The package is the 3-byte header and then one byte per input byte. Encoding the same input
    // twice gives the same bytes.
    ASSERT_EQ(package.size(), n + 3);
    EXPECT_EQ(package.left(3), QByteArray("\x45\x53\x01", 3));
    EXPECT_EQ(package, EncodePackage(zip, settings));
    if (n > 0) {
      EXPECT_EQ(quint8(package[3]), quint8(zip[0]) ^ (PackageSeed(settings.key) >> 8));
    }
  }
  EXPECT_EQ(PackageSeed("Kvxd#Subm1t26"), 1124u);  // the defaults' seed, as the README gives it
}

TEST(PackageTransform, BuffersContinueWhereTheLastStopped) {
  const QByteArray zip = RandomBytes(5000, 3);
  PackageTransform whole(PackageSettings::Defaults());
  QByteArray once(zip.size(), Qt::Uninitialized);
  whole.Encode(zip.constData(), once.data(), std::size_t(zip.size()));
  PackageTransform pieces(PackageSettings::Defaults());
  QByteArray inPlace = zip;
  // 777 does not divide 5000, so the last piece is 5000 - 6 × 777 = 338 bytes. The state must
  // carry over between Encode calls, even when encoding in place.
  for (qsizetype at = 0; at < zip.size(); at += 777)
    pieces.Encode(inPlace.constData() + at, inPlace.data() + at,
                  std::size_t(std::min<qsizetype>(777, zip.size() - at)));
  EXPECT_EQ(inPlace, once);
}

TEST(PackageTransform, AnotherKeyReadsNothing) {
  const QByteArray zip = RandomBytes(64, 5);
  PackageSettings other = PackageSettings::Defaults();
  other.key = "another key!!";
  // A wrong key gives no error, only different bytes.
  EXPECT_NE(DecodePackage(EncodePackage(zip, PackageSettings::Defaults()), other), zip);
}

TEST(PackageTransform, WhatIsNoPackageIsRefused) {
  const PackageSettings settings = PackageSettings::Defaults();
  // Each input is refused: empty, shorter than the header, a bare zip, or bytes whose start
  // differs from the header.
  for (const QByteArray& bytes :
       {QByteArray(), QByteArray("ES"), QByteArray("PK\x03\x04rest"), QByteArray("ES\x02zip")})
    EXPECT_THROW(DecodePackage(bytes, settings), PackageFormatError) << bytes.toHex().toStdString();
}

TEST(PackageSettings, TheEnvironmentOverridesTheDefaultsWithinTheRules) {
  struct Case {
    const char* name;
    const char* value;
    bool valid;
  };
  const Case cases[] = {
      {"QELM_PACKAGE_KEY", "Office-Key-01", true},
      {"QELM_PACKAGE_KEY", "中文密钥", false},
      {"QELM_PACKAGE_M", "12345", true},
      {"QELM_PACKAGE_M", "65535", false},  // overflows 32 bits
      {"QELM_PACKAGE_M", "x", false},
      {"QELM_PACKAGE_N", "1", false},
      {"QELM_PACKAGE_N", "30000", false},  // below the default M
      {"QELM_PACKAGE_A", "65536", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.value);
    // Each case sets one variable and removes it afterwards, so the next case starts from the
    // defaults.
    qputenv(c.name, c.value);
    if (c.valid)
      EXPECT_NO_THROW(PackageSettings::FromEnvironment());
    else
      EXPECT_THROW(PackageSettings::FromEnvironment(), PackageSettingsError);
    qunsetenv(c.name);
  }
  PackageSettings noModulus = PackageSettings::Defaults();
  noModulus.N = 0;
  // A zero modulus is refused when the transform is constructed.
  EXPECT_THROW(PackageTransform{noModulus}, PackageSettingsError);
  // With every variable unset again, the environment gives the defaults.
  const PackageSettings defaults = PackageSettings::FromEnvironment();
  EXPECT_EQ(defaults.key, "Kvxd#Subm1t26");
  EXPECT_EQ(defaults.M, 40503u);
  EXPECT_EQ(defaults.A, 24691u);
  EXPECT_EQ(defaults.N, 65536u);
}

class EncodeSubmitFileTest : public ::testing::Test {
 protected:
  QString Write(const QString& name, const QByteArray& bytes) {
    QFile f(dir_.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  }
  static QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir dir_;
};

TEST_F(EncodeSubmitFileTest, WritesThePackageAndReportsProgressToTheEnd) {
  // 3 MiB + 5 bytes gives several progress reports. The total reported is the zip's size, not the
  // package's.
  const QByteArray zip = RandomBytes(3 * (1 << 20) + 5, 9);
  const QString src = Write("a.zip", zip);
  // The older package at the destination must be replaced by the new one.
  const QString dst = Write("a.kvxd", "an older package");
  std::vector<qint64> done;
  EncodeSubmitFile(src, dst, PackageSettings::Defaults(), [&](qint64 d, qint64 total) {
    EXPECT_EQ(total, zip.size());
    done.push_back(d);
  });
  EXPECT_EQ(Read(dst), EncodePackage(zip, PackageSettings::Defaults()));
  ASSERT_GE(done.size(), 3u);
  EXPECT_EQ(done.front(), 0);
  EXPECT_EQ(done.back(), zip.size());
  EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 2);  // no temporary file left
}

TEST_F(EncodeSubmitFileTest, AFailureLeavesNoPackageUnderTheFinalName) {
  const QString dst = Write("b.kvxd", "the earlier package");
  try {
    EncodeSubmitFile(dir_.filePath("missing.zip"), dst, PackageSettings::Defaults());
    FAIL() << "no error";
  } catch (const PackageWriteError& e) {
    // A source that cannot be read fails before any byte is done, and the earlier package stays as
    // it was.
    EXPECT_STREQ(e.what(), "pos:0 count:0");
  }
  EXPECT_EQ(Read(dst), "the earlier package");
  const QString src = Write("c.zip", "zip bytes");
  EXPECT_THROW(
      EncodeSubmitFile(src, dir_.filePath("no/such/folder/c.kvxd"), PackageSettings::Defaults()),
      PackageWriteError);
  // A destination in a missing folder fails without creating that folder.
  EXPECT_FALSE(QDir(dir_.filePath("no")).exists());
}

}  // namespace
}  // namespace qelm
