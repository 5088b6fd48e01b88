// The texts of the codes a data file carries, from the code tables in force:
// the reverse of the lookup that turned a nomination's texts into codes.
#pragma once

#include "office/office_schema.h"

#include <QString>

#include <map>

namespace qelm::office {

class CodeTexts {
 public:
  // Reads the built-in code tables.
  CodeTexts();
  // The text of a code in a table; empty when the table has no such code.
  QString Text(const QString& table, qint64 code) const;
  // The text of a code in a column: a described table's second text of the
  // row (the granting body) when the column's value is not picked from the
  // table's list.
  QString Text(const PartColumn& column, qint64 code) const;

 private:
  struct Row {
    QString text;
    QString second;  // empty but for a described table
  };
  const Row* Find(const QString& table, qint64 code) const;
  std::map<QString, std::map<qint64, Row>> texts_;
};

}  // namespace qelm::office
