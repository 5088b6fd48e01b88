// A new nomination of each award type opens in LibreOffice: converted headless
// to PDF, it shows the title, the award's name, the red button, the captions
// of its first table and the version footer.
#include "templates/layout.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace qelm::templates {
namespace {

constexpr int kTimeLimitMs = 180000;

// Runs a program to its end within the time limit; its exit code, or -1.
int RunProgram(const QString& program, const QStringList& args, QByteArray* out = nullptr) {
  QProcess process;
  process.start(program, args);
  if (!process.waitForFinished(kTimeLimitMs)) {
    process.kill();
    process.waitForFinished();
    return -1;
  }
  if (out) *out = process.readAllStandardOutput();
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString WithoutBlanks(QString text) {
  text.remove(QRegularExpression(QStringLiteral("\\s")));
  return text;
}

// The texts a reader sees on the form: title, award name, the first heading
// and the captions of the first table.
QStringList ExpectedTexts(const Layout& layout) {
  QStringList texts{layout.title, layout.awardName, QStringLiteral("单击进行检查保护"), layout.footer};
  for (const Block& b : layout.blocks) {
    if (b.kind == Block::Kind::Heading) texts << b.paragraph.text;
    if (b.kind != Block::Kind::Table) continue;
    for (const RowSpec& row : b.table.rows)
      if (!row.cells.front().text.isEmpty()) texts << row.cells.front().text;
    break;
  }
  return texts;
}

class OpensInLibreOffice : public ::testing::TestWithParam<const char*> {};

TEST_P(OpensInLibreOffice, ShowsTheFormsTexts) {
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (soffice.isEmpty() || pdftotext.isEmpty()) GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
  const QString award = QString::fromLatin1(GetParam());
  QFile layoutFile(QStringLiteral(QELM_SOURCE_DIR "/templates/%1.json").arg(award));
  ASSERT_TRUE(layoutFile.open(QIODevice::ReadOnly));
  const Layout layout = ParseLayout(QString::fromUtf8(layoutFile.readAll()));

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_EQ(RunProgram(QStringLiteral(QELM_BINARY), {"new", award, dir.filePath("doc")}), 0);
  const QString docx = dir.filePath(QStringLiteral("doc/推荐书.docx"));
  ASSERT_EQ(RunProgram(soffice, {"-env:UserInstallation=" + QUrl::fromLocalFile(dir.filePath("profile")).toString(),
                                 "--headless", "--convert-to", "pdf", "--outdir", dir.filePath("pdf"), docx}),
            0);
  const QString pdf = dir.filePath(QStringLiteral("pdf/推荐书.pdf"));
  ASSERT_TRUE(QFile::exists(pdf)) << "LibreOffice made no PDF";
  QByteArray text;
  ASSERT_EQ(RunProgram(pdftotext, {pdf, "-"}, &text), 0);
  const QString shown = WithoutBlanks(QString::fromUtf8(text));
  for (const QString& expected : ExpectedTexts(layout))
    EXPECT_TRUE(shown.contains(WithoutBlanks(expected))) << expected.toStdString();
}

INSTANTIATE_TEST_SUITE_P(SixAwards, OpensInLibreOffice, ::testing::Values("FMJ", "JBJ", "ZRJ", "GZJ", "JCJ", "HZJ"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace qelm::templates
