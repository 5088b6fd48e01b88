// The texts of the codes a data file carries, from the code tables in force:
// the reverse of the lookup that turned a nomination's texts into codes.
#pragma once

#include <QString>

#include <map>

namespace qelm::office {

class CodeTexts {
 public:
  // Reads the built-in code tables.
  CodeTexts();
  // The text of a code in a table; empty when the table has no such code.
  QString Text(const QString& table, qint64 code) const;

 private:
  std::map<QString, std::map<qint64, QString>> texts_;
};

}  // namespace qelm::office
