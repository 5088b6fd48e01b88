// The page estimate against the pages LibreOffice prints: built documents of
// mixed Chinese and Latin text (headings, long paragraphs, page breaks) and a
// list table of at-least rows with cells of varying length are converted to
// PDF with a named destination per bookmark, and the page of every bookmark
// is compared with the estimator's. Skips without LibreOffice or poppler-utils.
#include "support/libreoffice.h"
#include "support/qt_printers.h"
#include "templates/docx_writer.h"
#include "word/application.h"
#include "word/wd_constants.h"

#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qelm::word {
namespace {

using templates::DocxWriter;
using templates::RowHeight;

const QString kFiller = QStringLiteral(
    "本项目针对重大工程中的关键技术问题开展系统研究，在2019年至2023年间取得了创新成果，发表SCI论文1"
    "2篇。");

QString Filler(int length) { return kFiller.repeated(length / kFiller.size() + 1).left(length); }

void BuildProse(const QString& path) {
  DocxWriter b;
  for (int part = 0; part < 8; ++part) {
    b.Paragraph().FontSize(16).Bookmarked(QStringLiteral("h%1").arg(part),
                                          QStringLiteral("第%1部分 标题").arg(part));
    auto p = b.Paragraph();
    for (int s = 0; s < 12 + part * 5; ++s)
      p.Bookmarked(QStringLiteral("t%1x%2").arg(part).arg(s), kFiller);
    if (part % 3 == 2) b.PageBreak();
    b.Paragraph();
  }
  b.Save(path);
}

void BuildListTable(const QString& path) {
  DocxWriter b;
  b.Paragraph(QStringLiteral("工作简历"));
  auto t = b.Table({2948, 3685, 2268}, 40, RowHeight{RowHeight::Rule::AtLeast, 907});
  for (int r = 1; r <= 40; ++r) {
    t.Cell(r, 1).Bookmarked(QStringLiteral("r%1").arg(r), Filler((r * 7 + 13) % 40 + 1));
    t.Cell(r, 2).Text(Filler((r * 11) % 40 + 1));
    t.Cell(r, 3).Text(Filler((r * 17 + 5) % 40 + 1));
  }
  b.Paragraph().Bookmarked(QStringLiteral("after"), QStringLiteral("end"));
  b.Save(path);
}

// Sections whose text fills a page to the foot: exact rows of 17.4 pt below a
// heading line. The first section ends with nothing but the empty paragraph
// carrying its break; in the second an empty bookmark paragraph no longer
// fits and goes on to the next page before the break.
void BuildFullSections(const QString& path) {
  DocxWriter b;
  for (int section = 1; section <= 2; ++section) {
    b.Paragraph().Bookmarked(QStringLiteral("h%1").arg(section),
                             QStringLiteral("第%1节").arg(section));
    auto t = b.Table({9000}, 39, RowHeight{RowHeight::Rule::Exact, 348});
    for (int r = 1; r <= 39; ++r) t.Cell(r, 1).Text(QStringLiteral("行%1").arg(r));
    if (section == 2)
      b.Paragraph().BookmarkStart(QStringLiteral("a")).BookmarkEnd(QStringLiteral("a"));
    b.SectionBreak();
  }
  b.Paragraph().Bookmarked(QStringLiteral("after"), QStringLiteral("end"));
  b.Paragraph();
  b.Save(path);
}

class PageEstimateAgainstLibreOffice : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!libreoffice::Available()) GTEST_SKIP() << "LibreOffice or poppler-utils are not installed";
  }

  // Converts the documents to PDF, in one LibreOffice run.
  void ConvertToPdf(const QStringList& paths) {
    printed_.clear();
    const std::vector<libreoffice::RenderedPdf> pdfs = libreoffice::Render(paths, dir_.path());
    for (qsizetype i = 0; i < paths.size(); ++i) {
      EXPECT_TRUE(pdfs[i].error.isEmpty()) << pdfs[i].error.toStdString();
      printed_.emplace(paths[i], pdfs[i]);
    }
  }

  // The page of each bookmark, and the page count, as LibreOffice printed them.
  std::map<QString, int> PrintedPages(const QString& docx, int* pageCount) {
    const libreoffice::RenderedPdf& pdf = printed_[docx];
    *pageCount = pdf.pages;
    return pdf.bookmarks;
  }

  void ExpectAgreement(const QString& docx) {
    int printedCount = 0;
    const std::map<QString, int> printed = PrintedPages(docx, &printedCount);
    ASSERT_GT(printed.size(), 20) << docx.toStdString();
    const DocumentPtr doc = RunningWord().Documents()->Open(docx);
    EXPECT_EQ(doc->Content()->Information(wdNumberOfPagesInDocument), printedCount)
        << docx.toStdString();
    int agreeing = 0;
    for (const auto& [name, page] : printed) {
      const int start = doc->Bookmarks()->Item(name)->Range()->Start();
      const int estimated = doc->Range(start, start)->Information(wdActiveEndPageNumber);
      EXPECT_LE(std::abs(estimated - page), 1) << name.toStdString();
      agreeing += estimated == page;
    }
    EXPECT_GE(agreeing * 100, printed.size() * 95)
        << agreeing << " of " << printed.size() << " bookmarks";
    doc->Close();
  }

  QTemporaryDir dir_;
  std::map<QString, libreoffice::RenderedPdf> printed_;
};

TEST_F(PageEstimateAgainstLibreOffice, ProseAndListTablePaginateAsPrinted) {
  const QString prose = dir_.filePath("prose.docx");
  const QString list = dir_.filePath("list.docx");
  BuildProse(prose);
  BuildListTable(list);
  ConvertToPdf({prose, list});
  ExpectAgreement(prose);
  ExpectAgreement(list);
}

TEST_F(PageEstimateAgainstLibreOffice, SectionBreakParagraphStaysOnAFullPage) {
  const QString docx = dir_.filePath("sections.docx");
  BuildFullSections(docx);
  ConvertToPdf({docx});
  const QMap<QString, int> expected{{"h1", 1}, {"h2", 2}, {"a", 3}, {"after", 4}};
  int printedCount = 0;
  const std::map<QString, int> printed = PrintedPages(docx, &printedCount);
  EXPECT_EQ(printedCount, 4);
  const DocumentPtr doc = RunningWord().Documents()->Open(docx);
  EXPECT_EQ(doc->Content()->Information(wdNumberOfPagesInDocument), 4);
  for (auto it = expected.begin(); it != expected.end(); ++it) {
    EXPECT_EQ(printed.count(it.key()) ? printed.at(it.key()) : 0, it.value())
        << "LibreOffice, " << it.key().toStdString();
    const int start = doc->Bookmarks()->Item(it.key())->Range()->Start();
    EXPECT_EQ(doc->Range(start, start)->Information(wdActiveEndPageNumber), it.value())
        << "estimator, " << it.key().toStdString();
  }
  doc->Close();
}

}  // namespace
}  // namespace qelm::word
