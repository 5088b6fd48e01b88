/*
 * Keeps one int32 open-window marker per entry dialog class in the host context and answers
 * whether a given class is the only open one among the dialog classes the profile lists. Markers
 * are found by name, built each time as the class name followed by "Mutex". GetMutexExist compares
 * one marker with the sum GetTotalMutex takes over the profile's forms, and InitialMutexRecord
 * zeroes every marker.
 */
#include "host/mutex_record.h"

#include "host/diagnostics_log.h"
#include "host/host_context.h"
#include "profile/award_model.h"

#include <QSet>

#include <limits>
#include <optional>

namespace qelm {

namespace {

// Builds the field name of the i-th list entry, e.g. class "TFoo" gives "TFooMutex"; i must be
// below kEntryDialogNames.size().
QString FieldName(std::size_t i) {
  const std::string_view className = kEntryDialogNames[i].className;
  return QString::fromLatin1(className.data(), static_cast<qsizetype>(className.size())) +
         QStringLiteral("Mutex");
}

}  // namespace

// Scans the list, building each name in turn; the match is exact and case-sensitive, and the
// pointer is into values, so it lives as long as the record.
std::int32_t* TMutexRecord::Field(const QString& name) {
  for (std::size_t i = 0; i < values.size(); ++i)
    if (name == FieldName(i)) return &values[i];
  return nullptr;
}

void InitialMutexRecord() { Ctx().MutexRecord.values.fill(0); }

namespace {

// The sum of the markers of the dialog classes the profile can open; nothing
// when the profile lists no forms, names a form without its class or the sum
// overflows.
std::optional<int> SumOfOpenMarkers(const rules::AwardModel& model) {
  if (!model.maxIndex) return std::nullopt;
  // A set, so a form class listed twice by the profile counts its marker once.
  QSet<QString> names;
  for (const rules::ShownForm& form : model.shownForms) {
    if (form.formClass.isEmpty()) return std::nullopt;
    names.insert(form.formClass + QStringLiteral("Mutex"));
  }
  // Adds in 64 bits and checks the int32 range after each step, e.g. two markers of INT32_MAX give
  // 4294967294, which is above the range, so nothing is returned.
  std::int64_t sum = 0;
  const TMutexRecord& record = Ctx().MutexRecord;
  for (std::size_t i = 0; i < record.values.size(); ++i) {
    // Entry classes the profile does not list add nothing, and form classes outside the entry list
    // have no marker to add.
    if (!names.contains(FieldName(i))) continue;
    sum += record.values[i];
    if (sum > std::numeric_limits<std::int32_t>::max() ||
        sum < std::numeric_limits<std::int32_t>::min())
      return std::nullopt;
  }
  return static_cast<int>(sum);
}

}  // namespace

int GetTotalMutex() {
  const std::optional<int> sum = SumOfOpenMarkers(rules::ModelOf(Ctx().ProfileInfoStr));
  if (!sum) WriteLog(lcHost(), QStringLiteral("in GetTotalMutex"));
  // -1 stands for every failure and was logged just above.
  return sum.value_or(-1);
}

int GetMutexExist(const QString& strMutexName) {
  std::int32_t* field = Ctx().MutexRecord.Field(strMutexName);
  // An unknown name counts as a closed marker (0).
  std::int32_t n = field ? *field : 0;
  int total = GetTotalMutex();
  // total == n means the other profile markers sum to zero, e.g. n=1,total=1 gives 1; n=0,total=2
  // gives -1; n=1,total=2 gives 0; a failed total (-1) with n=0 also gives 0.
  if (n > 0 && total == n) return 1;
  if (n == 0 && total > 0) return -1;
  return 0;
}

}  // namespace qelm
