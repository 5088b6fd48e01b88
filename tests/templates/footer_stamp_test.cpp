// The version stamp of a protected nomination stands in the footer of every
// page of every section, in the document and as LibreOffice prints it.
#include "document/recommendation_operations.h"
#include "document/word_recommendation.h"
#include "host/recording_ui_service.h"
#include "host/ui_service.h"
#include "support/libreoffice.h"
#include "support/qt_printers.h"
#include "templates/builtin_templates.h"
#include "word/application.h"
#include "word/document.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qelm::templates {
namespace {

const QStringList kAwards = {"FMJ", "JBJ", "ZRJ", "GZJ", "JCJ", "HZJ"};
const QString kStamp = QStringLiteral("版本：1.1.");  // the templates' 版本：1.000.000, raised once

class FooterStampTest : public ::testing::Test {
 protected:
  FooterStampTest() : scopedUi_(std::make_unique<RecordingUiService>()) {}
  ~FooterStampTest() override {
    for (const QString& path : paths_) word::RunningWord().Documents()->Open(path)->Close();
  }

  // A new nomination of each award type, stamped as the protection stamps it and saved.
  void StampAll() {
    for (const QString& award : kAwards) {
      const QString path = dir_.filePath(award + ".docx");
      CreateNomination(award, path, "2026");
      paths_ << path;
      TWordRecommendation doc(path, QString(), 0);
      ASSERT_TRUE(doc.FResult) << award.toStdString();
      DocumentOperations().Invoke(QStringLiteral("AddPageFooter"), doc);
      doc.Release();
    }
  }

  ScopedUi scopedUi_;
  QTemporaryDir dir_;
  QStringList paths_;
};

TEST_F(FooterStampTest, EverySectionsFootersCarryTheStamp) {
  StampAll();
  for (const QString& path : paths_) {
    const auto sections = word::RunningWord().Documents()->Open(path)->Sections();
    ASSERT_GT(sections->Count(), 1)
        << path.toStdString();  // the free texts are sections of their own
    for (int s = 1; s <= sections->Count(); ++s) {
      // The footer a section's pages show: its own, else the one it inherits.
      const QString text = sections->Item(s)->Footers()->Item(1)->Range()->Text();
      EXPECT_TRUE(text.contains(kStamp))
          << path.toStdString() << " section " << s << ": " << text.toStdString();
    }
  }
}

TEST_F(FooterStampTest, LibreOfficePrintsTheStampOnEveryPage) {
  if (!libreoffice::Available()) GTEST_SKIP() << "LibreOffice or poppler-utils are not installed";
  StampAll();
  // One office start renders the six nominations.
  const std::vector<libreoffice::RenderedPdf> pdfs =
      libreoffice::Render(paths_, dir_.filePath("pdf"));
  ASSERT_EQ(pdfs.size(), std::size_t(kAwards.size()));
  for (int i = 0; i < kAwards.size(); ++i) {
    ASSERT_TRUE(pdfs[i].error.isEmpty()) << pdfs[i].error.toStdString();
    QStringList pages = pdfs[i].text.split(u'\f');
    if (pages.last().trimmed().isEmpty()) pages.removeLast();
    ASSERT_GT(pages.size(), 3) << kAwards[i].toStdString();
    for (int p = 0; p < pages.size(); ++p)
      EXPECT_TRUE(pages[p].contains(kStamp)) << kAwards[i].toStdString() << " page " << p + 1;
  }
}

}  // namespace
}  // namespace qelm::templates
