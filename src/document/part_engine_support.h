// What the part operations share: the part's profile object and its value
// descriptors, the code tables, and the conversion of values into items.
#pragma once

#include "profile/code_tables.h"
#include "profile/json/json_value.h"

#include <QString>

#include <optional>

namespace qelm::engine {

// The parsed profile and the object of one part in it.
class PartProfile {
 public:
  // Raises std::runtime_error when the profile has no such part.
  PartProfile(const QString& profileInfoStr, const QString& partName);
  const json::Value& part() const { return *part_; }
  // The DetailInfo members, in reader order.
  const std::vector<json::Member>& descriptors() const;
  int Integer(QStringView member) const;
  QString Text(QStringView dottedPath) const;

 private:
  json::Value profile_;
  const json::Value* part_ = nullptr;
};

// Members of a value descriptor.
QString TypeOf(const json::Value& descriptor);
int CellX(const json::Value& descriptor);
int CellY(const json::Value& descriptor);
int ReturnTypeOf(const json::Value& descriptor);
QString TableNameOf(const json::Value& descriptor);
bool IsReadOnlyType(const QString& type);  // "AutoAdd" and "MidResult": never in a part list

// The code tables, parsed once.
const TJsonDB& CodeTables();
// The code of a value in a code table, as an integer; nothing when the
// table gives none or the code is not an integer.
std::optional<int> CodeOf(const QString& tableName, const QString& value);

// The placeholder of a value not entered yet, as the list parts compare it.
inline const QString kEnterTip = QStringLiteral("[单击录入修改]");

}  // namespace qelm::engine
