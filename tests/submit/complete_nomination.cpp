#include "complete_nomination.h"

#include "document/part_engine_support.h"
#include "document/recommendation_operations.h"
#include "host/host_context.h"
#include "profile/award_model.h"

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

// The code table a value names in the profile (a discipline names none: its
// dialog picks from the subject categories).
QString TableOf(const rules::ValueDescriptor& d) {
  return d.kind == rules::Kind::SubjectCategory ? QString() : d.codeTable;
}

// The text a user types beside a value the document computes from a code
// table (awardInfoTypeNameExtra beside awardInfoTypeName): the first name of
// that table, or for a second value of the same table (the awarding unit) the
// row's second text.
QString ExtraFor(const QString& key, const rules::PartModel& part) {
  const rules::ValueDescriptor* computed = part.Find(QString(key).remove(QStringLiteral("Extra")));
  const QString table = computed ? TableOf(*computed) : QString();
  if (table.isEmpty()) return {};
  const QString name = FirstName(table);
  for (const rules::ValueDescriptor& d : part.values) {
    if (TableOf(d) != table) continue;
    if (key.startsWith(d.key)) return name;  // the first value of that table
    const QString second = engine::CodeTables().GetNameFromName(table, name);
    return second.isEmpty() ? name : second;
  }
  return name;
}

QString ValueFor(const rules::ValueDescriptor& d, const rules::PartModel& part) {
  const QString& key = d.key;
  if (d.type == QLatin1String("CheckBox")) return QStringLiteral("一等奖");
  const QString table = TableOf(d);
  if (!table.isEmpty()) return FirstName(table);
  if (key.endsWith(QLatin1String("Extra"))) {
    const QString extra = ExtraFor(key, part);
    if (!extra.isEmpty()) return extra;
  }
  if (key == QLatin1String("textPagesContent")) return QStringLiteral("第一段\r\n第二段");
  const int returnType = d.returnType;
  if (returnType == 4 || key.contains(QLatin1String("Date")))
    return key.contains(QLatin1String("End")) ? QStringLiteral("2010-12-31")
                                              : QStringLiteral("2001-01-01");
  if (key.endsWith(QLatin1String("PersonIdentifier")) ||
      key.endsWith(QLatin1String("BasicInfoIdentifier")))
    return QStringLiteral("11010519491231002X");
  if (returnType == 1 && key.contains(QLatin1String("Year"))) return QStringLiteral("2010");
  if (returnType == 5) return QStringLiteral("是");
  if (returnType == 1 || returnType == 3) return QStringLiteral("1");
  const QString text = QStringLiteral("内容") + QString::number(qHash(key) % 97);
  return d.charLimit > 0 ? text.left(d.charLimit) : text;
}

void WritePart(const rules::PartModel& part) {
  const HostContext& ctx = Ctx();
  const QString& partType = part.partType;
  PartList values;
  for (const rules::ValueDescriptor& d : part.values) {
    if (engine::IsReadOnlyType(d.type) || d.type == QLatin1String("FlashPaper")) continue;
    const bool perEntry = partType == QLatin1String("MultiTableFixedRows") || d.cellX == -1;
    values.setValue(perEntry ? d.key + QStringLiteral("1") : d.key, ValueFor(d, part));
  }
  PartListForm form(values, part);
  PartList list;
  auto doc = CreateRecommendation(ctx.AwardCode, ctx.DocumentPath(), ctx.ProfileInfoStr, 0);
  if (!doc->FResult) throw std::runtime_error("the nomination cannot be opened");
  const QString editable = QString(partType).remove(QStringLiteral("PageLimitation"));
  SaveOperations().Invoke(QStringLiteral("Save") + editable + QStringLiteral("InfoToWord"), *doc,
                          ctx.ProfileInfoStr, list, part.name, form,
                          RecommendationClassName(ctx.AwardCode), 0);
  doc->Release();
}

}  // namespace

void FillCompleteNomination() {
  const rules::AwardModel& model = rules::ModelOf(Ctx().ProfileInfoStr);
  QStringList parts;
  for (const rules::ShownForm& form : model.shownForms) parts << form.partName;
  for (const QString& name : model.checkedParts)
    if (!parts.contains(name)) parts << name;
  for (const QString& part : parts) WritePart(*model.Part(part));
}

}  // namespace qelm::testing
