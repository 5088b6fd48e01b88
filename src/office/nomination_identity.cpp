/*
 * Derives a nomination's title, recommending unit code and identity from a package's JSON root,
 * using a fixed table of keys per award code. The identity is a compact JSON array whose text the
 * database compares to find earlier versions of the same nomination.
 */
#include "office/nomination_identity.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace qelm::office {

namespace {

// subject names up to two keys; a null slot is unused and skipped.
struct IdentityKeys {
  const char* award;
  const char* part;   // the part holding the keys below
  const char* title;  // the project's or nominee's name
  const char* unit;   // the recommending unit's code, or null
  const char* subject[2];
};

// Only these six award codes have keys; any other code yields an empty title and no unit.
constexpr IdentityKeys kKeys[] = {
    {"FMJ",
     "projectBasicInfo",
     "projectBasicInfoProjectName",
     "projectBasicInfoRecommendUnit",
     {"projectBasicInfoProjectName", nullptr}},
    {"JBJ",
     "projectBasicInfo",
     "projectBasicInfoProjectName",
     "projectBasicInfoRecommendUnit",
     {"projectBasicInfoProjectName", nullptr}},
    {"ZRJ",
     "projectBasicInfo",
     "projectBasicInfoProjectName",
     "projectBasicInfoRecommendUnit",
     {"projectBasicInfoProjectName", nullptr}},
    {"GZJ",
     "personBasicInfo",
     "personBasicInfoName",
     nullptr,
     {"personBasicInfoIdentifier", nullptr}},
    {"JCJ",
     "personBasicInfo",
     "personBasicInfoName",
     nullptr,
     {"personBasicInfoIdentifier", nullptr}},
    {"HZJ",
     "hzjPersonBasicInfo",
     "hzjPersonBasicInfoName",
     "hzjPersonBasicInfoRecommendUnit",
     {"hzjPersonBasicInfoName", "hzjPersonBasicInfoBirthDate"}},
};

// Goes through QVariant so a number becomes its text; a missing key gives an empty text, and
// blanks collapse, e.g. "  A   B " becomes "A B".
QString Text(const QJsonObject& part, const char* key) {
  return part.value(QLatin1String(key)).toVariant().toString().simplified();
}

}  // namespace

NominationSummary SummarizeNomination(const QString& awardCode, int awardYear,
                                      const QJsonObject& root) {
  NominationSummary summary;
  // Starts as [award, year]; the matching entry appends the unit slot and subject texts.
  QJsonArray identity{awardCode, awardYear};
  for (const IdentityKeys& keys : kKeys) {
    if (awardCode != QLatin1String(keys.award)) continue;
    // A missing or non-object part reads as an empty object, so its texts come out empty.
    const QJsonObject part = root.value(QLatin1String(keys.part)).toObject();
    summary.title = Text(part, keys.title);
    const QJsonValue unit = keys.unit ? part.value(QLatin1String(keys.unit)) : QJsonValue();
    // Only a JSON number counts as a unit code, truncated to qint64.
    if (unit.isDouble()) summary.recommendUnitCode = qint64(unit.toDouble());
    // The unit slot is always appended, null when absent, so subjects keep fixed positions, e.g.
    // ["FMJ",year,1001,"Some project"] or ["GZJ",year,null,"<id number>"].
    identity.append(unit.isDouble() ? QJsonValue(qint64(unit.toDouble())) : QJsonValue());
    for (const char* key : keys.subject)
      if (key) identity.append(Text(part, key));
  }
  summary.identity = QString::fromUtf8(QJsonDocument(identity).toJson(QJsonDocument::Compact));
  return summary;
}

}  // namespace qelm::office
