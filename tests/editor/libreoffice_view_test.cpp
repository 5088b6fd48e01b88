// The editor's view of each award type's new nomination against LibreOffice's
// rendering of the same file: the same number of pages, and every label (the
// placeholders a nominator clicks) on the same page. Skips without
// LibreOffice. The pictures of both side by side: editor_screenshots.
#include "editor_fixture.h"

#include "support/libreoffice.h"

namespace qelm::testing {
namespace {

class LibreOfficeViewTest : public EditorFixture {};

TEST_F(LibreOfficeViewTest, ViewShowsThePagesLibreOfficeShows) {
  if (!libreoffice::Available()) GTEST_SKIP() << "LibreOffice is not installed";
  const QStringList awards = templates::BuiltinAwards();
  QStringList paths;
  for (const QString& award : awards) paths << NewNomination(award);
  // All six nominations in one LibreOffice call.
  const std::vector<libreoffice::RenderedPdf> pdfs =
      libreoffice::Render(paths, dir_.filePath(QStringLiteral("pdf")));
  for (qsizetype i = 0; i < awards.size(); ++i) {
    const QString& award = awards[i];
    const libreoffice::RenderedPdf& pdf = pdfs[i];
    const editor::DocumentPicture picture = editor::Nomination::Open(paths[i])->Picture();
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    EXPECT_EQ(picture.pages.pages.size(), pdf.pages) << award.toStdString();
    ASSERT_FALSE(picture.looks.labels.isEmpty());
    for (const word::LabelLook& label : picture.looks.labels) {
      const auto shown = pdf.bookmarks.find(label.name.toLower());
      ASSERT_NE(shown, pdf.bookmarks.end())
          << award.toStdString() << " " << label.name.toStdString();
      EXPECT_EQ(picture.pages.PageOf(label.start), shown->second)
          << award.toStdString() << " " << label.name.toStdString();
    }
  }
}

}  // namespace
}  // namespace qelm::testing
