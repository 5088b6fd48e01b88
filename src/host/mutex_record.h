// Open-window markers: one per entry dialog of the list (entry_dialog_names.h),
// non-zero while a dialog of that class is open. Only zero or non-zero carries
// meaning.
#pragma once

#include "host/entry_dialog_names.h"

#include <QString>

#include <array>
#include <cstdint>

namespace qelm {

struct TMutexRecord {
  // In the order of the list; the field of a class is its name followed by "Mutex".
  std::array<std::int32_t, kEntryDialogNames.size()> values{};

  // The field of that exact name, or null.
  std::int32_t* Field(const QString& name);
};

// Sets every marker to 0.
void InitialMutexRecord();
// Sum of the markers of the dialog classes the profile can open; -1 on failure.
int GetTotalMutex();
// 1: this class is open and no other profile dialog is; -1: this class is not
// open but another is; 0 otherwise.
int GetMutexExist(const QString& strMutexName);

}  // namespace qelm
