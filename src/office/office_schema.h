// The office database's tables for the parts of the nominations, generated
// from the six award profiles rather than written per award type: one table
// per part family (a part name, shared by every award type that has the part,
// with the union of its value keys), a column per value key that the data
// file carries, typed by the key's ReturnType; a list part (rows of a table,
// persons, units) gets an entry table with the entry's number. A value coded
// through a code table has its text beside it, in a column named after the
// key with "_text" appended.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace qelm::office {

enum class ColumnType { Text, Integer, Real, Boolean, Code };

struct PartColumn {
  QString key;  // the value key, also the column's name
  ColumnType type;
  QString codeTable;  // for Code: the code table of the texts
  // For Code: the value is picked from the table's list in its dialog (the
  // part's drop-down of that table). A value coded through a described table
  // without being picked is a row's second text: the granting body that the
  // chosen award brings.
  bool picked = false;
};

struct PartTable {
  QString part;       // the part name, also the table's name
  bool list = false;  // one row per entry (with its number) instead of one per nomination
  std::vector<PartColumn> columns;
};

// The part tables, in a fixed order; built once from the built-in profiles.
const std::vector<PartTable>& PartTables();
// The table of a part; null when no profile checks such a part.
const PartTable* FindPartTable(const QString& part);

// The column of a code's text beside a Code column.
QString CodeTextColumn(const QString& key);

}  // namespace qelm::office
