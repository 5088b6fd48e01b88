#include "office/office_schema.h"

#include "host/profile_lookups.h"
#include "profile/award_model.h"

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
QSet<QString> PickedKeys(const rules::PartModel& part) {
  QSet<QString> keys;
  for (const rules::NamePair& list : part.comboTables)
    for (const rules::NamePair& control : part.controlKeys)
      if (control.name == list.name) keys.insert(control.value);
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
    const rules::AwardModel& model = rules::ModelOf(LoadProfileText(award));
    for (const QString& part : model.checkedParts) {
      const rules::PartModel* object = model.Part(part);
      if (!object) continue;
      auto [it, added] = index.try_emplace(part, tables.size());
      if (added) tables.push_back({part, IsList(object->partType), {}});
      PartTable& table = tables[it->second];
      const QSet<QString> picked = PickedKeys(*object);
      for (const rules::ValueDescriptor& d : object->values) {
        ColumnType type;
        if (!TypeOf(d.returnType, type)) continue;
        AddColumn(table, {d.key, type, type == ColumnType::Code ? d.codeTable : QString(),
                          picked.contains(d.key)});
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
