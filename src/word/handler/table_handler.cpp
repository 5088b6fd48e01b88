#include "word/handler/table_handler.h"

#include "profile/text_rules.h"
#include "word/automation_error.h"
#include "word/selection.h"

namespace qelm::word {
namespace {

// A bookmark the part's table range must name; `what` says which.
QString RequiredName(const QString& name, const char* what) {
  const QString trimmed = TrimBlank(name);
  if (trimmed.isEmpty())
    throw AutomationError(
        QStringLiteral("the part's profile names no bookmark %1").arg(QLatin1String(what)));
  return trimmed;
}

// How many empty paragraphs (at most two, none before `floor`) stand directly
// before `position`: the separator an insertion puts before a new table.
int EmptyParagraphsBefore(Document& doc, int position, int floor) {
  int count = 0;
  while (count < 2) {
    const int mark = position - count - 1;
    if (mark < floor || doc.Range(mark, mark + 1)->Text() != QStringLiteral("\r")) break;
    if (mark > 0) {
      const QString before = doc.Range(mark - 1, mark)->Text();
      if (!before.endsWith(u'\r') && !before.endsWith(u'\a')) break;
    }
    ++count;
  }
  return count;
}

}  // namespace

QString TTableHandler::GetCellText(int Cell_X, int Cell_Y, const TablePtr& myTable) {
  if (Cell_X == 0 && Cell_Y == 0) return QStringLiteral("0");
  return ReadCellText(Cell_X, Cell_Y, myTable).value_or(QStringLiteral("0"));
}

std::optional<QString> TTableHandler::ReadCellText(int Cell_X, int Cell_Y,
                                                   const TablePtr& myTable) {
  if (!myTable) return std::nullopt;
  try {
    RangePtr r = myTable->Cell(Cell_X, Cell_Y)->Range();
    r->SetEnd(r->End() - 1);
    return TrimBlankRight(r->Text());
  } catch (const CellOutOfRange&) {  // no such cell
    return std::nullopt;
  } catch (const WrongState&) {  // the table was deleted
    return std::nullopt;
  }
}

QString TTableHandler::SetCellText(int Cell_X, int Cell_Y, const TablePtr& myTable,
                                   const QString& strResult) {
  if (Cell_X == 0 && Cell_Y == 0) return QStringLiteral("0");
  if (!myTable) return QString();
  CellPtr cell;
  try {
    cell = myTable->Cell(Cell_X, Cell_Y);
  } catch (const CellOutOfRange&) {  // a cell beyond the table is not written
    return QString();
  } catch (const WrongState&) {  // nor one of a deleted table
    return QString();
  }
  cell->Range()->SetText(TrimBlankRight(strResult));
  return QString();
}

int TTableHandler::AdjustPageRows(int nRowsPerpage, int nLineCountNow,
                                  const rules::PartModel& part) {
  const TablePtr table = part.tableIndex > 0
                             ? FWordDoc->Tables()->Item(part.tableIndex)
                             : FWordDoc->Bookmarks()
                                   ->Item(RequiredName(part.rangeStart, "where its tables start"))
                                   ->Range()
                                   ->Tables()
                                   ->Item(1);
  const auto rows = table->Rows();
  const int n = nRowsPerpage;
  // A page of rows goes in or out as a whole: empty copies of row n before
  // it, or rows n to 2n - 1 deleted as one range.
  if (nLineCountNow >= n && rows->Count() <= n) {
    const RowPtr model = rows->Item(n);
    for (int i = 0; i < n; ++i) rows->Add(model);
  } else if (nLineCountNow < n && rows->Count() > n) {
    const RangePtr page = rows->Item(n)->Range();
    page->SetEnd(rows->Item(2 * n - 1)->Range()->End());
    page->Delete();
  }
  return 0;
}

int TTableHandler::AdjustTableCounts(int nTableCountBefore, int nTableCountNow,
                                     const rules::PartModel& part) {
  const QString start = RequiredName(part.rangeStart, "where its tables start");
  const QString end = RequiredName(part.rangeEnd, "where its tables end");
  const QString insertAt = RequiredName(part.insertPoint, "where a new table goes");

  for (int i = 1; i < nTableCountBefore; ++i) RemoveSecondTable(start, end);

  const SelectionPtr selection = FWordDoc->Selection();
  for (int i = 1; i < nTableCountNow; ++i) {
    Span(start, end)->Tables()->Item(1)->Range()->Copy();
    FWordDoc->Bookmarks()->Item(insertAt)->Range()->Select();
    selection->SetEnd(selection->Start());  // text the bookmark holds stays
    selection->TypeParagraph();
    selection->TypeParagraph();
    selection->Paste();
  }
  return 0;
}

int TTableHandler::GetTableCountBetweenBookmarks(const QString& bFirstName,
                                                 const QString& bSecondName) {
  const auto bookmarks = FWordDoc->Bookmarks();
  RangePtr r = bookmarks->Item(bFirstName)->Range();
  r->SetEnd(bookmarks->Item(bSecondName)->Range()->End());
  return r->Tables()->Count();
}

// From the end of the start bookmark to the start of the end bookmark.
RangePtr TTableHandler::Span(const QString& startBookmark, const QString& endBookmark) {
  const auto bookmarks = FWordDoc->Bookmarks();
  RangePtr span = bookmarks->Item(startBookmark)->Range();
  span->SetStart(span->End());
  span->SetEnd(bookmarks->Item(endBookmark)->Range()->Start());
  return span;
}

void TTableHandler::RemoveSecondTable(const QString& startBookmark, const QString& endBookmark) {
  const RangePtr span = Span(startBookmark, endBookmark);
  const RangePtr table = span->Tables()->Item(2)->Range();
  const int from = table->Start() - EmptyParagraphsBefore(*FWordDoc, table->Start(), span->Start());
  FWordDoc->Range(from, table->End())->Delete();
}

}  // namespace qelm::word
