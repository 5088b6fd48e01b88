// One writer at a time per document file, across processes: an advisory lock
// (flock) on a hidden lock file beside the document (".推荐书.docx.qelm-lock").
// The kernel drops the lock when its holder exits, however it exits, so a
// crashed process never leaves a document locked; the lock file itself is
// removed by the holder that releases it. Within one process the lock of a
// file is shared by all its holders (counted), so operations may nest.
//
// Taking the write lock first in a process also removes the temporary copies that
// interrupted saves of the file left behind (files/atomic_file.h).
#pragma once

#include "word/automation_error.h"

#include <QString>

#include <chrono>

namespace qelm::word {

// Raised when another process keeps the lock for longer than the wait.
class DocumentLocked : public AutomationError {
 public:
  using AutomationError::AutomationError;
};

// Raised when no lock file can be made beside the document (a folder that
// cannot be written).
class LockUnavailable : public AutomationError {
 public:
  using AutomationError::AutomationError;
};

// Write: the one writer of the file. Read: one of any number of readers, which
// keep a writer waiting but not each other; where no lock file can be had (a
// read-only folder or medium) a reader goes on without one, as nobody can
// write there. In a process, the first holder's access holds for all: a
// writer nested in a reader adds nothing (the commands that only look open
// the document through the same objects that write).
enum class LockAccess { Write, Read };

class WriteLock {
 public:
  // How long a second writer waits for the first before it is refused.
  static constexpr std::chrono::milliseconds kDefaultWait{10000};

  // Waits up to `wait` for the lock of `documentPath`. Raises DocumentLocked
  // when another process keeps it, AutomationError when a writer can make no
  // lock file beside the document (a folder without write access).
  explicit WriteLock(const QString& documentPath, std::chrono::milliseconds wait = kDefaultWait,
                     LockAccess access = LockAccess::Write);
  ~WriteLock();
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

 private:
  QString key_;
};

}  // namespace qelm::word
