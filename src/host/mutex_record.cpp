#include "host/mutex_record.h"

#include "host/diagnostics_log.h"
#include "host/host_context.h"
#include "profile/json/json_reader.h"

#include <QSet>

#include <limits>

namespace qelm {

namespace {

QString FieldName(std::size_t i) {
  const std::string_view className = kEntryDialogNames[i].className;
  return QString::fromLatin1(className.data(), static_cast<qsizetype>(className.size())) +
         QStringLiteral("Mutex");
}

}  // namespace

std::int32_t* TMutexRecord::Field(const QString& name) {
  for (std::size_t i = 0; i < values.size(); ++i)
    if (name == FieldName(i)) return &values[i];
  return nullptr;
}

void InitialMutexRecord() { Ctx().MutexRecord.values.fill(0); }

int GetTotalMutex() {
  try {
    json::Value profile = json::Parse(Ctx().ProfileInfoStr);
    const json::Value* index = profile.at(u"KVXProfileInfo.FormsToShowIndex");
    if (!index || !index->isObject()) throw std::runtime_error("no FormsToShowIndex");
    QSet<QString> names;
    for (const json::Member& m : index->members()) {
      if (m.name == QLatin1String("MaxIndex")) continue;
      const json::Value* formClass = m.value.find(u"FormClass");
      if (!formClass) throw std::runtime_error("no FormClass");
      names.insert(formClass->toString() + QStringLiteral("Mutex"));
    }
    std::int64_t sum = 0;
    TMutexRecord& record = Ctx().MutexRecord;
    for (std::size_t i = 0; i < record.values.size(); ++i) {
      if (!names.contains(FieldName(i))) continue;
      sum += record.values[i];
      if (sum > std::numeric_limits<std::int32_t>::max() ||
          sum < std::numeric_limits<std::int32_t>::min())
        throw std::overflow_error("marker sum overflows");
    }
    return static_cast<int>(sum);
  } catch (const std::exception&) {
    WriteLog(QStringLiteral("in GetTotalMutex"));
    return -1;
  }
}

int GetMutexExist(const QString& strMutexName) {
  try {
    std::int32_t* field = Ctx().MutexRecord.Field(strMutexName);
    std::int32_t n = field ? *field : 0;
    int total = GetTotalMutex();
    if (n > 0 && total == n) return 1;
    if (n == 0 && total > 0) return -1;
    return 0;
  } catch (const std::exception&) {
    WriteLog(QStringLiteral("in GetMutexExist, strMutexName:%1").arg(strMutexName));
    return 0;
  }
}

}  // namespace qelm
