// The submission zip: exactly the two expected entries, and every damaged,
// truncated or hostile zip refused with one line.
#include "submit/submission_package.h"

#include "submit/package_transform.h"
#include "submit/submission_zip.h"
#include "support/qt_printers.h"
#include "zip/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace qelm {
namespace {

// One zip entry as the test builds it. link marks it as a symbolic link whose bytes are the
// target, and stored skips compression.
struct Entry {
  QByteArray name;
  QByteArray bytes;
  bool link = false;
  bool stored = false;  // kept as they are instead of Deflate
};

// A zip built entry by entry, Deflate, as any zip tool may make it.
QByteArray MakeZip(const std::vector<Entry>& entries) {
  zip::Writer writer;
  for (const Entry& e : entries) {
    zip::Writer::Options options;
    // S_IFLNK in the Unix mode is what marks the entry as a link.
    if (e.link) options.unixMode = S_IFLNK | 0777u;
    if (e.stored)
      writer.AddPacked(QString::fromUtf8(e.name), zip::kStore, zip::Crc32(e.bytes), e.bytes.size(),
                       e.bytes, options);
    else
      writer.AddDeflated(QString::fromUtf8(e.name), e.bytes, 6, options);
  }
  return writer.Finish();
}

const QByteArray kJson = "{\"root\": {}}";
// The explicit length keeps all 15 bytes, which start with a zip local-header signature. Both
// entries must still come back byte for byte.
const QByteArray kDoc = QByteArray("PK\x03\x04 a document", 15);

// The order is submit.json, then submit.doc, the one order the reader accepts.
QByteArray GoodZip() { return MakeZip({{"submit.json", kJson}, {"submit.doc", kDoc}}); }

TEST(SubmissionZip, WritesTheTwoEntriesInOrderWithDeflate) {
  QTemporaryDir dir;
  QFile json(dir.filePath("submit.json")), doc(dir.filePath("submit.doc"));
  json.open(QIODevice::WriteOnly), json.write(QByteArray(5000, '{')), json.close();
  doc.open(QIODevice::WriteOnly), doc.write(kDoc), doc.close();
  const QString zipPath = dir.filePath("推荐书提交.zip");
  QFile old(zipPath);
  // A file already at the zip path must be replaced by the new archive.
  old.open(QIODevice::WriteOnly), old.write("an old zip"), old.close();
  WriteSubmissionZip(zipPath, json.fileName(), doc.fileName());

  QFile file(zipPath);
  file.open(QIODevice::ReadOnly);
  const QByteArray bytes = file.readAll();
  // Only the first two entries are read here; the checks then fix their names, order and method.
  const std::vector<zip::Entry> entries = zip::ReadDirectory(bytes, 2);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "submit.json");
  EXPECT_EQ(entries[1].name, "submit.doc");
  for (const zip::Entry& e : entries) EXPECT_EQ(e.method, zip::kDeflate);
  const SubmissionFiles files = ReadSubmissionZip(bytes);
  EXPECT_EQ(files.json, QByteArray(5000, '{'));
  EXPECT_EQ(files.doc, kDoc);
}

TEST(SubmissionZip, RefusesEverythingButTheTwoExpectedEntries) {
  struct Case {
    const char* what;
    std::vector<Entry> entries;
  };
  // 4 << 20 is 4,194,304 zero bytes.
  const QByteArray zeros(4 << 20, '\0');  // 4 MB that deflate to a few kilobytes
  const std::vector<Case> cases = {
      {"no entry", {}},
      {"one entry", {{"submit.json", kJson}}},
      {"a third entry", {{"submit.json", kJson}, {"submit.doc", kDoc}, {"extra.txt", "x"}}},
      {"the wrong order", {{"submit.doc", kDoc}, {"submit.json", kJson}}},
      {"a parent path", {{"../submit.json", kJson}, {"submit.doc", kDoc}}},
      {"an absolute path", {{"/tmp/submit.json", kJson}, {"submit.doc", kDoc}}},
      {"a folder", {{"a/submit.json", kJson}, {"submit.doc", kDoc}}},
      {"a link", {{"submit.json", "/etc/passwd", true}, {"submit.doc", kDoc}}},
      {"a bomb", {{"submit.json", kJson}, {"submit.doc", zeros}}},
      {"stored entries", {{"submit.json", kJson, false, true}, {"submit.doc", kDoc, false, true}}},
  };
  // Each case must throw SubmissionZipError with a one-line message; a return means the zip was
  // accepted, which counts as a failure.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      ReadSubmissionZip(MakeZip(c.entries));
      ADD_FAILURE() << "accepted";
    } catch (const SubmissionZipError& e) {
      EXPECT_FALSE(QByteArray(e.what()).contains('\n'));
    }
  }
  SubmissionZipLimits small;
  // 8 bytes is less than kJson's 12 and kDoc's 15, so even the good zip must be refused.
  small.maxEntrySize = 8;
  EXPECT_THROW(ReadSubmissionZip(GoodZip(), small), SubmissionZipError);
}

TEST(SubmissionZip, DamagedAndTruncatedZipsAreRefused) {
  const QByteArray zip = GoodZip();
  QByteArray flipped = zip;
  flipped[40] = char(flipped[40] ^ 0x5A);  // inside the first entry's data
  // Either half of the archive, all of it but its last byte, the zip with one byte flipped, and
  // bytes that are no zip at all must each throw.
  for (const QByteArray& bytes :
       {zip.left(zip.size() / 2), zip.left(zip.size() - 1), flipped, QByteArray("junk")})
    EXPECT_THROW(ReadSubmissionZip(bytes), SubmissionZipError);
}

}  // namespace
}  // namespace qelm
