// The editor's view of each award type's new nomination against LibreOffice's
// rendering of the same file: the same number of pages, and every label (the
// placeholders a nominator clicks) on the same page. Skips without
// LibreOffice. The pictures of both side by side: editor_screenshots.
#include "editor_fixture.h"

#include "../templates/libreoffice_pdf.h"

namespace qelm::testing {
namespace {

class LibreOfficeViewTest : public EditorFixture {};

TEST_F(LibreOfficeViewTest, ViewShowsThePagesLibreOfficeShows) {
  if (!templates::LibreOfficeAvailable()) GTEST_SKIP() << "LibreOffice is not installed";
  for (const QString& award : templates::BuiltinAwards()) {
    const QString path = NewNomination(award);
    const editor::DocumentPicture picture = editor::Nomination::Open(path)->Picture();
    const templates::RenderedPdf pdf =
        templates::RenderWithLibreOffice(path, dir_.filePath(QStringLiteral("pdf")));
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
