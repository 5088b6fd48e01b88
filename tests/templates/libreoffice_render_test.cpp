// A new nomination of each award type opens in LibreOffice: converted headless
// to PDF, it shows the title, the award's name, the red button, the captions
// of its first table and the version footer; and LibreOffice puts every
// bookmark on the page that the back end's estimator (qelm pages) gives.
#include "libreoffice_pdf.h"
#include "templates/layout.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace qelm::templates {
namespace {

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

TEST_P(OpensInLibreOffice, ShowsTheFormsTextsWithTheBookmarksOnTheirEstimatedPages) {
  if (!LibreOfficeAvailable()) GTEST_SKIP() << "LibreOffice or poppler-utils are not installed";
  const QString award = QString::fromLatin1(GetParam());
  QFile layoutFile(QStringLiteral(QELM_SOURCE_DIR "/templates/%1.json").arg(award));
  ASSERT_TRUE(layoutFile.open(QIODevice::ReadOnly));
  const Layout layout = ParseLayout(QString::fromUtf8(layoutFile.readAll()));

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_EQ(RunProgram(QStringLiteral(QELM_BINARY), {"new", award, dir.filePath("doc")}), 0);
  const QString docx = dir.filePath(QStringLiteral("doc/推荐书.docx"));
  const RenderedPdf pdf = RenderWithLibreOffice(docx, dir.path());
  ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
  const QString shown = WithoutBlanks(pdf.text);
  for (const QString& expected : ExpectedTexts(layout))
    EXPECT_TRUE(shown.contains(WithoutBlanks(expected))) << expected.toStdString();

  QByteArray estimate;
  ASSERT_EQ(RunProgram(QStringLiteral(QELM_BINARY), {"pages", docx}, &estimate), 0);
  QStringList lines = QString::fromUtf8(estimate).split('\n', Qt::SkipEmptyParts);
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_EQ(lines.takeLast().section('\t', 1).toInt(), pdf.pages) << "page count";
  for (const QString& line : lines) {
    const QString name = line.section('\t', 0, 0);
    const auto page = pdf.bookmarks.find(name.toLower());
    if (page == pdf.bookmarks.end())
      ADD_FAILURE() << "LibreOffice does not show " << name.toStdString();
    else
      EXPECT_EQ(line.section('\t', 1).toInt(), page->second) << name.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(SixAwards, OpensInLibreOffice, ::testing::Values("FMJ", "JBJ", "ZRJ", "GZJ", "JCJ", "HZJ"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace qelm::templates
