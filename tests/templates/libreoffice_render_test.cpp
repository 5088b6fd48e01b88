// A new nomination of each award type opens in LibreOffice: converted headless
// to PDF, it shows the title, the award's name, the red button, the captions
// of its first table and the version footer; and LibreOffice puts every
// bookmark on the page that the back end's estimator (qelm pages) gives.
#include "templates/layout.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include <map>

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

// The bookmark a PDF destination stands for: LibreOffice writes a percent sign
// as "25" before its two hex digits, an underscore as "5F", and renames the
// bookmark around a form field "NAME Copy N".
QString BookmarkOfDestination(QString name) {
  static const QRegularExpression kEscaped(QStringLiteral("25([0-9A-F]{2})"));
  QRegularExpressionMatch m;
  while ((m = kEscaped.match(name)).hasMatch())
    name.replace(m.capturedStart(), m.capturedLength(), QChar(m.captured(1).toInt(nullptr, 16)));
  name.replace(QStringLiteral("5F"), QStringLiteral("_"));
  name.remove(QRegularExpression(QStringLiteral(" Copy \\d+$")));
  return name.toLower();
}

// bookmark (lower case) -> page, from `pdfinfo -dests`.
std::map<QString, int> DestinationPages(const QString& dests) {
  static const QRegularExpression kLine(QStringLiteral("^\\s*(\\d+)\\s+\\[.*\\]\\s+\"(.*)\"$"));
  std::map<QString, int> pages;
  for (const QString& line : dests.split('\n')) {
    const QRegularExpressionMatch m = kLine.match(line);
    if (m.hasMatch()) pages.emplace(BookmarkOfDestination(m.captured(2)), m.captured(1).toInt());
  }
  return pages;
}

class OpensInLibreOffice : public ::testing::TestWithParam<const char*> {};

TEST_P(OpensInLibreOffice, ShowsTheFormsTextsWithTheBookmarksOnTheirEstimatedPages) {
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
  if (soffice.isEmpty() || pdftotext.isEmpty() || pdfinfo.isEmpty())
    GTEST_SKIP() << "LibreOffice or poppler-utils are not installed";
  const QString award = QString::fromLatin1(GetParam());
  QFile layoutFile(QStringLiteral(QELM_SOURCE_DIR "/templates/%1.json").arg(award));
  ASSERT_TRUE(layoutFile.open(QIODevice::ReadOnly));
  const Layout layout = ParseLayout(QString::fromUtf8(layoutFile.readAll()));

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_EQ(RunProgram(QStringLiteral(QELM_BINARY), {"new", award, dir.filePath("doc")}), 0);
  const QString docx = dir.filePath(QStringLiteral("doc/推荐书.docx"));
  const QString pdfWithBookmarks = QStringLiteral(
      "pdf:writer_pdf_Export:{\"ExportBookmarksToPDFDestination\":{\"type\":\"boolean\",\"value\":\"true\"}}");
  ASSERT_EQ(RunProgram(soffice, {"-env:UserInstallation=" + QUrl::fromLocalFile(dir.filePath("profile")).toString(),
                                 "--headless", "--convert-to", pdfWithBookmarks, "--outdir", dir.filePath("pdf"), docx}),
            0);
  const QString pdf = dir.filePath(QStringLiteral("pdf/推荐书.pdf"));
  ASSERT_TRUE(QFile::exists(pdf)) << "LibreOffice made no PDF";
  QByteArray text;
  ASSERT_EQ(RunProgram(pdftotext, {pdf, "-"}, &text), 0);
  const QString shown = WithoutBlanks(QString::fromUtf8(text));
  for (const QString& expected : ExpectedTexts(layout))
    EXPECT_TRUE(shown.contains(WithoutBlanks(expected))) << expected.toStdString();

  QByteArray estimate, dests, info;
  ASSERT_EQ(RunProgram(QStringLiteral(QELM_BINARY), {"pages", docx}, &estimate), 0);
  ASSERT_EQ(RunProgram(pdfinfo, {"-dests", pdf}, &dests), 0);
  ASSERT_EQ(RunProgram(pdfinfo, {pdf}, &info), 0);
  const std::map<QString, int> rendered = DestinationPages(QString::fromUtf8(dests));
  QStringList lines = QString::fromUtf8(estimate).split('\n', Qt::SkipEmptyParts);
  ASSERT_FALSE(lines.isEmpty());
  const int estimatedCount = lines.takeLast().section('\t', 1).toInt();
  const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info));
  ASSERT_TRUE(pages.hasMatch());
  EXPECT_EQ(estimatedCount, pages.captured(1).toInt()) << "page count";
  for (const QString& line : lines) {
    const QString name = line.section('\t', 0, 0);
    const auto page = rendered.find(name.toLower());
    if (page == rendered.end()) {
      ADD_FAILURE() << "LibreOffice does not show " << name.toStdString();
      continue;
    }
    EXPECT_EQ(line.section('\t', 1).toInt(), page->second) << name.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(SixAwards, OpensInLibreOffice, ::testing::Values("FMJ", "JBJ", "ZRJ", "GZJ", "JCJ", "HZJ"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace qelm::templates
