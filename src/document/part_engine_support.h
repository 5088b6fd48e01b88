// What the part operations share: the part's profile object and its value
// descriptors, the code tables, and the conversion of values into items.
#pragma once

#include "profile/code_tables.h"
#include "profile/json/json_value.h"

#include <QString>

#include <optional>
#include <stdexcept>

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

bool IsRequired(const json::Value& descriptor);  // Need 1
// A value is present when it is not blank and, trimmed, not the placeholder.
bool IsPresent(const QString& value);

// A part that cannot give honest data: a required value missing, a list row
// filled in part or after an empty row, more entries than the part holds, a
// number that does not parse, a required value its code table does not know.
// The message names the part, the value and the row or table; the generating
// bracket logs it and fails the part.
class PartIncomplete : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
[[noreturn]] void Incomplete(const QString& message);

// Adds the item of a present or empty value to a part's data object. Code
// tables (ReturnType 6): the code of the value as an integer; a value the table
// does not know (or a blank one) gives codeWhenUnknown, or fails the part when
// the value is required or codeWhenUnknown is empty. Other types as ToDataItem,
// a number that does not parse failing the part. `where` names the value for
// the message ("awards row 3").
void AddItem(json::Value& object, const json::Member& descriptor, const QString& value,
             std::optional<int> codeWhenUnknown, const QString& where);

}  // namespace qelm::engine
