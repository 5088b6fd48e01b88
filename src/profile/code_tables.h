// The code tables (AWARDDB): the fixed vocabularies that fill the drop-down
// lists of the entry dialogs and turn the texts of the document into codes.
//
// The database is {TableList:{Type:{table: kind}, table: rows, ...}}. Kinds:
//   0 flat        display text -> code
//   1 described   code -> {strDesc: display text, strDesc1: second text}
//   2 hierarchy   display text -> {strCode, strParentCode ("0" at the top)}
// Rows are always visited in reader order. Only the blank tests trim; every
// other comparison is exact.
//
// The built-in database is large and a command looks at a few of its tables:
// its text is only scanned for where each table lies, and a table is parsed
// the first time it is looked at.
#pragma once

#include "profile/json/json_value.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <map>
#include <memory>
#include <mutex>

namespace qelm {

class TJsonDB {
 public:
  enum Kind { kFlat = 0, kDescribed = 1, kHierarchy = 2 };

  // The parent code that selects a table's flat list instead of a level of a
  // hierarchy (see GetList).
  static inline const QString kFlatList = QStringLiteral("-1");

  // The built-in database; every instance reads it anew. Throws
  // std::runtime_error when the library holds no code tables.
  TJsonDB();
  // Parses a database given as text. Throws json::ParseError.
  explicit TJsonDB(QStringView databaseText);

  // The kind of a table, or -1 when the database has no such table.
  int TableKind(const QString& strTableName) const;

  // Display texts of a table in ascending numeric order of their codes (a code
  // that is not a number sorts as 9999); a hierarchy gives no rows. A blank
  // table name returns 0 and leaves lstResult as it is; -1 on failure.
  int GetLstResult(const QString& strTableName, QStringList& lstResult) const;
  // "code-display text" of the rows whose parent is strParentCode, in reader
  // order. A blank table name or parent returns 0 and leaves lstResult as it
  // is; -1 on failure.
  int GetMultiLevelLstResult(const QString& strTableName, const QString& strParentCode,
                             QStringList& lstResult) const;
  // The list of a drop-down: GetLstResult for the parent kFlatList, otherwise
  // GetMultiLevelLstResult with that parent.
  int GetList(const QString& strTableName, const QString& strParentCode,
              QStringList& lstResult) const;

  // The code of a display text; for a described table the code of the last row
  // (reader order) whose strDesc is strName, else of the last row whose
  // strDesc1 is strName. Empty when not found.
  QString GetCodeFromName(const QString& strTableName, const QString& strName) const;
  // strDesc1 of the last row (reader order) whose strDesc is strName. Empty
  // when not found.
  QString GetNameFromName(const QString& strTableName, const QString& strName) const;

 private:
  // The rows of a table; null when there is no such table.
  const json::Value* Table(const QString& strTableName) const;
  // A member of TableList (a table or "Type"), parsed on first use; null when
  // there is none.
  const json::Value* TableListMember(const QString& name) const;

  struct Tables {
    std::mutex lock;
    // The GBK text of each member of TableList not parsed yet.
    std::map<QString, QByteArrayView> unparsed;
    std::map<QString, json::Value> parsed;
  };
  std::shared_ptr<Tables> FTables = std::make_shared<Tables>();
};

}  // namespace qelm

namespace qelm {
// The code tables of this process, read once: those an office installed
// (code_table_file.h) when they pass, else the built-in ones.
const TJsonDB& CodeTablesInForce();
}  // namespace qelm
