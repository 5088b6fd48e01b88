#include "host/profile_lookups.h"

#include "host/diagnostics_log.h"
#include "host/host_context.h"
#include "profile/json/json_reader.h"
#include "profile/resource_text.h"

#include <stdexcept>

namespace qelm {

namespace {

json::Value ParseProfile() { return json::ParseKept(Ctx().ProfileInfoStr); }

const json::Value& Require(const json::Value& root, const QString& path) {
  const json::Value* v = root.at(path);
  if (!v) throw std::runtime_error("the profile has no value at " + path.toStdString());
  return *v;
}

// -1 when the tag is above MaxIndex (logged), else 0.
int CheckMaxIndex(const json::Value& profile, int nTag) {
  if (Require(profile, QStringLiteral("KVXProfileInfo.FormsToShowIndex.MaxIndex")).toInteger() < nTag) {
    WriteLog(lcHost(), QStringLiteral("推荐书遭到恶意更改，请注意"));
    return -1;
  }
  return 0;
}

QString TagPath(int nTag, const char* member) {
  return QStringLiteral("KVXProfileInfo.FormsToShowIndex.%1.%2").arg(nTag).arg(QLatin1String(member));
}

// A copy shares the parsed data, so returning one out of the parsed profile is cheap.
json::Value RequirePartTable(const QString& partName, const char* table) {
  json::Value profile = ParseProfile();
  return Require(profile, QStringLiteral("KVXProfileInfo.%1.%2").arg(partName, QLatin1String(table)));
}

}  // namespace

QString LoadProfileText(const QString& awardCode) { return LoadResourceText(awardCode).value_or(QString()); }

QString GetProfilePartString(int nTag) {
  try {
    json::Value profile = ParseProfile();
    if (CheckMaxIndex(profile, nTag) != 0) return {};
    return Require(profile, TagPath(nTag, "ProfilePartName")).toString();
  } catch (const std::exception&) {
    WriteLog(lcHost(), QStringLiteral("In GetProfilePartString,nTag:%1").arg(nTag));
    return {};
  }
}

int GetSysStrInfoFromTag(int nTag, QString& formUnit, QString& formClass) {
  formUnit.clear();
  formClass.clear();
  try {
    json::Value profile = ParseProfile();
    if (CheckMaxIndex(profile, nTag) != 0) return -1;
    formUnit = Require(profile, TagPath(nTag, "FormUnit")).toString();
    formClass = Require(profile, TagPath(nTag, "FormClass")).toString();
  } catch (const std::exception&) {
    WriteLog(lcHost(), QStringLiteral("In GetSysStrInfoFromTag,nTag:%1").arg(nTag));
    formUnit.clear();
    formClass.clear();
  }
  return 0;
}

int InitialGlobalParams() {
  try {
    json::Value profile = ParseProfile();
    const json::Value& params = Require(profile, QStringLiteral("KVXProfileInfo.GlobalParams"));
    if (!params.isObject()) throw std::runtime_error("GlobalParams is not an object");
    auto valueOf = [&params](const QString& field) {
      for (const json::Member& m : params.members())
        if (m.name.compare(field, Qt::CaseInsensitive) == 0) return m.value.toString();
      return QString();
    };
    TMyGlobalRecord& record = Ctx().GlobalRecord;
    record.KVXnullStr = valueOf(QStringLiteral("KVXnullStr"));
    record.ConStr = valueOf(QStringLiteral("ConStr"));
    record.KVXEnterTip = valueOf(QStringLiteral("KVXEnterTip"));
    return 0;
  } catch (const std::exception&) {
    WriteLog(lcHost(), QStringLiteral("in InitialGlobalParams"));
    return -1;
  }
}

void GetControlMappingList(const QString& strPartName, QStringList& lines) {
  lines.clear();
  json::Value table = RequirePartTable(strPartName, "ControlMappingTable");
  for (const json::Member& m : table.members()) lines << m.name + u'=' + m.value.toString();
}

QString GetLVMappingKey(const QString& strPartName, const QString& caption) {
  json::Value table = RequirePartTable(strPartName, "LVMappingTable");
  const json::Value* key = table.find(caption);
  return key ? key->toString() : QString();
}

int GetProfileInteger(const QString& objectPath, const QString& member) {
  try {
    const json::Value profile = ParseProfile();  // kept alive while v points into it
    const json::Value* v = profile.at(objectPath + u'.' + member);
    return v ? static_cast<int>(v->toInteger()) : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace qelm
