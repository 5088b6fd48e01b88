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
bool IsKeyCell(const rules::ValueDescriptor& d) { return d.cellX == 1 && d.cellY == 2; }

// The second column keeps its own type only in the first table's key cell.
QString TypeForTable(const rules::ValueDescriptor& d, int table) {
  if (d.cellY == 2 && !(table == 1 && d.cellX == 1)) return QStringLiteral("Text");
  return d.type;
}

// The row number a serial number reader is given, so that it yields the table's number.
int LineFor(const rules::ValueDescriptor& d, int table) {
  return d.type == QLatin1String("AutoAdd") ? table + 1 : table;
}

QString RangeStart(const PartProfile& p) { return p.model().rangeStart; }
QString RangeEnd(const PartProfile& p) { return p.model().rangeEnd; }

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
    for (const rules::ValueDescriptor& d : profile.descriptors()) {
      if (engine::IsReadOnlyType(d.type)) continue;
      QString value = ReadValue(TypeForTable(d, t), d, profile.model(), t);
      if (IsKeyCell(d) && IsBlank(value)) {
        stopped = true;
        break;
      }
      if (IsMarker(value)) value.clear();
      table.setValue(d.key + QString::number(t), value);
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
    const int summaryX = profile.model().summaryCellX;
    const int summaryY = profile.model().summaryCellY;
    lstMap.clear();
    int entries = aFrm.GetStringListFromFrm(lstMap, strPartName);
    const auto handler = NewTableHandler();
    const int tablesNow =
        handler->GetTableCountBetweenBookmarks(RangeStart(profile), RangeEnd(profile));
    handler->AdjustTableCounts(tablesNow, entries, profile.model());
    if (entries < 2) entries = 1;  // the first table is written even for an empty list
    QStringList summary;
    for (int t = 1; t <= entries; ++t) {
      for (const rules::ValueDescriptor& d : profile.descriptors()) {
        if (engine::IsReadOnlyType(d.type)) continue;
        const QString value = lstMap.value(d.key + QString::number(t));
        if (d.cellX == summaryX && d.cellY == summaryY) summary << value;
        WriteValue(TypeForTable(d, t), d, profile.model(), value, t);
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
    const int maxLines = profile.model().maxLines;
    // A nomination names its persons and units: with every table gone the part has none.
    if (tables == 0) engine::Incomplete(rules::Problem::NoEntries, strPartName, 0);
    if (maxLines >= 1 && tables > maxLines)
      engine::Incomplete(rules::Problem::TooManyEntries, strPartName, 0, maxLines, tables);
    json::Value entries = json::Value::MakeArray();
    for (int t = 1; t <= tables; ++t) {
      json::Value entry = json::Value::MakeObject();
      for (const rules::ValueDescriptor& d : profile.descriptors()) {
        const QString value = ReadValue(TypeForTable(d, t), d, profile.model(), LineFor(d, t));
        if (IsUnreadableValue(value)) engine::Incomplete(rules::Problem::Unreadable, d.key, t);
        const bool missing = IsMissingValue(value) || (d.required && !engine::IsPresent(value)) ||
                             (IsKeyCell(d) && TrimBlank(value) == Ctx().GlobalRecord.KVXEnterTip) ||
                             (d.returnType == kReturnSingleDBTable && value.isEmpty());
        if (missing) engine::Incomplete(rules::Problem::Missing, d.key, t);
        engine::AddItem(entry, d, value, 0, t);
      }
      entries.append(entry);
    }
    JSResult = json::WriteCompact(entries);
    return 0;
  });
}

}  // namespace qelm
