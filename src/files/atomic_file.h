// How every file the program writes reaches the disk: written whole to a
// hidden temporary copy beside it (".NAME.qelm-save-XXXXXX"), every write
// checked, synced, renamed over the file, and the folder synced. A reader, a
// crash or a full disk sees either the old file or the new one, never half of
// one; a failure at any step leaves the old file as it was and no copy behind.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <stdexcept>

namespace qelm::files {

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

// The steps of one write, in order. Write is one step per piece written.
enum class SaveStep { Create, Write, Sync, Close, Rename, SyncFolder };

// A write that failed at one step: what() is one line naming the file, the
// step and what the system said ("cannot write /x/FMJ.json (writing: No space
// left on device)"). Before Rename the old file is untouched; after it
// (SyncFolder) the new file is in place but the disk has not confirmed it.
class FileWriteError : public std::runtime_error {
 public:
  // `reason` stands for what the system says of `error`, when given.
  FileWriteError(const QString& path, SaveStep step, int error, const QString& reason = {});
  const QString& path() const { return path_; }
  SaveStep step() const { return step_; }
  int error() const { return error_; }  // the errno value
  QString message() const { return QString::fromUtf8(what()); }

 private:
  QString path_;
  SaveStep step_;
  int error_;
};

// One file being written: the temporary copy is made at construction, takes
// the file's name at Commit, and is removed when the object goes without a
// Commit (a failure, an exception on the way). A new file gets the mode the
// umask leaves; a replaced one keeps its own, and one without write permission
// is not replaced (Create fails with EACCES: "the file is read-only"). Every
// call raises FileWriteError.
class AtomicFile {
 public:
  explicit AtomicFile(const QString& path);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  void Write(QByteArrayView bytes);
  // Sync, close, rename over the file, sync the folder: the new file's identity.
  FileIdentity Commit();

 private:
  [[noreturn]] void Discard(SaveStep step, int error);

  QString path_;
  QByteArray target_, folder_, temporary_;
  QString shown_;  // the temporary's name, as the fault hook is given it
  int fd_ = -1;
};

// True when `path` is missing or may be replaced: the user may write it, and
// it has a write permission bit (also for root, who may write any file).
bool MayReplace(const QString& path);

// True when a write of `path` can succeed as far as access goes: MayReplace,
// and its folder takes the temporary copy (not read-only, nor on a read-only
// medium).
bool MaySave(const QString& path);

// Writes `bytes` to `path` through an AtomicFile; the new file's identity.
FileIdentity WriteFileAtomically(const QString& path, QByteArrayView bytes);

// Puts the finished file `from` in the place of `to` (same folder): renamed
// over it, then the folder synced. The steps Rename and SyncFolder, as in a
// write (the fault hook is given `from`). Raises FileWriteError naming `to`.
void ReplaceFile(const QString& from, const QString& to);

// The temporary copies of `path` that interrupted writes left behind (a crash
// or a kill just before the rename) are removed. Only the one writer of the
// file may call it (for a nomination, the holder of its write lock). Returns
// how many.
int RemoveStaleSaveCopies(const QString& path);

// A seam for tests, one step of a write at a time: the hook is asked before
// each step with the temporary copy's path (it holds the file's name) and
// returns an errno value to make that step fail with, or 0 to let it run.
// Returns the hook it replaces. Process-wide.
using SaveFaultHook = std::function<int(SaveStep step, const QString& temporaryPath)>;
SaveFaultHook SetSaveFaultHook(SaveFaultHook hook);

// The step as the error message names it ("writing", "renaming over the file").
QString SaveStepName(SaveStep step);

}  // namespace qelm::files
