// Tables, rows and cells of a story. Indexes are 1-based, as in Word.
#pragma once

#include "word/range.h"

#include <memory>

namespace qelm::word {

class Cell;
class Row;
class RowCollection;
class Table;

using TablePtr = std::shared_ptr<Table>;
using CellPtr = std::shared_ptr<Cell>;
using RowPtr = std::shared_ptr<Row>;

class Cell {
 public:
  virtual ~Cell() = default;
  virtual int RowIndex() const = 0;
  virtual int ColumnIndex() const = 0;
  // The cell's contents followed by the cell-end mark: End - 1 drops the mark.
  // Text put replaces the whole contents of the cell.
  virtual RangePtr Range() = 0;
  // Selects the cell (its whole range).
  virtual void Select() = 0;
};

class Row {
 public:
  virtual ~Row() = default;
  virtual int Index() const = 0;
  virtual int CellCount() const = 0;
  // The row's cells followed by its end-of-row mark.
  virtual RangePtr Range() = 0;
  virtual void Delete() = 0;
};

class RowCollection {
 public:
  virtual ~RowCollection() = default;
  virtual int Count() const = 0;
  virtual RowPtr Item(int index) = 0;
  // Inserts an empty row before `before`, with that row's formatting (height,
  // cell widths, borders, paragraph and run properties), and returns it.
  virtual RowPtr Add(const RowPtr& before) = 0;
};

class Table {
 public:
  virtual ~Table() = default;
  virtual std::shared_ptr<RowCollection> Rows() = 0;
  // Raises when the row or the column is outside the table.
  virtual CellPtr Cell(int row, int column) = 0;
  virtual RangePtr Range() = 0;
  // Removes the whole table.
  virtual void Delete() = 0;
};

class TableCollection {
 public:
  virtual ~TableCollection() = default;
  virtual int Count() const = 0;
  virtual TablePtr Item(int index) = 0;
};

}  // namespace qelm::word
