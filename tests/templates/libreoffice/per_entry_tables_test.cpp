// The tables that grow by pages. A one-table-per-entry part (completion
// persons and units) fills exactly one page, so that the copies the table
// handler adds for more entries each take a page of their own and the part
// after them moves on by one page per entry; a list table holds one page of
// rows, and its second page of rows moves what follows by one page. The
// estimator and LibreOffice agree on the grown documents.
#include "profile/award_model.h"
#include "profile/resource_text.h"
#include "support/libreoffice.h"
#include "templates/builtin_templates.h"
#include "word/application.h"
#include "word/handler/table_handler.h"
#include "word/wd_constants.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace qelm::templates {
namespace {

using word::wdActiveEndPageNumber;

// An award code paired with the profile part name under test; it also names each parameterised
// case.
struct EntryPart {
  const char* award;
  const char* part;
};

// gtest calls this to print a failing parameter as "award part".
void PrintTo(const EntryPart& p, std::ostream* os) { *os << p.award << " " << p.part; }

class PerEntryTable : public ::testing::TestWithParam<EntryPart> {};

TEST_P(PerEntryTable, EachEntryTakesOnePage) {
  const QString award = QString::fromLatin1(GetParam().award);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("doc.docx");
  QFile file(path);
  // The built-in template bytes are written straight to disk, and the write must store every byte.
  const QByteArray package = BuiltinTemplate(award);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(package) == package.size());
  file.close();
  // Null when the award's profile has no part of that name, which the assertion below catches.
  const rules::PartModel* part =
      rules::ModelOf(*LoadResourceText(award)).Part(QString::fromUtf8(GetParam().part));
  ASSERT_NE(part, nullptr);
  const QString start = part->rangeStart;
  const QString end = part->rangeEnd;

  word::DocumentPtr doc = word::RunningWord().Documents()->Open(path);
  auto pageOf = [&](const QString& bookmark) {
    return doc->Bookmarks()->Item(bookmark)->Range()->Information(wdActiveEndPageNumber);
  };
  // Builds the range between the end of the start bookmark and the start of the end bookmark. It
  // is rebuilt on each call so that it sees the tables the handler adds.
  auto span = [&] {
    word::RangePtr r = doc->Bookmarks()->Item(start)->Range();
    r->SetStart(r->End());
    r->SetEnd(doc->Bookmarks()->Item(end)->Range()->Start());
    return r;
  };
  const int firstPage = span()->Tables()->Item(1)->Range()->Information(wdActiveEndPageNumber);
  const int endPageBefore = pageOf(end);
  const int pagesBefore = doc->Content()->Information(word::wdNumberOfPagesInDocument);
  // Before any growth, the one table fills its page, so the part after it begins one page later.
  EXPECT_EQ(endPageBefore, firstPage + 1) << "the part after the table starts on the next page";

  constexpr int kEntries = 3;
  word::TTableHandler handler(word::RunningWord(), doc);
  // The test expects this call, given 1 and kEntries, to leave exactly kEntries tables in the
  // span.
  handler.AdjustTableCounts(1, kEntries, *part);
  const auto tables = span()->Tables();
  ASSERT_EQ(tables->Count(), kEntries);
  // Table k stands on firstPage + k − 1. With firstPage 5, the tables fall on 5, 6 and 7, and the
  // end bookmark moves from 6 to 8.
  for (int k = 1; k <= kEntries; ++k)
    EXPECT_EQ(tables->Item(k)->Range()->Information(wdActiveEndPageNumber), firstPage + k - 1)
        << "table " << k;
  EXPECT_EQ(pageOf(end), endPageBefore + kEntries - 1);
  const int pages = doc->Content()->Information(word::wdNumberOfPagesInDocument);
  EXPECT_EQ(pages, pagesBefore + kEntries - 1);
  // Saved and closed so that LibreOffice renders the grown document.
  doc->Save();
  doc->Close();

  // LibreOffice lays the grown part out the same way.
  if (!libreoffice::Available()) return;
  const libreoffice::RenderedPdf pdf = libreoffice::Render(path, dir.path());
  ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
  EXPECT_EQ(pdf.pages, pages);
  const auto shown = pdf.bookmarks.find(end.toLower());
  ASSERT_NE(shown, pdf.bookmarks.end()) << end.toStdString();
  // The PDF's bookmark keys are lower case, so the name is lowercased to find it.
  EXPECT_EQ(shown->second, endPageBefore + kEntries - 1) << end.toStdString();
}

// The first bookmark that starts after the table.
QString BookmarkAfter(const word::DocumentPtr& doc, const word::TablePtr& table) {
  // Scans the bookmarks in the collection's order and returns the first whose start is at or past
  // the table's end. It returns an empty string when none is.
  const int end = table->Range()->End();
  const auto bookmarks = doc->Bookmarks();
  for (int i = 1; i <= bookmarks->Count(); ++i)
    if (bookmarks->Item(i)->Range()->Start() >= end) return bookmarks->Item(i)->Name();
  return QString();
}

class ListTable : public ::testing::TestWithParam<EntryPart> {};

TEST_P(ListTable, ASecondPageOfRowsTakesOnePage) {
  const QString award = QString::fromLatin1(GetParam().award);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("doc.docx");
  QFile file(path);
  const QByteArray package = BuiltinTemplate(award);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(package) == package.size());
  file.close();
  const rules::PartModel* part =
      rules::ModelOf(*LoadResourceText(award)).Part(QString::fromUtf8(GetParam().part));
  ASSERT_NE(part, nullptr);
  // One page of rows; the handler call below doubles the table to two pages of rows.
  const int perPage = part->rowNumPerPage;

  word::DocumentPtr doc = word::RunningWord().Documents()->Open(path);
  const word::TablePtr table = doc->Tables()->Item(part->tableIndex);
  const QString after = BookmarkAfter(doc, table);
  ASSERT_FALSE(after.isEmpty());
  auto pageOf = [&](const QString& bookmark) {
    return doc->Bookmarks()->Item(bookmark)->Range()->Information(wdActiveEndPageNumber);
  };
  const int tablePage = table->Range()->Information(wdActiveEndPageNumber);
  const int afterPage = pageOf(after);

  word::TTableHandler handler(word::RunningWord(), doc);
  // With perPage 15, the table must hold 30 rows and end one page later, and the bookmark after it
  // must move on by one page.
  handler.AdjustPageRows(perPage, perPage, *part);
  ASSERT_EQ(table->Rows()->Count(), 2 * perPage);
  EXPECT_EQ(table->Range()->Information(wdActiveEndPageNumber), tablePage + 1);
  EXPECT_EQ(pageOf(after), afterPage + 1) << after.toStdString();
  const int pages = doc->Content()->Information(word::wdNumberOfPagesInDocument);
  doc->Save();
  doc->Close();

  if (!libreoffice::Available()) return;
  const libreoffice::RenderedPdf pdf = libreoffice::Render(path, dir.path());
  ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
  EXPECT_EQ(pdf.pages, pages);
  const auto shown = pdf.bookmarks.find(after.toLower());
  ASSERT_NE(shown, pdf.bookmarks.end()) << after.toStdString();
  EXPECT_EQ(shown->second, afterPage + 1) << after.toStdString();
}

// List tables are checked for five awards; HZJ has no case here.
INSTANTIATE_TEST_SUITE_P(
    SixAwards, ListTable,
    ::testing::Values(EntryPart{"FMJ", "awardInfo"}, EntryPart{"JBJ", "techPlanInfo"},
                      EntryPart{"ZRJ", "awardInfo"}, EntryPart{"GZJ", "workHistory"},
                      EntryPart{"JCJ", "awardInfo"}),
    [](const auto& info) { return std::string(info.param.award) + "_" + info.param.part; });

// Per-entry tables are checked only for the three project awards, each with its person and unit
// parts.
INSTANTIATE_TEST_SUITE_P(
    ProjectAwards, PerEntryTable,
    ::testing::Values(EntryPart{"FMJ", "completePersonInfo"}, EntryPart{"FMJ", "completeUnit"},
                      EntryPart{"JBJ", "completePersonInfo"}, EntryPart{"JBJ", "completeUnit"},
                      EntryPart{"ZRJ", "completePersonInfo"}, EntryPart{"ZRJ", "completeUnit"}),
    [](const auto& info) { return std::string(info.param.award) + "_" + info.param.part; });

}  // namespace
}  // namespace qelm::templates
