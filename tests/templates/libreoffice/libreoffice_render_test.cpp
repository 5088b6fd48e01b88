// A new nomination of each award type opens in LibreOffice: converted headless
// to PDF, it shows the title, the award's name, the red button, the captions
// of its first table and the version footer; and LibreOffice puts every
// bookmark on the page that the back end's estimator (qelm pages) gives.
#include "support/libreoffice.h"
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
  QStringList texts{layout.title, layout.awardName, QStringLiteral("单击进行检查保护"),
                    layout.footer};
  for (const Block& b : layout.blocks) {
    if (b.kind == Block::Kind::Heading) texts << b.paragraph.text;
    if (b.kind != Block::Kind::Table) continue;
    for (const RowSpec& row : b.table.rows)
      if (!row.cells.front().text.isEmpty()) texts << row.cells.front().text;
    break;
  }
  return texts;
}

// All six nominations go through one LibreOffice call.
TEST(OpensInLibreOffice, EachAwardShowsTheFormsTextsWithTheBookmarksOnTheirEstimatedPages) {
  if (!libreoffice::Available()) GTEST_SKIP() << "LibreOffice or poppler-utils are not installed";
  const QStringList awards = {"FMJ", "JBJ", "ZRJ", "GZJ", "JCJ", "HZJ"};
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QStringList docs;
  for (const QString& award : awards) {
    ASSERT_EQ(
        libreoffice::RunProgram(QStringLiteral(QELM_BINARY), {"new", award, dir.filePath(award)}),
        0);
    docs << dir.filePath(award + QStringLiteral("/推荐书.docx"));
  }
  const std::vector<libreoffice::RenderedPdf> pdfs = libreoffice::Render(docs, dir.path());

  for (qsizetype i = 0; i < awards.size(); ++i) {
    SCOPED_TRACE(awards[i].toStdString());
    const libreoffice::RenderedPdf& pdf = pdfs[i];
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    QFile layoutFile(QStringLiteral(QELM_SOURCE_DIR "/templates/%1.json").arg(awards[i]));
    ASSERT_TRUE(layoutFile.open(QIODevice::ReadOnly));
    const QString shown = WithoutBlanks(pdf.text);
    for (const QString& expected :
         ExpectedTexts(ParseLayout(QString::fromUtf8(layoutFile.readAll()))))
      EXPECT_TRUE(shown.contains(WithoutBlanks(expected))) << expected.toStdString();

    QByteArray estimate;
    ASSERT_EQ(libreoffice::RunProgram(QStringLiteral(QELM_BINARY), {"pages", docs[i]}, &estimate),
              0);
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
}

}  // namespace
}  // namespace qelm::templates
