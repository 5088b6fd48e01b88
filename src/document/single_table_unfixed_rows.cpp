// Lists of like entries in one table, a header row and a data row per entry
// (awards, technology plans, intellectual property, work history), and the
// three subject categories, a list of fixed rows read value by value.
#include "document/data_items.h"
#include "document/part_engine_support.h"
#include "document/recommendation_operations.h"
#include "document/word_recommendation.h"
#include "host/diagnostics_log.h"
#include "profile/json/json_writer.h"
#include "profile/text_rules.h"

namespace qelm {

using engine::PartProfile;

namespace {

// A table holds at most two pages of rows; no list runs longer than this.
constexpr int kLastRowEverRead = 1000;

// The first column holds the part's label in the first data row (row 2) and
// plain text below it.
QString TypeForRow(const json::Value& descriptor, int row) {
  const QString type = engine::TypeOf(descriptor);
  if (engine::CellY(descriptor) == 1 && row != 2) return QStringLiteral("Text");
  return type;
}

bool IsPresent(const QString& value) {
  return !IsBlank(value) && TrimBlank(value) != engine::kEnterTip;
}

bool IsGrowingList(const PartProfile& profile) { return profile.Integer(u"MaxRows") < 1; }

}  // namespace

int TWordRecommendation::InitialSingleTableUnFixedRowsInfoFromWord(const QString& profileInfoStr, PartList& lstMap,
                                                                   const QString& strPartName, PartForm& aFrm,
                                                                   const QString&) {
  SetFormFieldProtection(1);
  const PartProfile profile(profileInfoStr, strPartName);
  if (IsGrowingList(profile)) {
    bool stopped = false;
    for (int row = 2; !stopped && row <= kLastRowEverRead; ++row) {
      stopped = true;  // a part without values to read has no entries
      for (const json::Member& d : profile.descriptors()) {
        if (engine::IsReadOnlyType(engine::TypeOf(d.value))) continue;
        const QString value = ReadValue(TypeForRow(d.value, row), d.value, profile.part(), row);
        stopped = !IsPresent(value);
        if (stopped) break;
        lstMap.setValue(d.name + QString::number(row - 1), value);
      }
    }
  } else {
    for (const json::Member& d : profile.descriptors())
      lstMap.setValue(d.name, ReadValue(engine::TypeOf(d.value), d.value, profile.part(), 0));
  }
  aFrm.SetFrmWithStringList(lstMap, strPartName, -1);
  return 0;
}

int TWordRecommendation::SaveSingleTableUnFixedRowsInfoToWord(const QString& profileInfoStr, PartList& lstMap,
                                                              const QString& strPartName, PartForm& aFrm,
                                                              const QString&, int) {
  RunSaving([&] {
    const PartProfile profile(profileInfoStr, strPartName);
    lstMap.clear();
    const int entries = aFrm.GetStringListFromFrm(lstMap, strPartName);
    if (IsGrowingList(profile)) {
      const int rowsPerPage = profile.Integer(u"RowNumPerPage");
      NewTableHandler()->AdjustPageRows(rowsPerPage, entries, json::WriteCompact(profile.part()));
      const int rowsToWrite = entries <= rowsPerPage - 1 ? rowsPerPage - 1 : 2 * rowsPerPage - 1;
      for (int row = 2; row <= rowsToWrite + 1; ++row) {
        for (const json::Member& d : profile.descriptors()) {
          if (engine::IsReadOnlyType(engine::TypeOf(d.value))) continue;
          WriteValue(TypeForRow(d.value, row), d.value, profile.part(), lstMap.value(d.name + QString::number(row - 1)),
                     row);
        }
      }
    } else {
      for (const json::Member& d : profile.descriptors())
        WriteValue(engine::TypeOf(d.value), d.value, profile.part(), lstMap.value(d.name), 0);
    }
  });
  return 0;
}

int TWordRecommendation::GenerateSingleTableUnFixedRowsJSon(const QString& profileInfoStr, const QString& strPartName,
                                                            const QString&, QString& JSResult) {
  return RunGenerating([&] {
    const PartProfile profile(profileInfoStr, strPartName);
    json::Value entries = json::Value::MakeArray();
    for (int row = 2; row <= kLastRowEverRead; ++row) {
      json::Value entry = json::Value::MakeObject();
      bool complete = !profile.descriptors().empty();
      for (const json::Member& d : profile.descriptors()) {
        QString value = ReadValue(TypeForRow(d.value, row), d.value, profile.part(), row);
        if (!IsPresent(value)) {
          complete = false;
          break;
        }
        const int returnType = engine::ReturnTypeOf(d.value);
        if (returnType == kReturnSingleDBTable) {
          if (value.contains(QStringLiteral("（其它）"))) value = QStringLiteral("其它");
          const std::optional<int> code = engine::CodeOf(engine::TableNameOf(d.value), value);
          if (!code) {
            // The code table does not know the text: the part is incomplete.
            WriteLog(QStringLiteral("%1: “%2” of %3 has no code in %4")
                         .arg(strPartName, value, d.name, engine::TableNameOf(d.value)));
            return -1;
          }
          entry.set(d.name, *code);
        } else if (auto item = ToDataItem(value, returnType)) {
          entry.set(d.name, *item);
        }
      }
      if (!complete) break;
      entries.append(entry);
    }
    JSResult = json::WriteCompact(entries);
    return 0;
  });
}

}  // namespace qelm
