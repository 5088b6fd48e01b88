// qelm submit and decode as a script and the award office use them: a complete
// nomination of each award type goes into its package and comes out of it with
// the same data and a document LibreOffice opens; and a nomination LibreOffice
// has saved gives the same data to the check.
#include "addin/addin_main.h"
#include "complete_nomination.h"
#include "host/recording_ui_service.h"
#include "qelm_command.h"
#include "support/libreoffice.h"
#include "support/qt_printers.h"
#include "templates/builtin_templates.h"
#include "word/application.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qelm {
namespace {

using testing::Bytes;
using testing::CommandRun;
using testing::Qelm;

// The documents converted by one LibreOffice run; the names of those it could not open.
QStringList NotOpenedByLibreOffice(const QStringList& documents, const QString& workDir) {
  // The loop relies on Convert returning one PDF path per document in the same order. A PDF under
  // 1000 bytes counts as not opened, and so does a missing one, since QFileInfo gives size 0 for a
  // file that does not exist.
  const QStringList pdfs = libreoffice::Convert(documents, "pdf", "pdf", workDir + "/pdf");
  QStringList failed;
  for (qsizetype i = 0; i < documents.size(); ++i)
    if (QFileInfo(pdfs[i]).size() < 1000) failed << documents[i];
  return failed;
}

// For each built-in award this fills a nomination, lets check write its data as the reference,
// packs it with submit and unpacks it with decode, then compares. The LibreOffice step runs once
// after the loop over every decoded document, so the round trips are asserted even where
// LibreOffice is missing and the skip comes only then.
TEST(SubmitCommand, EveryAwardTypeRoundTripsThroughItsPackage) {
  ScopedUi quiet(std::make_unique<RecordingUiService>());
  QTemporaryDir dir;
  QFile passwordFile(dir.filePath("password"));
  // Submit reads the package password from this file through --password-file.
  ASSERT_TRUE(passwordFile.open(QIODevice::WriteOnly));
  passwordFile.write("Geheim 1\n");
  passwordFile.close();
  QStringList decodedDocs;
  for (const QString& award : templates::BuiltinAwards()) {
    SCOPED_TRACE(award.toStdString());
    const QString work = dir.filePath(award);
    QDir().mkpath(work);
    const QString doc = QDir(work).filePath(templates::NominationFileName());
    templates::CreateNomination(award, doc, "2026");
    InitiaMain(work, templates::NominationFileName(), award, 2026);
    testing::FillCompleteNomination();
    word::RunningWord().Documents()->Open(doc)->Close();

    // Check writes <award>.json into the work folder. Renaming it keeps it as the reference for
    // the decoded submit.json.
    const CommandRun check = Qelm({"check", doc});
    ASSERT_EQ(check.exitCode, 0) << check.out.toStdString();
    const QString expected = QDir(work).filePath("expected.json");
    ASSERT_TRUE(QFile::rename(QDir(work).filePath(award + ".json"), expected));

    const QString desktop = dir.filePath(award + "-desktop");
    const CommandRun submit =
        Qelm({"submit", doc, "--desktop", desktop, "--password-file", passwordFile.fileName()});
    ASSERT_EQ(submit.exitCode, 0) << submit.err.toStdString();
    const QString package = QDir(desktop).filePath("推荐书提交.kvxd");
    EXPECT_EQ(submit.out.trimmed(), package);
    EXPECT_EQ(QDir(desktop).entryList(QDir::Files), QStringList({"推荐书提交.kvxd"}));
    // The work folder must hold only the reference and the nomination, so submit may leave no file
    // or folder of its own there.
    EXPECT_EQ(QDir(work).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({"expected.json", templates::NominationFileName()}));

    const QString out = dir.filePath(award + "-decoded");
    const CommandRun decode = Qelm({"decode", package, out});
    EXPECT_EQ(decode.exitCode, 0) << decode.out.toStdString();
    // Decode must print exactly one line, which starts with the package path and the validity
    // summary, and nothing on stderr.
    EXPECT_TRUE(decode.out.startsWith(package + ": valid: " + award + " nomination of 2026"))
        << decode.out.toStdString() << decode.err.toStdString();
    EXPECT_EQ(decode.err, "");
    EXPECT_EQ(decode.out.count(u'\n'), 1);
    EXPECT_EQ(Bytes(out + "/submit.json"), Bytes(expected));
    // Every decoded document is named submit.doc, so each copy is renamed after its award to keep
    // the names apart in the one LibreOffice run.
    const QString copy = dir.filePath("lo/" + award + ".doc");
    QDir().mkpath(dir.filePath("lo"));
    QFile::copy(out + "/submit.doc", copy);
    decodedDocs << copy;
  }
  if (!libreoffice::Available()) GTEST_SKIP() << "LibreOffice is not installed";
  // An empty list means every decoded document gave a PDF of at least 1000 bytes.
  EXPECT_EQ(NotOpenedByLibreOffice(decodedDocs, dir.filePath("lo")), QStringList());
}

TEST(SubmitCommand, TheCheckGivesTheSameDataAfterLibreOfficeSavedTheNomination) {
  if (!libreoffice::Available()) GTEST_SKIP() << "LibreOffice or poppler-utils are not installed";
  ScopedUi quiet(std::make_unique<RecordingUiService>());
  QTemporaryDir dir;
  const QString doc = dir.filePath(templates::NominationFileName());
  templates::CreateNomination("FMJ", doc, "2026");
  InitiaMain(dir.path(), templates::NominationFileName(), "FMJ", 2026);
  testing::FillCompleteNomination();
  word::RunningWord().Documents()->Open(doc)->Close();

  const CommandRun before = Qelm({"check", doc});
  ASSERT_EQ(before.exitCode, 0) << before.out.toStdString();
  const QByteArray data = Bytes(dir.filePath("FMJ.json"));
  ASSERT_FALSE(data.isEmpty());

  QTemporaryDir out;
  // SaveAsDocx gives the path of the file LibreOffice wrote, or an empty string when it wrote
  // none.
  const QString saved = libreoffice::SaveAsDocx(doc, out.path());
  ASSERT_FALSE(saved.isEmpty()) << "LibreOffice did not save the nomination";
  // The saved file replaces the nomination under the same name, because check is given the same
  // path both times.
  ASSERT_TRUE(QFile::remove(doc));
  ASSERT_TRUE(QFile::copy(saved, doc));
  // Removing the first check's output makes the final comparison read a file that the second check
  // wrote, not the one left over.
  ASSERT_TRUE(QFile::remove(dir.filePath("FMJ.json")));
  const CommandRun after = Qelm({"check", doc});
  EXPECT_EQ(after.exitCode, 0) << after.out.toStdString();
  EXPECT_EQ(Bytes(dir.filePath("FMJ.json")), data);
}

}  // namespace
}  // namespace qelm
