// One form-like table per entry between two bookmarks: the main completion
// persons and units. Saving keeps one table per entry (at least one) and
// writes the part's summary label, the entries' names joined by "，".
#include "document/data_items.h"
#include "document/missing_value.h"
#include "document/part_engine_support.h"
#include "document/recommendation_operations.h"
#include "document/word_recommendation.h"
#include "host/host_context.h"
#include "profile/json/json_writer.h"
#include "profile/text_rules.h"

#include <QStringList>

namespace qelm {

using engine::PartProfile;

namespace {

// The key cell of each table (row 1, column 2) holds the entry's name.
bool IsKeyCell(const json::Value& descriptor) {
  return engine::CellX(descriptor) == 1 && engine::CellY(descriptor) == 2;
}

// The second column keeps its own type only in the first table's key cell.
QString TypeForTable(const json::Value& descriptor, int table) {
  if (engine::CellY(descriptor) == 2 && !(table == 1 && engine::CellX(descriptor) == 1))
    return QStringLiteral("Text");
  return engine::TypeOf(descriptor);
}

// The row number a serial number reader is given, so that it yields the table's number.
int LineFor(const json::Value& descriptor, int table) {
  return engine::TypeOf(descriptor) == QLatin1String("AutoAdd") ? table + 1 : table;
}

QString RangeStart(const PartProfile& p) { return p.Text(u"TableRange.RangeStart"); }
QString RangeEnd(const PartProfile& p) { return p.Text(u"TableRange.RangeEnd"); }

// The summary label of a part; empty for a part without one.
QString SummaryLabel(const QString& partName) {
  if (partName == QLatin1String("completePersonInfo")) return QStringLiteral("lbCompleteManName");
  if (partName == QLatin1String("completeUnit")) return QStringLiteral("lbCompleteUnitName");
  return {};
}

}  // namespace

int TWordRecommendation::InitialMultiTableFixedRowsInfoFromWord(const QString& profileInfoStr,
                                                                PartList& lstMap,
                                                                const QString& strPartName,
                                                                PartForm& aFrm, const QString&) {
  SetFormFieldProtection(1);
  const PartProfile profile(profileInfoStr, strPartName);
  const int tables =
      NewTableHandler()->GetTableCountBetweenBookmarks(RangeStart(profile), RangeEnd(profile));
  for (int t = 1; t <= tables; ++t) {
    PartList table;
    bool stopped = false;
    for (const json::Member& d : profile.descriptors()) {
      if (engine::IsReadOnlyType(engine::TypeOf(d.value))) continue;
      QString value = ReadValue(TypeForTable(d.value, t), d.value, profile.part(), t);
      if (IsKeyCell(d.value) && IsBlank(value)) {
        stopped = true;
        break;
      }
      if (IsMissingValue(value)) value.clear();
      table.setValue(d.name + QString::number(t), value);
    }
    // A table without a name ends the list: neither it nor the tables after it count.
    if (stopped) break;
    for (const PartList::Entry& e : table.entries()) lstMap.setValue(e.name, e.value);
  }
  aFrm.SetFrmWithStringList(lstMap, strPartName, tables);
  return 0;
}

int TWordRecommendation::SaveMultiTableFixedRowsInfoToWord(const QString& profileInfoStr,
                                                           PartList& lstMap,
                                                           const QString& strPartName,
                                                           PartForm& aFrm, const QString&, int) {
  RunSaving([&] {
    const PartProfile profile(profileInfoStr, strPartName);
    int summaryX = 0;
    int summaryY = 0;
    if (const json::Value* mapping = profile.part().find(u"SetMapping")) {
      for (const json::Member& m : mapping->members()) {
        summaryX = engine::CellX(m.value);
        summaryY = engine::CellY(m.value);
      }
    }
    lstMap.clear();
    int entries = aFrm.GetStringListFromFrm(lstMap, strPartName);
    const auto handler = NewTableHandler();
    const int tablesNow =
        handler->GetTableCountBetweenBookmarks(RangeStart(profile), RangeEnd(profile));
    handler->AdjustTableCounts(tablesNow, entries, json::WriteCompact(profile.part()));
    if (entries < 2) entries = 1;  // the first table is written even for an empty list
    QStringList summary;
    for (int t = 1; t <= entries; ++t) {
      for (const json::Member& d : profile.descriptors()) {
        if (engine::IsReadOnlyType(engine::TypeOf(d.value))) continue;
        const QString value = lstMap.value(d.name + QString::number(t));
        if (engine::CellX(d.value) == summaryX && engine::CellY(d.value) == summaryY)
          summary << value;
        WriteValue(TypeForTable(d.value, t), d.value, profile.part(), value, t);
      }
    }
    const QString label = SummaryLabel(strPartName);
    if (!label.isEmpty())
      ControlNamed(label)->SetCaption(TrimBlank(summary.join(QStringLiteral("，"))));
  });
  return 0;
}

int TWordRecommendation::GenerateMultiTableFixedRowsJSon(const QString& profileInfoStr,
                                                         const QString& strPartName, const QString&,
                                                         QString& JSResult) {
  return RunGenerating([&] {
    const PartProfile profile(profileInfoStr, strPartName);
    const int tables =
        NewTableHandler()->GetTableCountBetweenBookmarks(RangeStart(profile), RangeEnd(profile));
    const int maxLines = profile.Integer(u"MaxLines");
    if (maxLines >= 1 && tables > maxLines)
      engine::Incomplete(QStringLiteral("%1: %2 tables, more than the %3 entries the part holds")
                             .arg(strPartName)
                             .arg(tables)
                             .arg(maxLines));
    json::Value entries = json::Value::MakeArray();
    for (int t = 1; t <= tables; ++t) {
      const QString where = QStringLiteral("%1, table %2").arg(strPartName).arg(t);
      json::Value entry = json::Value::MakeObject();
      for (const json::Member& d : profile.descriptors()) {
        const QString value =
            ReadValue(TypeForTable(d.value, t), d.value, profile.part(), LineFor(d.value, t));
        const bool missing =
            IsMissingValue(value) || (engine::IsRequired(d.value) && !engine::IsPresent(value)) ||
            (IsKeyCell(d.value) && TrimBlank(value) == Ctx().GlobalRecord.KVXEnterTip) ||
            (engine::ReturnTypeOf(d.value) == kReturnSingleDBTable && value.isEmpty());
        if (missing) engine::Incomplete(QStringLiteral("%1: %2 is empty").arg(where, d.name));
        engine::AddItem(entry, d, value, 0, where);
      }
      entries.append(entry);
    }
    JSResult = json::WriteCompact(entries);
    return 0;
  });
}

}  // namespace qelm
