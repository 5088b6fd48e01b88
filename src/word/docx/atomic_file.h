// How a document's bytes reach the disk: written whole to a temporary copy
// beside the file, synced, and renamed over it, so that a reader, a crash or
// a full disk sees either the old file or the new one, never half of one.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace qelm::word::docx {

// Which file a path names and its state: a save replaces the file (a new
// inode), an edit changes its size or time.
struct FileIdentity {
  unsigned long long device = 0, inode = 0;
  long long size = -1, modifiedNs = 0;
  bool operator==(const FileIdentity&) const = default;
  // The identity of the open file, or of the file at `path` (size -1 when missing).
  static FileIdentity OfDescriptor(int fd);
  static FileIdentity Of(const QString& path);
};

// Writes `bytes` to `path` atomically and returns the new file's identity. Raises AutomationError,
// with the file as it was and no temporary copy left, when any step fails before the rename: a full
// disk, an I/O error, an error syncing the copy to the disk. A failure to sync the folder after the
// rename is raised too (the new file is in place, but the disk has not confirmed it).
FileIdentity WriteFileAtomically(const QString& path, const QByteArray& bytes);

// The temporary copies of `path` that interrupted saves left behind (a crash
// or a kill just before the rename) are removed; only a process holding the
// file's write lock (write_lock.h) may call it. Returns how many.
int RemoveStaleSaveCopies(const QString& path);

// A seam for tests, one step of the save at a time: the hook is asked before
// each step and returns an errno value to make that step fail with, or 0 to
// let it run. Returns the hook it replaces.
enum class SaveStep { Create, Write, Sync, Close, Rename, SyncFolder };
using SaveFaultHook = std::function<int(SaveStep step, const QString& temporaryPath)>;
SaveFaultHook SetSaveFaultHook(SaveFaultHook hook);

}  // namespace qelm::word::docx
