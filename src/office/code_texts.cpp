/*
 * Builds, once at construction, a map from every code table used by a Code column of any part
 * table to its data codes and their texts, read from the code tables in force. Each Text overload
 * then only searches that map, and an unknown table or code gives an empty text.
 */
#include "office/code_texts.h"

#include "office/office_schema.h"
#include "profile/code_tables.h"
#include "profile/value_rules.h"

#include <QStringList>

namespace qelm::office {

CodeTexts::CodeTexts() {
  const TJsonDB& db = CodeTablesInForce();
  for (const PartTable& part : PartTables()) {
    for (const PartColumn& column : part.columns) {
      // A code table shared by several columns is read once.
      if (column.type != ColumnType::Code || texts_.count(column.codeTable)) continue;
      std::map<qint64, Row>& texts = texts_[column.codeTable];
      // Only described tables get a second text per row, taken from GetNameFromName.
      const bool described = db.TableKind(column.codeTable) == TJsonDB::kDescribed;
      QStringList names;  // the profiles code values through flat and described tables
      // Names for which rules::DataCode gives no code are dropped; when two names share a code,
      // try_emplace keeps the first.
      db.GetLstResult(column.codeTable, names);
      // The data code the rulebook writes (其他 of tUnitNature, coded "H", as 9).
      for (const QString& name : names)
        if (const std::optional<int> code = rules::DataCode(column.codeTable, name))
          texts.try_emplace(
              *code, Row{name, described ? db.GetNameFromName(column.codeTable, name) : QString()});
    }
  }
}

const CodeTexts::Row* CodeTexts::Find(const QString& table, qint64 code) const {
  const auto t = texts_.find(table);
  if (t == texts_.end()) return nullptr;
  const auto row = t->second.find(code);
  return row == t->second.end() ? nullptr : &row->second;
}

QString CodeTexts::Text(const QString& table, qint64 code) const {
  const Row* row = Find(table, code);
  return row ? row->text : QString();
}

QString CodeTexts::Text(const PartColumn& column, qint64 code) const {
  const Row* row = Find(column.codeTable, code);
  if (!row) return {};
  // Picked columns, and rows without a second text, get the row's first text.
  return column.picked || row->second.isEmpty() ? row->text : row->second;
}

}  // namespace qelm::office
