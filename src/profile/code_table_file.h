// Code tables an award office supplies as a file, in place of the built-in
// ones and without a rebuild: the layout of the built-in resource (GBK, as
// it is built in) or the same layout as UTF-8 JSON. A file is validated
// before it is taken: its layout (TableList, Type and every table of the
// built-in database with its kind), the forms of its codes (digits; "H" only
// for 其他 of tUnitNature; a discipline's code its parent's and two digits),
// duplicates (two texts of one table with the same code), and the rows the
// nomination's rules fix (every table other than the awards, the
// recommending bodies and the lower disciplines equals the built-in one; the
// awards keep 999 其它, the bodies their spare rows 997 to 999, the
// disciplines their 48 first-level rows).
//
// The installed file is kept in the data folder, QELM_DATA_DIR when set, else
// the user's data location + "/qelm"; CodeTablesInForce() (code_tables.h)
// reads it there, and falls back to the built-in tables when there is none or
// it no longer passes.
#pragma once

#include "profile/code_tables.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <stdexcept>

namespace qelm {

// A code-table file that cannot be taken; the message is one line.
class CodeTablesRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The data folder's code-table file (it may not exist).
QString InstalledCodeTablesPath();

// The database of a file's bytes, validated. Throws CodeTablesRefused.
std::unique_ptr<TJsonDB> ValidatedCodeTables(const QByteArray& bytes);

// Validates the file and copies it into the data folder (written whole or
// not at all). Throws CodeTablesRefused, or std::runtime_error when the copy
// cannot be written. The tables in force change with the next process.
void InstallCodeTables(const QString& file);

// Removes the installed file: the built-in tables are in force again.
// False when there was none.
bool RemoveInstalledCodeTables();

}  // namespace qelm
