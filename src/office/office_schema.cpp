#include "office/office_schema.h"

#include "host/profile_lookups.h"
#include "profile/json/json_reader.h"

#include <QSet>

#include <map>

namespace qelm::office {

namespace {

const QStringList kAwardCodes = {"FMJ", "JBJ", "ZRJ", "GZJ", "JCJ", "HZJ"};

// The column type of a ReturnType; false when the data file does not carry
// the value (None, Date, MultiDBTable, PlaceHolder).
bool TypeOf(qint64 returnType, ColumnType& type) {
  switch (returnType) {
    case 0:
      type = ColumnType::Text;
      return true;
    case 1:
      type = ColumnType::Integer;
      return true;
    case 3:
      type = ColumnType::Real;
      return true;
    case 5:
      type = ColumnType::Boolean;
      return true;
    case 6:
      type = ColumnType::Code;
      return true;
    default:
      return false;
  }
}

bool IsList(const QString& partType) {
  return partType == QLatin1String("SingleTableUnFixedRows") ||
         partType == QLatin1String("MultiTableFixedRows");
}

// The keys of a part that its dialog picks from a code table's list: those of
// the controls its TBMappingTable fills.
QSet<QString> PickedKeys(const json::Value& part) {
  QSet<QString> keys;
  const json::Value* lists = part.find(u"TBMappingTable");
  const json::Value* controls = part.find(u"ControlMappingTable");
  if (!lists || !controls) return keys;
  for (const json::Member& list : lists->members())
    if (const json::Value* key = controls->find(list.name)) keys.insert(key->toString());
  return keys;
}

void AddColumn(PartTable& table, const PartColumn& column) {
  for (PartColumn& c : table.columns) {
    if (c.key != column.key) continue;
    // Award types that type the same key differently keep it as text.
    if (c.type != column.type || c.codeTable != column.codeTable) {
      c.type = ColumnType::Text;
      c.codeTable.clear();
    }
    return;
  }
  table.columns.push_back(column);
}

std::vector<PartTable> BuildPartTables() {
  std::vector<PartTable> tables;
  std::map<QString, std::size_t> index;
  for (const QString& award : kAwardCodes) {
    const json::Value profile = json::Parse(LoadProfileText(award));
    const json::Value* parts = profile.at(u"KVXProfileInfo.FormsToGetInfo");
    if (!parts) continue;
    for (const json::Value& name : parts->items()) {
      const QString part = name.toString();
      const json::Value* object = profile.at(QStringLiteral("KVXProfileInfo.") + part);
      if (!object) continue;
      auto [it, added] = index.try_emplace(part, tables.size());
      if (added) {
        const json::Value* partType = object->find(u"PartType");
        tables.push_back({part, partType && IsList(partType->toString()), {}});
      }
      PartTable& table = tables[it->second];
      const json::Value* detail = object->find(u"DetailInfo");
      if (!detail) continue;
      const QSet<QString> picked = PickedKeys(*object);
      for (const json::Member& member : detail->members()) {
        const json::Value* returnType = member.value.find(u"ReturnType");
        ColumnType type;
        if (!returnType || !TypeOf(returnType->toInteger(), type)) continue;
        const json::Value* codeTable = member.value.find(u"TableName");
        AddColumn(table, {member.name, type,
                          type == ColumnType::Code && codeTable ? codeTable->toString() : QString(),
                          picked.contains(member.name)});
      }
    }
  }
  return tables;
}

}  // namespace

const std::vector<PartTable>& PartTables() {
  static const std::vector<PartTable> tables = BuildPartTables();
  return tables;
}

const PartTable* FindPartTable(const QString& part) {
  for (const PartTable& t : PartTables())
    if (t.part == part) return &t;
  return nullptr;
}

QString CodeTextColumn(const QString& key) { return key + QStringLiteral("_text"); }

}  // namespace qelm::office
