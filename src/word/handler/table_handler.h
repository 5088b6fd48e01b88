// Table work of the part engine: single cells by 1-based (row, column), a
// list table that grows from one page of rows to two and back, and the
// one-table-per-entry parts that gain or lose whole tables.
//
// The part these operations take is the part's typed model
// (profile/award_model.h): its table index and the bookmarks of its range.
#pragma once

#include <optional>

#include "profile/award_model.h"
#include "word/handler/kvx_handler.h"
#include "word/table.h"

#include <QString>

namespace qelm::word {

class TTableHandler : public TKVXHandler {
 public:
  using TKVXHandler::TKVXHandler;

  // The cell's text without its cell-end mark and trailing characters of
  // code 32 or less. (0, 0) stands for no cell: "0"; so does a cell beyond
  // the table or of a deleted table. Other failures are raised.
  QString GetCellText(int Cell_X, int Cell_Y, const TablePtr& myTable);
  // The same text; nothing when the cell cannot be read.
  std::optional<QString> ReadCellText(int Cell_X, int Cell_Y, const TablePtr& myTable);
  // Puts strResult, without its trailing characters of code 32 or less, into
  // the cell and returns "". (0, 0) writes nothing and returns "0"; a cell
  // beyond the table or of a deleted table is not written. A cell that cannot
  // take the text raises: the text is not lost unseen.
  QString SetCellText(int Cell_X, int Cell_Y, const TablePtr& myTable, const QString& strResult);

  // One table of one or two pages of nRowsPerpage rows (row 1 the header):
  // with nLineCountNow entries or more a one-page table gets another page of
  // rows, inserted before row nRowsPerpage; with fewer a two-page table loses
  // them again. The table is document table `part.tableIndex` when that is
  // above 0, else the first table of bookmark `part.rangeStart`. Returns 0;
  // a missing bookmark or table raises.
  int AdjustPageRows(int nRowsPerpage, int nLineCountNow, const rules::PartModel& part);

  // One table per entry between the part's bookmarks (rangeStart, rangeEnd): the
  // tables after the first go (each with the empty paragraphs just before
  // it, which an earlier insertion made), then nTableCountNow - 1 copies of
  // the first table are inserted at bookmark `part.insertPoint`, each after
  // two new empty paragraphs. The copies go through the back end's clipboard,
  // never the user's. Returns 0; a missing bookmark or table raises.
  int AdjustTableCounts(int nTableCountBefore, int nTableCountNow, const rules::PartModel& part);

  // The tables from the start of the first bookmark to the end of the second
  // (0 when there are none). Raises when a bookmark is missing.
  int GetTableCountBetweenBookmarks(const QString& bFirstName, const QString& bSecondName);

 private:
  RangePtr Span(const QString& startBookmark, const QString& endBookmark);
  void RemoveSecondTable(const QString& startBookmark, const QString& endBookmark);
};

}  // namespace qelm::word
