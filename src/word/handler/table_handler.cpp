#include "word/handler/table_handler.h"

#include "profile/json/json_reader.h"
#include "profile/text_rules.h"
#include "word/automation_error.h"
#include "word/selection.h"

namespace qelm::word {
namespace {

json::Value ParsePartProfile(const QString& profileInfoStr) {
  try {
    json::Value part = json::Parse(profileInfoStr);
    if (part.isObject()) return part;
  } catch (const json::ParseError&) {
  }
  throw AutomationError(QStringLiteral("the part's profile text is not a JSON object"));
}

QString RequiredName(const json::Value& part, const QString& path) {
  const json::Value* value = part.at(path);
  const QString name = value ? TrimBlank(value->toString()) : QString();
  if (name.isEmpty())
    throw AutomationError(QStringLiteral("the part's profile names no %1").arg(path));
  return name;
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
                                  const QString& profileInfoStr) {
  const json::Value part = ParsePartProfile(profileInfoStr);
  const json::Value* index = part.at(QStringLiteral("TableIndex"));
  const int tableIndex = index ? static_cast<int>(index->toInteger()) : 0;
  const TablePtr table =
      tableIndex > 0 ? FWordDoc->Tables()->Item(tableIndex)
                     : FWordDoc->Bookmarks()
                           ->Item(RequiredName(part, QStringLiteral("TableRange.RangeStart")))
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
                                     const QString& profileInfoStr) {
  const json::Value part = ParsePartProfile(profileInfoStr);
  const QString start = RequiredName(part, QStringLiteral("TableRange.RangeStart"));
  const QString end = RequiredName(part, QStringLiteral("TableRange.RangeEnd"));
  const QString insertAt = RequiredName(part, QStringLiteral("TableRange.InsertNewTablePoint"));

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
