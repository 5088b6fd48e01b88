// The version stamp of a protected nomination stands in the footer of every
// page of every section of the document.
#include "footer_stamp_fixture.h"
#include "support/qt_printers.h"

namespace qelm::templates {
namespace {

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

}  // namespace
}  // namespace qelm::templates
