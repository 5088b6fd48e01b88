// The zip container against another implementation (Python's zipfile) both
// ways, and damaged archives: refused with a ZipError, never read past their
// bytes or unpacked past what they declare.
#include "zip/zip_archive.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace qelm::zip {
namespace {

constexpr qint64 kMost = 100;  // entries the tests' readers take

// Entries that exercise the format: a long repetitive part, a name in
// Chinese, an empty entry and bytes that do not pack.
std::map<QString, QByteArray> Contents() {
  QByteArray xml;
  for (int i = 0; i < 5000; ++i) xml += QStringLiteral("<w:t>推荐书第%1行</w:t>").arg(i).toUtf8();
  QByteArray noise(70000, Qt::Uninitialized);
  quint32 x = 12345;
  for (char& c : noise) c = char((x = x * 1103515245u + 12345u) >> 24);
  return {{QStringLiteral("document.xml"), xml},
          {QStringLiteral("主要完成人.txt"), QStringLiteral("张三丰").toUtf8()},
          {QStringLiteral("empty"), QByteArray()},
          {QStringLiteral("noise.bin"), noise}};
}

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs the other implementation; its standard output.
QString Peer(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral("python3"), QStringList{QStringLiteral(QELM_ZIP_PEER)} + args);
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    ADD_FAILURE() << "python3 " << args.join(' ').toStdString() << ": "
                  << p.readAllStandardError().toStdString();
    return QString();
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

std::map<QString, QByteArray> UnpackAll(const QByteArray& archive) {
  std::map<QString, QByteArray> out;
  for (const Entry& e : ReadDirectory(archive, kMost))
    out[e.name] = Unpack(e, PackedBytes(archive, e));
  return out;
}

TEST(ZipArchive, ReadsWhatAnotherWriterWrites) {
  QTemporaryDir dir;
  QDir().mkpath(dir.filePath("in"));
  for (const auto& [name, bytes] : Contents()) {
    QFile f(dir.filePath("in/" + name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  for (const char* kind : {"deflate", "store", "zip64", "stream"}) {
    SCOPED_TRACE(kind);
    const QString path = dir.filePath(QString::fromLatin1(kind) + ".zip");
    Peer({"pack", kind, dir.filePath("in"), path});
    const QByteArray archive = ReadFile(path);
    EXPECT_EQ(UnpackAll(archive), Contents());
    for (const Entry& e : ReadDirectory(archive, kMost)) Verify(e, PackedBytes(archive, e));
    if (QByteArray(kind) == "zip64") {
      // The classic end record saturated: the counts come from the Zip64 one.
      QByteArray saturated = archive;
      saturated.replace(saturated.lastIndexOf("PK\x05\x06") + 8, 12,
                        QByteArray(4, '\xFF') + QByteArray(8, '\xFF'));
      EXPECT_EQ(UnpackAll(saturated), Contents());
    }
  }
}

TEST(ZipArchive, WritesWhatAnotherReaderReads) {
  QTemporaryDir dir;
  const std::map<QString, QByteArray> contents = Contents();
  Writer writer;
  for (const auto& [name, bytes] : contents) writer.AddDeflated(name, bytes);
  // An entry copied packed from one archive into another stays whole.
  const QByteArray first = writer.Finish();
  Writer copy;
  for (const Entry& e : ReadDirectory(first, kMost))
    copy.AddPacked(e.name, e.method, e.crc32, e.size, PackedBytes(first, e));
  copy.AddPacked(QStringLiteral("stored.txt"), kStore, Crc32("plain"), 5, "plain");
  const QByteArray archive = copy.Finish();
  QFile out(dir.filePath("ours.zip"));
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(archive);
  out.close();

  const QStringList names =
      Peer({"unpack", out.fileName(), dir.filePath("out")}).split(u'\n', Qt::SkipEmptyParts);
  QStringList expected;
  for (const auto& [name, bytes] : contents) expected << name;
  expected << QStringLiteral("stored.txt");
  EXPECT_EQ(names, expected);
  for (const auto& [name, bytes] : contents)
    EXPECT_EQ(ReadFile(dir.filePath("out/" + name)), bytes) << name.toStdString();
  EXPECT_EQ(ReadFile(dir.filePath("out/stored.txt")), "plain");
  // The same entries give the same bytes.
  Writer again;
  for (const auto& [name, bytes] : contents) again.AddDeflated(name, bytes);
  EXPECT_EQ(again.Finish(), first);
}

// The archive with a 32-bit field of its first entry set to `value`, in the
// local header and the directory alike.
enum Field { kChecksum, kPackedSize, kSize };
QByteArray WithField(QByteArray zip, Field field, quint32 value) {
  for (qsizetype at : {qsizetype(14 + 4 * field), zip.indexOf("PK\x01\x02") + 16 + 4 * field})
    for (int i = 0; i < 4; ++i) zip[at + i] = char(value >> (8 * i));
  return zip;
}

// The archive with its end record's entry count and directory size changed.
QByteArray WithDirectory(QByteArray zip, quint16 count, quint32 size) {
  const qsizetype end = zip.indexOf("PK\x05\x06");
  for (int i = 0; i < 2; ++i) zip[end + 8 + i] = zip[end + 10 + i] = char(count >> (8 * i));
  for (int i = 0; i < 4; ++i) zip[end + 12 + i] = char(size >> (8 * i));
  return zip;
}

TEST(ZipArchive, DamagedArchivesAreRefused) {
  Writer writer;
  writer.AddDeflated(QStringLiteral("a.xml"), QByteArray(5000, 'a'));
  writer.AddDeflated(QStringLiteral("b.xml"), "<b/>");
  const QByteArray good = writer.Finish();
  const qsizetype directory = good.indexOf("PK\x01\x02");

  // Every truncation, and a directory that does not add up.
  for (qsizetype n = 0; n < good.size(); ++n)
    EXPECT_THROW(ReadDirectory(good.left(n), kMost), ZipError) << n << " bytes";
  const qsizetype end = good.indexOf("PK\x05\x06");
  const qsizetype record = good.indexOf("PK\x01\x02", directory + 4) - directory;
  // The first entry listed twice: two entries sharing the same bytes.
  const QByteArray twice = WithDirectory(QByteArray(good).insert(end, good.mid(directory, record)),
                                         3, quint32(end - directory + record));
  QByteArray otherLocalName = good;
  otherLocalName[30] = 'z';  // the first local header's name
  const struct {
    const char* what;
    QByteArray zip;
  } directories[] = {
      {"an entry listed twice", twice},
      {"a local header naming another entry", otherLocalName},
      {"more entries than the directory holds", WithDirectory(good, 9, quint32(end - directory))},
      {"a directory beyond the end record", WithDirectory(good, 2, quint32(end - directory + 1))},
      {"no end record", good.left(end) + QByteArray(22, '\0')},
  };
  for (const auto& c : directories) EXPECT_THROW(ReadDirectory(c.zip, kMost), ZipError) << c.what;
  try {
    ReadDirectory(good, 1);
    ADD_FAILURE() << "two entries read where one was taken";
  } catch (const TooManyEntries& e) {
    EXPECT_EQ(e.count(), 2);
  }

  // Entries whose bytes do not unpack to what the directory declares.
  auto firstUnpacked = [](const QByteArray& zip) {
    const std::vector<Entry> entries = ReadDirectory(zip, kMost);
    return Unpack(entries.at(0), PackedBytes(zip, entries.at(0)));
  };
  QByteArray flipped = good;
  flipped[40] = char(flipped[40] ^ 0x20);
  const struct {
    const char* what;
    QByteArray zip;
  } cases[] = {
      {"a flipped data byte", flipped},
      {"a size declared smaller", WithField(good, kSize, 100)},
      {"a size declared larger", WithField(good, kSize, 6000)},
      {"another checksum", WithField(good, kChecksum, 0x12345678)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(firstUnpacked(c.zip), ZipError);
  }
  Entry unknown = ReadDirectory(good, kMost).at(0);
  unknown.method = 12;
  EXPECT_THROW(Unpack(unknown, PackedBytes(good, unknown)), ZipError);
  Entry encrypted = ReadDirectory(good, kMost).at(0);
  encrypted.flags |= 1;
  EXPECT_THROW(Verify(encrypted, PackedBytes(good, encrypted)), ZipError);
}

}  // namespace
}  // namespace qelm::zip
