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
      if (column.type != ColumnType::Code || texts_.count(column.codeTable)) continue;
      std::map<qint64, QString>& texts = texts_[column.codeTable];
      QStringList names;  // the profiles code values through flat and described tables
      db.GetLstResult(column.codeTable, names);
      // The data code the rulebook writes (其他 of tUnitNature, coded "H", as 9).
      for (const QString& name : names)
        if (const std::optional<int> code = rules::DataCode(column.codeTable, name))
          texts.try_emplace(*code, name);
    }
  }
}

QString CodeTexts::Text(const QString& table, qint64 code) const {
  const auto t = texts_.find(table);
  if (t == texts_.end()) return {};
  const auto row = t->second.find(code);
  return row == t->second.end() ? QString() : row->second;
}

}  // namespace qelm::office
