/*
 * Answers lookups by tag, by part name and for the global parameters against the typed model of
 * the profile text in Ctx().ProfileInfoStr, fetched through rules::ModelOf on each call. Tag
 * lookups share ShownForm, which logs and yields null on a bad tag. Part lookups go through
 * RequirePart, which throws rules::UnknownPart instead.
 */
#include "host/profile_lookups.h"

#include "host/diagnostics_log.h"
#include "host/host_context.h"
#include "profile/award_model.h"
#include "profile/resource_text.h"

namespace qelm {

namespace {

const rules::AwardModel& Model() { return rules::ModelOf(Ctx().ProfileInfoStr); }

// The form of a tag; null (logged) for a tag above MaxIndex or one the profile does not list.
const rules::ShownForm* ShownForm(int nTag, const char* caller) {
  const rules::AwardModel& model = Model();
  // A tag above maxIndex is refused and logged before any lookup; without maxIndex no tag is found
  // at all.
  if (model.maxIndex && *model.maxIndex < nTag) {
    WriteLog(lcHost(), QStringLiteral("推荐书遭到恶意更改，请注意"));
    return nullptr;
  }
  const rules::ShownForm* form = model.maxIndex ? model.Shown(nTag) : nullptr;
  // The log names the caller and the tag, e.g. "In GetProfilePartString,nTag:7".
  if (!form)
    WriteLog(lcHost(), QStringLiteral("In %1,nTag:%2").arg(QLatin1String(caller)).arg(nTag));
  return form;
}

const rules::PartModel& RequirePart(const QString& partName) {
  const rules::PartModel* part = Model().Part(partName);
  if (!part) throw rules::UnknownPart(partName);
  return *part;
}

}  // namespace

QString LoadProfileText(const QString& awardCode) {
  return LoadResourceText(awardCode).value_or(QString());
}

QString GetProfilePartString(int nTag) {
  const rules::ShownForm* form = ShownForm(nTag, "GetProfilePartString");
  return form ? form->partName : QString();
}

int GetSysStrInfoFromTag(int nTag, QString& formUnit, QString& formClass) {
  const rules::ShownForm* form = ShownForm(nTag, "GetSysStrInfoFromTag");
  // Both outputs are overwritten even on failure, so no earlier value of the caller's strings
  // survives.
  formUnit = form ? form->formUnit : QString();
  formClass = form ? form->formClass : QString();
  return form ? 0 : -1;
}

int InitialGlobalParams() {
  const std::optional<rules::GlobalParams>& params = Model().globalParams;
  if (!params) {
    WriteLog(lcHost(), QStringLiteral("in InitialGlobalParams"));
    return -1;
  }
  // The record is written only after the parameters are known to exist, so a -1 leaves it
  // untouched.
  TMyGlobalRecord& record = Ctx().GlobalRecord;
  record.KVXnullStr = params->nullText;
  record.ConStr = params->joiner;
  record.KVXEnterTip = params->enterTip;
  return 0;
}

void GetControlMappingList(const QString& strPartName, QStringList& lines) {
  // Cleared first, so when RequirePart throws the caller's list is left empty.
  lines.clear();
  for (const rules::NamePair& m : RequirePart(strPartName).controlKeys)
    lines << m.name + u'=' + m.value;
}

QString GetLVMappingKey(const QString& strPartName, const QString& caption) {
  // The first pair whose name equals the caption wins.
  for (const rules::NamePair& m : RequirePart(strPartName).columnStems)
    if (m.name == caption) return m.value;
  return {};
}

}  // namespace qelm
