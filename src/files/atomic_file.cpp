/*
 * Saves a file by writing a hidden copy in the same folder, syncing it, renaming it over the
 * target and then syncing the folder, so the target holds either its old or its new content. Every
 * system call goes through Step, which retries EINTR, turns failure into an errno, and lets a test
 * hook inject a failure at any step. AtomicFile owns the copy: Write may be called repeatedly,
 * then Commit. A failure before the rename deletes the copy and throws FileWriteError naming the
 * step, and the destructor removes a copy left by an uncommitted save.
 */
#include "files/atomic_file.h"
#include "files/save_steps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace qelm::files {

namespace {

SaveFaultHook& Hook() {
  // The hook is a function-local static, so it exists on first use regardless of static
  // initialisation order.
  static SaveFaultHook hook;
  return hook;
}

}  // namespace

int Step(SaveStep step, const QString& shown, const std::function<int()>& call) {
  // A non-zero hook result becomes the step's errno, and the real call is skipped.
  if (Hook())
    if (const int injected = Hook()(step, shown)) return injected;
  int result;
  do result = call();
  while (result < 0 && errno == EINTR);
  // Returns 0 on success, else the errno of the last attempt.
  return result < 0 ? errno : 0;
}

int SyncFolder(const QByteArray& folder, const QString& shown) {
  int dir = -1;
  const int synced = Step(SaveStep::SyncFolder, shown, [&] {
    dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Opening the folder and fsyncing it count as one step; the descriptor is closed afterwards
    // even when fsync failed.
    return dir < 0 ? -1 : ::fsync(dir);
  });
  if (dir >= 0) ::close(dir);
  return synced;
}

int WriteAll(int fd, QByteArrayView bytes) {
  qsizetype done = 0;
  // write may write fewer bytes than asked, so the loop resumes from done until every byte is
  // written.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    done += n;
  }
  return 0;
}

namespace {

// Temporary copies are hidden files beside the file: ".推荐书.docx.qelm-save-XXXXXX".
QString CopyPrefix(const QString& fileName) {
  return u'.' + fileName + QStringLiteral(".qelm-save-");
}

// The mode of the file being replaced, else what a new file gets under the umask.
mode_t ModeFor(const QByteArray& path) {
  struct stat st {};
  // Only the permission bits are kept, so the replacement gets the old file's mode.
  if (::stat(path.constData(), &st) == 0) return st.st_mode & 07777;
  // The umask can only be read by setting it, so it is set to 0 and restored at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

FileIdentity IdentityOf(const struct stat& st) {
  // The modification time in nanoseconds; for example, 12 s and 5 ns give 12000000005.
  return {st.st_dev, st.st_ino, st.st_size,
          (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

}  // namespace

FileIdentity FileIdentity::OfDescriptor(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 ? IdentityOf(st) : FileIdentity();
}

FileIdentity FileIdentity::Of(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? IdentityOf(st) : FileIdentity();
}

QString SaveStepName(SaveStep step) {
  switch (step) {
    case SaveStep::Create:
      return QStringLiteral("creating a copy");
    case SaveStep::Write:
      return QStringLiteral("writing");
    case SaveStep::Sync:
      return QStringLiteral("syncing to the disk");
    case SaveStep::Close:
      return QStringLiteral("closing");
    case SaveStep::Rename:
      return QStringLiteral("replacing the file");
    case SaveStep::SyncFolder:
      return QStringLiteral("syncing the folder; the new file is in place but not confirmed");
  }
  return {};
}

FileWriteError::FileWriteError(const QString& path, SaveStep step, int error, const QString& reason)
    : std::runtime_error(
          QStringLiteral("cannot write %1 (%2: %3)")
              .arg(path, SaveStepName(step),
                   reason.isEmpty() ? QString::fromLocal8Bit(std::strerror(error)) : reason)
              .toStdString()),
      path_(path),
      step_(step),
      error_(error) {}

SaveFaultHook SetSaveFaultHook(SaveFaultHook hook) {
  SaveFaultHook previous = std::move(Hook());
  Hook() = std::move(hook);
  return previous;
}

bool MayReplace(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat st {};
  if (::stat(name.constData(), &st) != 0) return true;
  // Both a write bit in the mode and write access for this process are required; a path that
  // cannot be stat'ed counts as replaceable.
  return (st.st_mode & 0222) != 0 && ::access(name.constData(), W_OK) == 0;
}

bool MaySave(const QString& path) {
  const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
  // Saving also needs write access to the folder, because the copy is created and renamed there.
  return MayReplace(path) && ::access(folder.constData(), W_OK) == 0;
}

AtomicFile::AtomicFile(const QString& path) : path_(path) {
  if (!MayReplace(path))
    throw FileWriteError(path, SaveStep::Create, EACCES, QStringLiteral("the file is read-only"));
  const QFileInfo info(path);
  target_ = QFile::encodeName(info.absoluteFilePath());
  folder_ = QFile::encodeName(info.absolutePath());
  // mkostemp replaces the six X's with a unique suffix; RemoveStaleSaveCopies matches exactly six
  // characters after the prefix.
  temporary_ =
      QFile::encodeName(QDir(info.absolutePath()).filePath(CopyPrefix(info.fileName()))) + "XXXXXX";
  shown_ = QFile::decodeName(temporary_);
  const mode_t mode = ModeFor(target_);
  if (const int e = Step(SaveStep::Create, shown_, [&] {
        // mkostemp creates the copy with mode 0600, so fchmod gives it the target's mode before
        // anything is written.
        fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
        return fd_ < 0 ? -1 : ::fchmod(fd_, mode);
      })) {
    // When the copy exists but fchmod failed, Discard removes it and throws, so the throw below is
    // reached only when mkostemp itself failed.
    if (fd_ >= 0) Discard(SaveStep::Create, e);
    throw FileWriteError(path_, SaveStep::Create, e);
  }
  // shown_ is set again because mkostemp has filled in the name.
  shown_ = QFile::decodeName(temporary_);
}

AtomicFile::~AtomicFile() {
  if (fd_ >= 0) ::close(fd_);
  // This removes a copy left by a failed or abandoned save; after a successful Commit, temporary_
  // is empty.
  if (!temporary_.isEmpty()) ::unlink(temporary_.constData());
}

void AtomicFile::Discard(SaveStep step, int error) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  ::unlink(temporary_.constData());
  temporary_.clear();
  throw FileWriteError(path_, step, error);
}

void AtomicFile::Write(QByteArrayView bytes) {
  if (const int e = Step(SaveStep::Write, shown_, [&] { return WriteAll(fd_, bytes); }))
    Discard(SaveStep::Write, e);
}

namespace {

// Renames `from` over `to` and syncs the folder; 0, or the step that failed with its errno.
std::pair<SaveStep, int> RenameAndSync(const QByteArray& from, const QByteArray& to,
                                       const QByteArray& folder, const QString& shown) {
  if (const int e =
          Step(SaveStep::Rename, shown, [&] { return ::rename(from.constData(), to.constData()); }))
    return {SaveStep::Rename, e};
  return {SaveStep::SyncFolder, SyncFolder(folder, shown)};
}

}  // namespace

void ReplaceFile(const QString& from, const QString& to) {
  const QFileInfo target(to);
  const auto [step, error] = RenameAndSync(QFile::encodeName(QFileInfo(from).absoluteFilePath()),
                                           QFile::encodeName(target.absoluteFilePath()),
                                           QFile::encodeName(target.absolutePath()), from);
  // The hook and its shown name see `from`, while the thrown error names `to`.
  if (error) throw FileWriteError(to, step, error);
}

FileIdentity AtomicFile::Commit() {
  if (const int e = Step(SaveStep::Sync, shown_, [&] { return ::fsync(fd_); }))
    Discard(SaveStep::Sync, e);
  // The identity is read from the open descriptor before the rename, so it describes exactly what
  // was written.
  const FileIdentity written = FileIdentity::OfDescriptor(fd_);
  // close is not retried: after EINTR the descriptor is gone already (and the data synced).
  const int closing = Step(SaveStep::Close, shown_, [&] {
    const int r = ::close(fd_);
    return r < 0 && errno == EINTR ? 0 : r;
  });
  fd_ = -1;  // closed, or in an unknown state: never closed twice
  if (closing) Discard(SaveStep::Close, closing);
  const auto [step, error] = RenameAndSync(temporary_, target_, folder_, shown_);
  // A failed rename leaves the target untouched, so the copy is deleted. A failed folder sync
  // comes after the rename, so the new file stays in place and the error is still thrown below.
  if (step == SaveStep::Rename) Discard(step, error);
  temporary_.clear();  // it is the file now
  if (error) throw FileWriteError(path_, step, error);
  return written;
}

FileIdentity WriteFileAtomically(const QString& path, QByteArrayView bytes) {
  AtomicFile file(path);
  file.Write(bytes);
  return file.Commit();
}

int RemoveStaleSaveCopies(const QString& path) {
  const QFileInfo info(path);
  QDir folder(info.absolutePath());
  int removed = 0;
  // The copies of saves, and the folders of new files whose makers were killed.
  const QString copy = CopyPrefix(info.fileName()), made = NewFolderPrefix(info.fileName());
  for (const QString& name : folder.entryList(QDir::Files | QDir::Dirs | QDir::Hidden |
                                              QDir::System | QDir::NoDotAndDotDot)) {
    // Only names with exactly six characters after a prefix match; a removal that fails is not
    // counted.
    if (name.startsWith(copy) && name.size() == copy.size() + 6 && folder.remove(name)) ++removed;
    if (name.startsWith(made) && name.size() == made.size() + 6 &&
        QDir(folder.filePath(name)).removeRecursively())
      ++removed;
  }
  return removed;
}

}  // namespace qelm::files
