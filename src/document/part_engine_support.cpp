#include "document/part_engine_support.h"

#include "document/data_items.h"
#include "profile/json/json_reader.h"
#include "profile/text_rules.h"

#include <stdexcept>

namespace qelm::engine {

PartProfile::PartProfile(const QString& profileInfoStr, const QString& partName)
    : profile_(json::ParseKept(profileInfoStr)) {
  part_ = profile_.at(QStringLiteral("KVXProfileInfo.") + partName);
  if (!part_ || !part_->isObject())
    throw std::runtime_error("the profile has no part " + partName.toStdString());
}

const std::vector<json::Member>& PartProfile::descriptors() const {
  static const json::Value none;
  const json::Value* detail = part_->find(u"DetailInfo");
  return (detail ? *detail : none).members();
}

int PartProfile::Integer(QStringView member) const {
  const json::Value* v = part_->at(member);
  return v ? static_cast<int>(v->toInteger()) : 0;
}

QString PartProfile::Text(QStringView dottedPath) const {
  const json::Value* v = part_->at(dottedPath);
  return v ? v->toString() : QString();
}

namespace {
const json::Value* Member(const json::Value& d, QStringView name) { return d.find(name); }
}  // namespace

QString TypeOf(const json::Value& d) {
  const json::Value* v = Member(d, u"Type");
  return v ? v->toString() : QString();
}
int CellX(const json::Value& d) {
  const json::Value* v = Member(d, u"Cell_X");
  return v ? static_cast<int>(v->toInteger()) : 0;
}
int CellY(const json::Value& d) {
  const json::Value* v = Member(d, u"Cell_Y");
  return v ? static_cast<int>(v->toInteger()) : 0;
}
int ReturnTypeOf(const json::Value& d) {
  const json::Value* v = Member(d, u"ReturnType");
  return v ? static_cast<int>(v->toInteger()) : kReturnNone;
}
QString TableNameOf(const json::Value& d) {
  const json::Value* v = Member(d, u"TableName");
  return v ? v->toString() : QString();
}

bool IsReadOnlyType(const QString& type) {
  return type == QLatin1String("AutoAdd") || type == QLatin1String("MidResult");
}

const TJsonDB& CodeTables() {
  static const TJsonDB db;
  return db;
}

std::optional<int> CodeOf(const QString& tableName, const QString& value) {
  return CodeAsInteger(CodeTables().GetCodeFromName(tableName, value));
}

bool IsRequired(const json::Value& d) {
  const json::Value* v = Member(d, u"Need");
  return v && v->toInteger() == 1;
}

bool IsPresent(const QString& value) { return !IsBlank(value) && TrimBlank(value) != kEnterTip; }

void Incomplete(const QString& message) { throw PartIncomplete(message.toStdString()); }

void AddItem(json::Value& object, const json::Member& d, const QString& value,
             std::optional<int> codeWhenUnknown, const QString& where) {
  const int returnType = ReturnTypeOf(d.value);
  if (returnType == kReturnSingleDBTable) {
    const QString table = TableNameOf(d.value);
    std::optional<int> code = CodeOf(table, value);
    if (!code && (IsRequired(d.value) || !codeWhenUnknown))
      Incomplete(QStringLiteral("%1: %2 “%3” has no code in %4").arg(where, d.name, value, table));
    object.set(d.name, code.value_or(codeWhenUnknown.value_or(-1)));
    return;
  }
  try {
    if (auto item = ToDataItem(value, returnType)) object.set(d.name, *item);
  } catch (const InvalidValue& e) {
    Incomplete(QStringLiteral("%1: %2 %3").arg(where, d.name, QString::fromUtf8(e.what())));
  }
}

}  // namespace qelm::engine
