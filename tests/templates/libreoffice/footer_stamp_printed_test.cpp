// The footer stamp as LibreOffice prints it: on every page of every section.
#include "footer_stamp_fixture.h"
#include "support/libreoffice.h"
#include "support/qt_printers.h"

namespace qelm::templates {
namespace {

TEST_F(FooterStampTest, LibreOfficePrintsTheStampOnEveryPage) {
  if (!libreoffice::Available()) GTEST_SKIP() << "LibreOffice or poppler-utils are not installed";
  StampAll();
  // One office start renders the six nominations.
  const std::vector<libreoffice::RenderedPdf> pdfs =
      libreoffice::Render(paths_, dir_.filePath("pdf"));
  ASSERT_EQ(pdfs.size(), std::size_t(kStampedAwards.size()));
  for (int i = 0; i < kStampedAwards.size(); ++i) {
    ASSERT_TRUE(pdfs[i].error.isEmpty()) << pdfs[i].error.toStdString();
    QStringList pages = pdfs[i].text.split(u'\f');
    if (pages.last().trimmed().isEmpty()) pages.removeLast();
    ASSERT_GT(pages.size(), 3) << kStampedAwards[i].toStdString();
    for (int p = 0; p < pages.size(); ++p)
      EXPECT_TRUE(pages[p].contains(kStamp))
          << kStampedAwards[i].toStdString() << " page " << p + 1;
  }
}

}  // namespace
}  // namespace qelm::templates
