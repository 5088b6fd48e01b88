// The submission zip and the office's reading side: exactly the two expected
// entries, and every damaged, truncated or hostile package refused with one
// line, without a file written outside (or, for those, inside) the folder.
#include "submit/submission_package.h"

#include "submit/package_transform.h"
#include "submit/submission_zip.h"
#include "support/qt_printers.h"
#include "zip/zip_archive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace qelm {
namespace {

struct Entry {
  QByteArray name;
  QByteArray bytes;
  bool link = false;
};

// A zip built entry by entry, Deflate, as any zip tool may make it.
QByteArray MakeZip(const std::vector<Entry>& entries) {
  zip::Writer writer;
  for (const Entry& e : entries) {
    zip::Writer::Options options;
    if (e.link) options.unixMode = S_IFLNK | 0777u;
    writer.AddDeflated(QString::fromUtf8(e.name), e.bytes, 6, options);
  }
  return writer.Finish();
}

const QByteArray kJson = "{\"root\": {}}";
const QByteArray kDoc =
    MakeZip({{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", "<w:document/>"}});

QByteArray GoodZip() { return MakeZip({{"submit.json", kJson}, {"submit.doc", kDoc}}); }

TEST(SubmissionZip, WritesTheTwoEntriesInOrderWithDeflate) {
  QTemporaryDir dir;
  QFile json(dir.filePath("submit.json")), doc(dir.filePath("submit.doc"));
  json.open(QIODevice::WriteOnly), json.write(QByteArray(5000, '{')), json.close();
  doc.open(QIODevice::WriteOnly), doc.write(kDoc), doc.close();
  const QString zipPath = dir.filePath("推荐书提交.zip");
  QFile old(zipPath);
  old.open(QIODevice::WriteOnly), old.write("an old zip"), old.close();
  WriteSubmissionZip(zipPath, json.fileName(), doc.fileName());

  QFile file(zipPath);
  file.open(QIODevice::ReadOnly);
  const QByteArray bytes = file.readAll();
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
  };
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
  small.maxEntrySize = 8;
  EXPECT_THROW(ReadSubmissionZip(GoodZip(), small), SubmissionZipError);
}

TEST(SubmissionZip, DamagedAndTruncatedZipsAreRefused) {
  const QByteArray zip = GoodZip();
  QByteArray flipped = zip;
  flipped[40] = char(flipped[40] ^ 0x5A);  // inside the first entry's data
  for (const QByteArray& bytes :
       {zip.left(zip.size() / 2), zip.left(zip.size() - 1), flipped, QByteArray("junk")})
    EXPECT_THROW(ReadSubmissionZip(bytes), SubmissionZipError);
}

class DecodeTest : public ::testing::Test {
 protected:
  QString Package(const QByteArray& bytes) {
    QFile f(dir_.filePath("in/推荐书提交.kvxd"));
    QDir().mkpath(dir_.filePath("in"));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return f.fileName();
  }
  // Every file under the temporary folder, outside the package's own folder.
  QStringList FilesOutsideInput() const {
    QStringList files;
    QDirIterator it(dir_.path(), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString f = it.next();
      if (!f.startsWith(dir_.filePath("in/"))) files << QDir(dir_.path()).relativeFilePath(f);
    }
    files.sort();
    return files;
  }
  QTemporaryDir dir_;
  PackageSettings settings_ = PackageSettings::Defaults();
};

TEST_F(DecodeTest, HostileOrBrokenPackagesAreUnreadableAndWriteNothing) {
  const QByteArray good = EncodePackage(GoodZip(), settings_);
  QByteArray flipped = good;
  flipped[50] = char(flipped[50] ^ 0x01);
  const QByteArray cases[] = {
      good.left(good.size() - 7),
      flipped,
      QByteArray("ES\x02") + good.mid(3),
      GoodZip(),  // a bare zip, not transformed
      EncodePackage(MakeZip({{"../../evil.json", kJson}, {"submit.doc", kDoc}}), settings_),
      EncodePackage(MakeZip({{"submit.json", kJson}, {"submit.doc", kDoc}, {"x", "y"}}), settings_),
      EncodePackage(MakeZip({{"submit.json", kJson}, {"submit.doc", QByteArray(8 << 20, ' ')}}),
                    settings_),
      // A document holding an entry a nomination may not hold.
      EncodePackage(MakeZip({{"submit.json", kJson},
                             {"submit.doc", MakeZip({{"word/document.xml", "<w:document/>"},
                                                     {"../../x", "outside"}})}}),
                    settings_),
  };
  for (const QByteArray& bytes : cases) {
    const DecodeResult r = DecodeSubmissionPackage(Package(bytes), dir_.filePath("out"), settings_);
    EXPECT_EQ(r.verdict, PackageVerdict::Unreadable) << r.line.toStdString();
    EXPECT_TRUE(r.line.startsWith("unreadable: ")) << r.line.toStdString();
    EXPECT_FALSE(r.line.contains(u'\n'));
    EXPECT_EQ(FilesOutsideInput(), QStringList());
  }
  const DecodeResult tooLarge =
      DecodeSubmissionPackage(Package(good), dir_.filePath("out"), settings_, 10);
  EXPECT_EQ(tooLarge.verdict, PackageVerdict::Unreadable);
}

TEST_F(DecodeTest, ASoundPackageIsWrittenIntoTheFolderAndJudged) {
  // A link placed where a file of the package goes is replaced, not followed.
  QDir().mkpath(dir_.filePath("out"));
  QFile::link(dir_.filePath("target.doc"), dir_.filePath("out/submit.doc"));
  const DecodeResult r = DecodeSubmissionPackage(Package(EncodePackage(GoodZip(), settings_)),
                                                 dir_.filePath("out"), settings_);
  EXPECT_EQ(r.verdict, PackageVerdict::Invalid);
  EXPECT_EQ(r.line, "invalid: submit.json holds no part of any award type");
  EXPECT_EQ(FilesOutsideInput(), QStringList({"out/submit.doc", "out/submit.json"}));
  EXPECT_FALSE(QFileInfo(dir_.filePath("out/submit.doc")).isSymLink());
}

}  // namespace
}  // namespace qelm
