#include "complete_nomination.h"

#include "document/part_engine_support.h"
#include "document/recommendation_operations.h"
#include "host/host_context.h"
#include "profile/json/json_reader.h"

#include <stdexcept>

namespace qelm::testing {

namespace {

// The first name of a code table (of the top level of a hierarchy).
QString FirstName(const QString& table) {
  const TJsonDB& db = engine::CodeTables();
  QStringList names;
  if (db.TableKind(table) == TJsonDB::kHierarchy) {
    db.GetMultiLevelLstResult(table, QStringLiteral("0"), names);
    return names.value(0).section(u'-', 1);
  }
  db.GetLstResult(table, names);
  return names.value(0);
}

// The text a user types beside a value the document computes from a code
// table (awardInfoTypeNameExtra beside awardInfoTypeName): the first name of
// that table, or for a second value of the same table (the awarding unit) the
// row's second text.
QString ExtraFor(const QString& key, const json::Value& detail) {
  const json::Value* computed = detail.find(QString(key).remove(QStringLiteral("Extra")));
  const QString table = computed ? engine::TableNameOf(*computed).trimmed() : QString();
  if (table.isEmpty()) return {};
  const QString name = FirstName(table);
  for (const json::Member& m : detail.members()) {
    if (engine::TableNameOf(m.value).trimmed() != table) continue;
    if (key.startsWith(m.name)) return name;  // the first value of that table
    const QString second = engine::CodeTables().GetNameFromName(table, name);
    return second.isEmpty() ? name : second;
  }
  return name;
}

QString ValueFor(const QString& key, const json::Value& descriptor, const json::Value& detail) {
  const QString type = engine::TypeOf(descriptor);
  if (type == QLatin1String("CheckBox")) return QStringLiteral("一等奖");
  const QString table = engine::TableNameOf(descriptor).trimmed();
  if (!table.isEmpty()) return FirstName(table);
  if (key.endsWith(QLatin1String("Extra"))) {
    const QString extra = ExtraFor(key, detail);
    if (!extra.isEmpty()) return extra;
  }
  if (key == QLatin1String("textPagesContent")) return QStringLiteral("第一段\r\n第二段");
  const int returnType = engine::ReturnTypeOf(descriptor);
  if (returnType == 4 || key.contains(QLatin1String("Date")))
    return key.contains(QLatin1String("End")) ? QStringLiteral("2010-12-31")
                                              : QStringLiteral("2001-01-01");
  if (key.endsWith(QLatin1String("PersonIdentifier")) ||
      key.endsWith(QLatin1String("BasicInfoIdentifier")))
    return QStringLiteral("11010519491231002X");
  if (returnType == 1 && key.contains(QLatin1String("Year"))) return QStringLiteral("2010");
  if (returnType == 5) return QStringLiteral("是");
  if (returnType == 1 || returnType == 3) return QStringLiteral("1");
  const json::Value* limit = descriptor.find(u"CharLimitation");
  const int chars = limit ? int(limit->toInteger()) : 0;
  const QString text = QStringLiteral("内容") + QString::number(qHash(key) % 97);
  return chars > 0 ? text.left(chars) : text;
}

void WritePart(const QString& part, const json::Value& object) {
  const HostContext& ctx = Ctx();
  const QString partType = object.find(u"PartType")->toString();
  PartList values;
  const json::Value& detail = *object.find(u"DetailInfo");
  for (const json::Member& d : detail.members()) {
    const QString type = engine::TypeOf(d.value);
    if (engine::IsReadOnlyType(type) || type == QLatin1String("FlashPaper")) continue;
    const bool perEntry =
        partType == QLatin1String("MultiTableFixedRows") || engine::CellX(d.value) == -1;
    values.setValue(perEntry ? d.name + QStringLiteral("1") : d.name,
                    ValueFor(d.name, d.value, detail));
  }
  PartListForm form(values, object);
  PartList list;
  auto doc = CreateRecommendation(ctx.AwardCode, ctx.DocumentPath(), ctx.ProfileInfoStr, 0);
  if (!doc->FResult) throw std::runtime_error("the nomination cannot be opened");
  const QString editable = QString(partType).remove(QStringLiteral("PageLimitation"));
  SaveOperations().Invoke(QStringLiteral("Save") + editable + QStringLiteral("InfoToWord"), *doc,
                          ctx.ProfileInfoStr, list, part, form,
                          RecommendationClassName(ctx.AwardCode), 0);
  doc->Release();
}

}  // namespace

void FillCompleteNomination() {
  const json::Value profile = json::Parse(Ctx().ProfileInfoStr);
  const json::Value& info = *profile.find(u"KVXProfileInfo");
  QStringList parts;
  for (const json::Member& tag : info.find(u"FormsToShowIndex")->members())
    if (tag.value.isObject()) parts << tag.value.find(u"ProfilePartName")->toString();
  for (const json::Value& name : info.find(u"FormsToGetInfo")->items())
    if (!parts.contains(name.toString())) parts << name.toString();
  for (const QString& part : parts) WritePart(part, *info.find(part));
}

}  // namespace qelm::testing
