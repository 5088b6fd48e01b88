// The pages the editor paints are the pages the page numbers and the page
// limits are judged on: every line lies on the page the estimator gives its
// first character, every bookmark on the page `qelm pages` reports, for each
// award type's nomination, new and with long texts.
#include "editor_fixture.h"

#include "addin/addin_main.h"
#include "document/part_list.h"
#include "document/recommendation_operations.h"
#include "document/word_recommendation.h"
#include "profile/award_model.h"
#include "word/docx/docx_document.h"
#include "word/wd_constants.h"

namespace qelm::testing {
namespace {

class PageLayoutTest : public EditorFixture {
 protected:
  // Every bookmark's page in the view equals Information(wdActiveEndPageNumber).
  void ExpectViewAgrees(const QString& path) {
    const word::DocumentPtr doc = word::RunningWord().Documents()->Open(path);
    auto& docx = dynamic_cast<word::docx::DocxDocument&>(*doc);
    const word::PageLayout pages = word::LayOutPages(docx.Layout(), docx.Estimator());
    ASSERT_EQ(pages.pages.size(), doc->Content()->Information(word::wdNumberOfPagesInDocument));
    const auto bookmarks = doc->Bookmarks();
    ASSERT_GT(bookmarks->Count(), 5);
    for (int i = 1; i <= bookmarks->Count(); ++i) {
      const auto range = bookmarks->Item(i)->Range();
      const int end = range->End() > range->Start() ? range->End() - 1 : range->Start();
      EXPECT_EQ(pages.PageOf(end), range->Information(word::wdActiveEndPageNumber))
          << bookmarks->Item(i)->Name().toStdString() << " in " << path.toStdString();
    }
    for (int p = 0; p < pages.pages.size(); ++p)
      for (const word::LaidOutLine& line : pages.pages[p].lines)
        ASSERT_EQ(docx.Estimator().PageOf(docx.Layout(), line.start), p + 1)
            << "line at " << line.start;
  }
};

TEST_F(PageLayoutTest, EveryAwardTypesNominationShowsTheEstimatorsPages) {
  for (const QString& award : templates::BuiltinAwards()) ExpectViewAgrees(NewNomination(award));
}

TEST_F(PageLayoutTest, TextsThatRunOverPagesStayOnTheEstimatorsPages) {
  const QString path = NewNomination(QStringLiteral("FMJ"));
  InitiaMain(QFileInfo(path).absolutePath(), QFileInfo(path).fileName(), QStringLiteral("FMJ"),
             2026);
  const rules::AwardModel& model = rules::ModelOf(Ctx().ProfileInfoStr);
  // A summary in its table cell over more than a page, and a page-limited text of several pages.
  for (const auto& [part, paragraphs] :
       {std::pair{QStringLiteral("fmjProjectSummary"), 30},
        std::pair{QStringLiteral("fmjProjectTechnologyInvention"), 60}}) {
    PartList values;
    values.setValue(
        QStringLiteral("textPagesContent"),
        QStringLiteral(
            "本项目针对水稻育种中的关键技术问题开展了系统研究，取得了 3 项 key results。\r")
            .repeated(paragraphs));
    PartListForm form(values, *model.Part(part));
    PartList list;
    auto doc = CreateRecommendation(QStringLiteral("FMJ"), path, Ctx().ProfileInfoStr, 0);
    SaveOperations().Invoke(QStringLiteral("SaveSingleTableFixedRowsInfoToWord"), *doc,
                            Ctx().ProfileInfoStr, list, part, form,
                            QStringLiteral("TFMJRecommendation"), 0);
    doc->Release();
  }
  ExpectViewAgrees(path);
}

}  // namespace
}  // namespace qelm::testing
