// A submission stopped half-way (a kill after the package step) is finished or
// undone when the editor opens the nomination, as every command that writes
// it does: with its package written, the protected copy takes the
// nomination's place and the user is told; without, the nomination stays as
// it was with the older package. Nothing of the run is left behind.
#include "editor_fixture.h"
#include "submit/package_settings.h"
#include "submit/package_transform.h"
#include "submit/submission_journal.h"
#include "support/file_bytes.h"
#include "support/qt_printers.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace qelm::testing {
namespace {

QStringList Everything(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

class InterruptedSubmission : public EditorFixture {};

TEST_F(InterruptedSubmission, IsFinishedOrUndoneWhenTheEditorOpensTheNomination) {
  const struct {
    const char* award;
    bool packageWritten;
  } runs[] = {{"ZRJ", false}, {"JBJ", true}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.packageWritten ? "package written" : "package not written");
    ui_->Clear();
    const QString path = NewNomination(run.award);
    const QString folder = QFileInfo(path).absolutePath();
    const QString desktop = QDir(folder).filePath("desk");
    ASSERT_TRUE(QDir().mkpath(desktop));
    const QString package = QDir(desktop).filePath("推荐书提交.kvxd");
    const QString zip = QDir(desktop).filePath("推荐书提交.zip");
    const QByteArray original = Bytes(path);

    // The protected copy staged beside the nomination (here told apart by its
    // year), the zip, the journal, and the new package or still the older one.
    const QString staged = SubmissionJournal::StagedPathFor(path);
    ASSERT_TRUE(QFile::copy(path, staged));
    {
      auto doc = word::RunningWord().Documents()->Open(staged);
      doc->Variables()->Item(QStringLiteral("AwardYear"))->SetValue(QStringLiteral("2027"));
      doc->Save();
      doc->Close();
    }
    const QByteArray protectedCopy = Bytes(staged);
    const QByteArray zipBytes = "the zip of submit.json and submit.doc";
    Put(zip, zipBytes);
    const QByteArray oldPackage = "an older package";
    Put(package,
        run.packageWritten ? EncodePackage(zipBytes, PackageSettings::Defaults()) : oldPackage);
    const QByteArray packageBytes = Bytes(package);
    SubmissionJournal{package, zip,
                      QCryptographicHash::hash(zipBytes, QCryptographicHash::Sha256).toHex()}
        .Write(path);

    const std::unique_ptr<editor::Nomination> opened = editor::Nomination::Open(path);
    EXPECT_EQ(Bytes(path), run.packageWritten ? protectedCopy : original);
    EXPECT_EQ(opened->document()->Variables()->Item(QStringLiteral("AwardYear"))->Value(),
              run.packageWritten ? "2027" : "2026");
    EXPECT_EQ(Bytes(package), packageBytes);
    EXPECT_EQ(Everything(folder), QStringList({"desk", "推荐书.docx"}));
    EXPECT_EQ(Everything(desktop), QStringList({"推荐书提交.kvxd"}));
    EXPECT_EQ(ui_->texts(), run.packageWritten
                                ? QStringList({"上次中断的提交已经完成，提交文件已保存在桌面"})
                                : QStringList());
  }
}

}  // namespace
}  // namespace qelm::testing
