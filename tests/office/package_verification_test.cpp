// The office's verification of a package, shared by qelm decode and the
// import: a sound package of every award type passes with its data; every
// damaged one is refused with one line saying which file and why.
#include "office/package_verification.h"

#include "office/package_decode.h"
#include "office/testing/sample_packages.h"
#include "office_samples.h"
#include "submit/package_transform.h"
#include "support/qt_printers.h"
#include "zip/zip_archive.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qelm::office {
namespace {

using namespace testing;

TEST(PackageVerification, ASoundPackageOfEveryAwardTypePasses) {
  for (const QString& award : AwardTypes()) {
    SCOPED_TRACE(award.toStdString());
    const VerifiedPackage p = VerifyPackage(Sample(award), PackageSettings::Defaults());
    EXPECT_EQ(p.awardCode, award);
    EXPECT_EQ(p.awardYear, 2026);
    EXPECT_EQ(p.sha256, PackageSha256(Sample(award)));
    EXPECT_EQ(p.sha256.size(), 64);
    EXPECT_GT(p.parts, 1);
    EXPECT_FALSE(p.root.isEmpty());
  }
}

TEST(PackageVerification, DamagedPackagesAreRefusedWithTheirReason) {
  for (const Damaged& d : DamagedPackages()) {
    SCOPED_TRACE(d.what);
    try {
      VerifyPackage(d.package, PackageSettings::Defaults());
      ADD_FAILURE() << "accepted";
    } catch (const PackageRefused& e) {
      EXPECT_TRUE(e.reason.contains(QString::fromUtf8(d.reason))) << e.reason.toStdString();
      EXPECT_FALSE(e.reason.contains(u'\n'));
    }
  }
}

class DecodeTest : public ::testing::Test {
 protected:
  QString Package(const QByteArray& bytes, const QString& name = "推荐书提交.kvxd") {
    const QString path = dir_.filePath("in/" + name);
    WriteFile(path, bytes);
    return path;
  }
  // Every file under the temporary folder, outside the packages' own folder.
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
  const QByteArray good = Sample("JBJ");
  QByteArray flipped = good;
  flipped[50] = char(flipped[50] ^ 0x01);
  const QByteArray cases[] = {
      good.left(good.size() - 7),
      flipped,
      QByteArray("ES\x02") + good.mid(3),
      DecodePackage(good, settings_),  // a bare zip, not transformed
      QByteArray(),
  };
  for (const QByteArray& bytes : cases) {
    const QString path = Package(bytes);
    const DecodeResult r = DecodePackageInto(path, dir_.filePath("out"), settings_);
    EXPECT_EQ(r.verdict, PackageVerdict::Unreadable) << r.line.toStdString();
    EXPECT_TRUE(r.line.startsWith(path + ": unreadable: ")) << r.line.toStdString();
    EXPECT_FALSE(r.line.contains(u'\n'));
    EXPECT_EQ(FilesOutsideInput(), QStringList());
  }
}

TEST_F(DecodeTest, ASoundPackageIsWrittenIntoTheFolderAndJudged) {
  // A link placed where a file of the package goes is replaced, not followed.
  QDir().mkpath(dir_.filePath("out"));
  QFile::link(dir_.filePath("target.doc"), dir_.filePath("out/submit.doc"));
  const QString path = Package(DamagedPackages()[3].package);
  const DecodeResult invalid = DecodePackageInto(path, dir_.filePath("out"), settings_);
  EXPECT_EQ(invalid.verdict, PackageVerdict::Invalid);
  EXPECT_EQ(invalid.line,
            path + ": invalid: submit.doc is a HZJ nomination, submit.json a FMJ one");
  EXPECT_EQ(FilesOutsideInput(), QStringList({"out/submit.doc", "out/submit.json"}));
  EXPECT_FALSE(QFileInfo(dir_.filePath("out/submit.doc")).isSymLink());

  const DecodeResult valid =
      DecodePackageInto(Package(Sample("GZJ")), dir_.filePath("out"), settings_);
  EXPECT_EQ(valid.verdict, PackageVerdict::Valid) << valid.line.toStdString();
  EXPECT_TRUE(valid.line.contains(": valid: GZJ nomination of 2026")) << valid.line.toStdString();
}

// A submit.doc holding entries named outside its package is refused by the
// entry's name, and decoding it writes nothing outside the chosen folder.
TEST_F(DecodeTest, EntriesNamedOutsideTheDocumentAreRefusedAndWrittenNowhere) {
  const SubmissionFiles fmj = FilesOf(Sample("FMJ"));
  const struct {
    const char* name;
    const char* reason;
  } odd[] = {{"../../x", "names a place outside the package"}, {"/abs_x", "has an absolute name"}};
  for (const auto& entry : odd) {
    SCOPED_TRACE(entry.name);
    zip::Writer doc;
    for (const zip::Entry& e : zip::ReadDirectory(fmj.doc, 10000))
      doc.AddDeflated(e.name, zip::Unpack(e, zip::PackedBytes(fmj.doc, e)));
    doc.AddDeflated(QString::fromUtf8(entry.name), "x");
    const QString path = Package(PackageOf({fmj.json, doc.Finish()}));
    const DecodeResult r = DecodePackageInto(path, dir_.filePath("out/deep"), settings_);
    EXPECT_EQ(r.verdict, PackageVerdict::Invalid) << r.line.toStdString();
    EXPECT_TRUE(r.line.startsWith(path + ": invalid: submit.doc is not a Word document (") &&
                r.line.contains(QString::fromUtf8(entry.reason)))
        << r.line.toStdString();
    EXPECT_EQ(FilesOutsideInput(), QStringList({"out/deep/submit.doc", "out/deep/submit.json"}));
  }
  EXPECT_FALSE(QFileInfo::exists("/abs_x"));
}

// The four packages a new user found `qelm decode` calling valid, as the
// command line sees them: refused with one line on stderr, nothing on stdout.
TEST_F(DecodeTest, TheCommandRefusesTheDamagedPackagesOnStandardError) {
  const std::vector<Damaged> damaged = DamagedPackages();
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(damaged[i].what);
    const QString path = Package(damaged[i].package, QString("d%1.kvxd").arg(i));
    const CommandRun run = Qelm({"decode", path, dir_.filePath("out")});
    EXPECT_EQ(run.exitCode, i == 0 ? 3 : 1);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.startsWith("qelm: " + path + ": ")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(damaged[i].reason))) << run.err.toStdString();
    EXPECT_EQ(run.err.count(u'\n'), 1);
  }
}

}  // namespace
}  // namespace qelm::office
