// Lists of like entries in one table, a header row and a data row per entry
// (awards, technology plans, intellectual property, work history), and the
// three subject categories, a list of fixed rows read value by value.
#include "document/data_items.h"
#include "document/missing_value.h"
#include "document/part_engine_support.h"
#include "document/recommendation_operations.h"
#include "document/word_recommendation.h"
#include "profile/json/json_writer.h"
#include "profile/text_rules.h"

namespace qelm {

using engine::PartProfile;

namespace {

// The first column holds the part's label in the first data row (row 2) and
// plain text below it.
QString TypeForRow(const rules::ValueDescriptor& d, int row) {
  if (d.cellY == 1 && row != 2) return QStringLiteral("Text");
  return d.type;
}

bool IsGrowingList(const PartProfile& profile) { return profile.model().maxRows < 1; }

// The most entries the table holds: two pages of rows, less the header.
int Capacity(const PartProfile& profile) { return 2 * profile.model().rowNumPerPage - 1; }

struct RowValue {
  const rules::ValueDescriptor* descriptor;
  QString value;
};

}  // namespace

int TWordRecommendation::InitialSingleTableUnFixedRowsInfoFromWord(const QString& profileInfoStr,
                                                                   PartList& lstMap,
                                                                   const QString& strPartName,
                                                                   PartForm& aFrm, const QString&) {
  SetFormFieldProtection(1);
  const PartProfile profile(profileInfoStr, strPartName);
  if (IsGrowingList(profile)) {
    // Every filled row of the table is an entry, also one filled in part or
    // standing after an empty row: the dialog shows what the document holds,
    // and saving it back loses nothing.
    const int rows = PartTableRowCount(profile.model());
    int entry = 0;
    for (int row = 2; row <= rows; ++row) {
      PartList values;
      for (const rules::ValueDescriptor& d : profile.descriptors()) {
        if (engine::IsReadOnlyType(d.type)) continue;
        const QString value = ReadValue(TypeForRow(d, row), d, profile.model(), row);
        if (engine::IsPresent(value)) values.setValue(d.key, value);
      }
      if (values.isEmpty()) continue;
      ++entry;
      for (const PartList::Entry& e : values.entries())
        lstMap.setValue(e.name + QString::number(entry), e.value);
    }
  } else {
    for (const rules::ValueDescriptor& d : profile.descriptors()) {
      const QString value = ReadValue(d.type, d, profile.model(), 0);
      lstMap.setValue(d.key, IsMarker(value) ? QString() : value);
    }
  }
  aFrm.SetFrmWithStringList(lstMap, strPartName, -1);
  return 0;
}

int TWordRecommendation::SaveSingleTableUnFixedRowsInfoToWord(const QString& profileInfoStr,
                                                              PartList& lstMap,
                                                              const QString& strPartName,
                                                              PartForm& aFrm, const QString&, int) {
  RunSaving([&] {
    const PartProfile profile(profileInfoStr, strPartName);
    lstMap.clear();
    const int entries = aFrm.GetStringListFromFrm(lstMap, strPartName);
    if (IsGrowingList(profile)) {
      const int rowsPerPage = profile.model().rowNumPerPage;
      NewTableHandler()->AdjustPageRows(rowsPerPage, entries, profile.model());
      const int rowsToWrite = entries <= rowsPerPage - 1 ? rowsPerPage - 1 : 2 * rowsPerPage - 1;
      for (int row = 2; row <= rowsToWrite + 1; ++row) {
        for (const rules::ValueDescriptor& d : profile.descriptors()) {
          if (engine::IsReadOnlyType(d.type)) continue;
          WriteValue(TypeForRow(d, row), d, profile.model(),
                     lstMap.value(d.key + QString::number(row - 1)), row);
        }
      }
    } else {
      for (const rules::ValueDescriptor& d : profile.descriptors())
        WriteValue(d.type, d, profile.model(), lstMap.value(d.key), 0);
    }
  });
  return 0;
}

int TWordRecommendation::GenerateSingleTableUnFixedRowsJSon(const QString& profileInfoStr,
                                                            const QString& strPartName,
                                                            const QString&, QString& JSResult) {
  return RunGenerating([&] {
    const PartProfile profile(profileInfoStr, strPartName);
    json::Value entries = json::Value::MakeArray();
    const int rows = PartTableRowCount(profile.model());
    int emptyRow = 0;  // the first row without any value, once one was met
    for (int row = 2; row <= rows; ++row) {
      std::vector<RowValue> values;
      bool filled = false;
      for (const rules::ValueDescriptor& d : profile.descriptors()) {
        values.push_back({&d, ReadValue(TypeForRow(d, row), d, profile.model(), row)});
        if (IsUnreadableValue(values.back().value))
          engine::Incomplete(rules::Problem::Unreadable, d.key, entries.size() + 1);
        if (d.type != QLatin1String("AutoAdd") && engine::IsPresent(values.back().value))
          filled = true;
      }
      // The list ends at its first empty row; the rest of the table must be empty too.
      if (!filled) {
        if (!emptyRow) emptyRow = row;
        continue;
      }
      const int number = entries.size() + 1;
      if (emptyRow)
        engine::Incomplete(rules::Problem::EntryAfterGap, strPartName, number, 0, emptyRow);
      if (entries.size() == Capacity(profile))
        engine::Incomplete(rules::Problem::TooManyEntries, strPartName, 0, Capacity(profile),
                           number);
      json::Value entry = json::Value::MakeObject();
      for (RowValue& v : values) {
        const rules::ValueDescriptor& d = *v.descriptor;
        if (!engine::IsPresent(v.value)) {
          if (d.required) engine::Incomplete(rules::Problem::Missing, d.key, number);
          v.value.clear();
        }
        if (d.returnType == kReturnSingleDBTable && v.value.contains(QStringLiteral("（其它）")))
          v.value = QStringLiteral("其它");
        // A code the table does not give fails the part: the text is not one the list offers.
        engine::AddItem(entry, d, v.value,
                        engine::IsPresent(v.value) ? std::nullopt : std::optional<int>(-1), number);
      }
      entries.append(entry);
    }
    JSResult = json::WriteCompact(entries);
    return 0;
  });
}

}  // namespace qelm
