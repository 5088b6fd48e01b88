// qelm submit, unprotect and decode as a script and the award office use
// them: a complete nomination of each award type goes into its package and
// comes out of it with the same data and a document LibreOffice opens.
#include "complete_nomination.h"
#include "host/host_main.h"
#include "host/recording_ui_service.h"
#include "support/libreoffice.h"
#include "support/qt_printers.h"
#include "templates/builtin_templates.h"
#include "word/application.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qelm {
namespace {

struct CommandRun {
  int exitCode = -1;
  QString out;
  QString err;
};

CommandRun Qelm(const QStringList& args, const QByteArray& input = {}) {
  QProcess process;
  process.start(QStringLiteral(QELM_BINARY), args);
  process.write(input);
  process.closeWriteChannel();
  process.waitForFinished(180000);
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The documents converted by one LibreOffice run; the names of those it could not open.
QStringList NotOpenedByLibreOffice(const QStringList& documents, const QString& workDir) {
  const QStringList pdfs = libreoffice::Convert(documents, "pdf", "pdf", workDir + "/pdf");
  QStringList failed;
  for (qsizetype i = 0; i < documents.size(); ++i)
    if (QFileInfo(pdfs[i]).size() < 1000) failed << documents[i];
  return failed;
}

TEST(SubmitCommand, EveryAwardTypeRoundTripsThroughItsPackage) {
  ScopedUi quiet(std::make_unique<RecordingUiService>());
  QTemporaryDir dir;
  QFile passwordFile(dir.filePath("password"));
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
    EXPECT_EQ(QDir(work).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({"expected.json", templates::NominationFileName()}));

    const QString out = dir.filePath(award + "-decoded");
    const CommandRun decode = Qelm({"decode", package, out});
    EXPECT_EQ(decode.exitCode, 0) << decode.out.toStdString();
    EXPECT_TRUE(decode.out.startsWith(package + ": valid: " + award + " nomination of 2026"))
        << decode.out.toStdString() << decode.err.toStdString();
    EXPECT_EQ(decode.err, "");
    EXPECT_EQ(decode.out.count(u'\n'), 1);
    EXPECT_EQ(Bytes(out + "/submit.json"), Bytes(expected));
    const QString copy = dir.filePath("lo/" + award + ".doc");
    QDir().mkpath(dir.filePath("lo"));
    QFile::copy(out + "/submit.doc", copy);
    decodedDocs << copy;
  }
  if (!libreoffice::Available()) GTEST_SKIP() << "LibreOffice is not installed";
  EXPECT_EQ(NotOpenedByLibreOffice(decodedDocs, dir.filePath("lo")), QStringList());
}

TEST(SubmitCommand, ASubmittedNominationRefusesChangesUntilItIsUnprotected) {
  ScopedUi quiet(std::make_unique<RecordingUiService>());
  QTemporaryDir dir;
  const QString doc = dir.filePath(templates::NominationFileName());
  templates::CreateNomination("JBJ", doc, "2026");
  InitiaMain(dir.path(), templates::NominationFileName(), "JBJ", 2026);
  testing::FillCompleteNomination();
  word::RunningWord().Documents()->Open(doc)->Close();

  // Mismatched entries on a terminal are not possible through a pipe: the
  // password comes from standard input's first line; a blank one is refused.
  const CommandRun blank = Qelm({"submit", doc, "--desktop", dir.filePath("desk")}, "  \n");
  EXPECT_EQ(blank.exitCode, 1);
  EXPECT_TRUE(blank.err.contains("请输入密码")) << blank.err.toStdString();
  EXPECT_EQ(QDir(dir.filePath("desk")).entryList(QDir::Files), QStringList());

  ASSERT_EQ(Qelm({"submit", doc, "--desktop", dir.filePath("desk")}, "p@ss\n").exitCode, 0);
  const QString notice = "文档受到保护，请先”解除保护“";
  const CommandRun field = Qelm({"field", doc, "bProjectName", "杂交水稻"});
  EXPECT_EQ(field.exitCode, 1);
  EXPECT_TRUE(field.err.contains(notice)) << field.err.toStdString();
  QFile values(dir.filePath("values.json"));
  values.open(QIODevice::WriteOnly), values.write("{}"), values.close();
  const CommandRun write =
      Qelm({"write", doc, "projectRecommendUnitSuggestion", values.fileName()});
  EXPECT_EQ(write.exitCode, 1);
  EXPECT_TRUE(write.err.contains(notice)) << write.err.toStdString();
  const CommandRun again = Qelm({"submit", doc, "--desktop", dir.filePath("desk")}, "other\n");
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_TRUE(again.err.contains(notice));

  const CommandRun wrong = Qelm({"unprotect", doc}, "p@ss \n");
  EXPECT_EQ(wrong.exitCode, 1);
  EXPECT_TRUE(wrong.err.contains("密码错误")) << wrong.err.toStdString();
  EXPECT_EQ(Qelm({"field", doc, "bProjectName", "杂交水稻"}).exitCode, 1);
  const CommandRun right = Qelm({"unprotect", doc}, "p@ss\n");
  EXPECT_EQ(right.exitCode, 0) << right.err.toStdString();
  EXPECT_EQ(Qelm({"write", doc, "projectRecommendUnitSuggestion", values.fileName()}).exitCode, 0);
  EXPECT_EQ(Qelm({"field", doc, "bProjectName", "杂交水稻"}).exitCode, 0);
}

}  // namespace
}  // namespace qelm
