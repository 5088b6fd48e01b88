/*
 * Turns a JSON object into a part list for the named part. It stops at the first member the part's
 * rules refuse, throwing PartListRefused with the refusal's English text. ModelOfPart finds the
 * part in the current host profile. RefusedOrAccepted then judges each member in turn and stores
 * the value as the judgement returns it.
 */
#include "app/part_list_refusals.h"

#include "host/host_context.h"
#include "templates/captions.h"

namespace qelm::app {

namespace {

[[noreturn]] void Refuse(const rules::Refusal& refusal) {
  throw PartListRefused(refusal.English().toStdString());
}

[[noreturn]] void Refuse(rules::Problem problem, const QString& key) {
  rules::Refusal r;
  r.problem = problem;
  r.key = key;
  Refuse(r);
}

}  // namespace

const rules::PartModel& ModelOfPart(const NamedPart& part) {
  const rules::PartModel* model = rules::ModelOf(Ctx().ProfileInfoStr).Part(part.name);
  if (!model)
    throw PartListRefused(QStringLiteral("the part %1 has no values").arg(part.name).toStdString());
  return *model;
}

PartList RefusedOrAccepted(const NamedPart& part, const json::Value& object) {
  const rules::PartModel& model = ModelOfPart(part);
  PartList values;
  for (const json::Member& m : object.members()) {
    // Nested objects and arrays are refused outright, while null is taken as empty text.
    if (m.value.isObject() || m.value.isArray()) Refuse(rules::Problem::NotText, m.name);
    const QString value = m.value.isNull() ? QString() : m.value.toString();
    const rules::Verdict verdict = rules::JudgeListValue(model, m.name, value);
    if (verdict.refusal) {
      rules::Refusal r = *verdict.refusal;
      // The nomination's caption for the key is set on the refusal before it is thrown.
      r.caption = templates::ValueCaption(Ctx().AwardCode, part.name, r.key);
      Refuse(r);
    }
    values.setValue(m.name, verdict.stored);
  }
  return values;
}

}  // namespace qelm::app
