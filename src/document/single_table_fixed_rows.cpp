// Parts whose values sit in fixed places, read and written once each: the
// project's basic information, the free-text pages, the economic benefits,
// the recommending unit's opinion; and the page-limited free-text pages,
// which are only generated.
#include "document/data_items.h"
#include "document/missing_value.h"
#include "document/part_engine_support.h"
#include "document/recommendation_operations.h"
#include "document/word_recommendation.h"
#include "host/ui_service.h"
#include "profile/json/json_writer.h"

namespace qelm {

using engine::PartProfile;

namespace {

constexpr int kOnce = 1;  // the row number of every value of these parts

// The data of the part's values. Every value is judged, so that the part
// fails with all its reasons at once (after telling the user of the first
// missing value when `tell` is set).
int GenerateFixedValues(
    const PartProfile& profile, const QString& partName, bool tell, QString& JSResult,
    const std::function<QString(const QString&, const rules::ValueDescriptor&)>& read) {
  json::Value object = json::Value::MakeObject();
  std::vector<rules::Refusal> reasons;
  for (const rules::ValueDescriptor& d : profile.descriptors()) {
    const QString value = read(d.type, d);
    try {
      if (IsUnreadableValue(value)) engine::Incomplete(rules::Problem::Unreadable, d.key, 0);
      if (IsMissingValue(value) || (d.required && !engine::IsPresent(value))) {
        if (tell && reasons.empty())
          Ui().Message(QStringLiteral("inner") + partName + u':' + d.key);
        engine::Incomplete(rules::Problem::Missing, d.key, 0);
      }
      engine::AddItem(object, d, value, -1, 0);
    } catch (const engine::PartIncomplete& e) {
      reasons.insert(reasons.end(), e.reasons().begin(), e.reasons().end());
    }
  }
  if (!reasons.empty()) engine::Incomplete(reasons);
  JSResult = json::WriteCompact(object);
  return 0;
}

}  // namespace

int TWordRecommendation::InitialSingleTableFixedRowsInfoFromWord(const QString& profileInfoStr,
                                                                 PartList& lstMap,
                                                                 const QString& strPartName,
                                                                 PartForm& aFrm, const QString&) {
  SetFormFieldProtection(1);
  const PartProfile profile(profileInfoStr, strPartName);
  for (const rules::ValueDescriptor& d : profile.descriptors()) {
    QString value = ReadValue(d.type, d, profile.model(), kOnce);
    if (IsMarker(value)) value.clear();
    lstMap.setValue(d.key, value);
  }
  aFrm.SetFrmWithStringList(lstMap, strPartName, 0);
  SetFormFieldProtection(1);
  return 0;
}

int TWordRecommendation::SaveSingleTableFixedRowsInfoToWord(const QString& profileInfoStr,
                                                            PartList& lstMap,
                                                            const QString& strPartName,
                                                            PartForm& aFrm, const QString&, int) {
  RunSaving([&] {
    const PartProfile profile(profileInfoStr, strPartName);
    lstMap.clear();
    aFrm.GetStringListFromFrm(lstMap, strPartName);
    for (const rules::ValueDescriptor& d : profile.descriptors()) {
      const QString& type = d.type;
      const QString value = lstMap.value(d.key);
      // Values that have no writer (page numbers, serial numbers) are left as
      // they are, unless the list asks to write one.
      if (!ValueWriters().Contains(QStringLiteral("Set") + type + QStringLiteral("Info")) &&
          value.isEmpty())
        continue;
      WriteValue(type, d, profile.model(), value, kOnce);
    }
  });
  return 0;
}

int TWordRecommendation::GenerateSingleTableFixedRowsJSon(const QString& profileInfoStr,
                                                          const QString& strPartName,
                                                          const QString&, QString& JSResult) {
  return RunGenerating([&] {
    const PartProfile profile(profileInfoStr, strPartName);
    return GenerateFixedValues(profile, strPartName, true, JSResult,
                               [&](const QString& type, const rules::ValueDescriptor& d) {
                                 return ReadValue(type, d, profile.model(), kOnce);
                               });
  });
}

int TWordRecommendation::GenerateSingleTableFixedRowsPageLimitationJSon(
    const QString& profileInfoStr, const QString& strPartName, const QString&, QString& JSResult) {
  return RunGenerating([&] {
    const PartProfile profile(profileInfoStr, strPartName);
    const int maxPages = profile.model().maxPages;
    const rules::ValueDescriptor* first = profile.model().Find(u"flashStartPage");
    const rules::ValueDescriptor* last = profile.model().Find(u"flashEndPage");
    int firstPage = 0;
    int lastPage = 0;
    GetPagesOfBookmarks(first ? first->control : QString(), last ? last->control : QString(),
                        firstPage, lastPage);
    if (lastPage - firstPage > maxPages)
      engine::Incomplete(rules::Problem::OverPages, strPartName, 0, maxPages, lastPage - firstPage);
    return GenerateFixedValues(profile, strPartName, false, JSResult,
                               [&](const QString& type, const rules::ValueDescriptor& d) {
                                 return ReadValue(type, d, profile.model(), kOnce);
                               });
  });
}

}  // namespace qelm
