/*
 * Saves bytes by writing a hidden temporary copy beside the file and renaming it over the file.
 * The steps run in a fixed order: create with mkstemp, set the mode and write, sync, close,
 * rename, then sync the folder. A failure at any step up to and including the rename deletes the
 * copy and raises AutomationError, leaving the file as it was. Each step runs through Step, where
 * a hook set by SetSaveFaultHook can inject an errno, and RemoveStaleSaveCopies clears copies that
 * failed saves left behind.
 */
#include "word/docx/atomic_file.h"

#include "word/automation_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace qelm::word::docx {

namespace {

SaveFaultHook& Hook() {
  // The hook is empty until SetSaveFaultHook installs one.
  static SaveFaultHook hook;
  return hook;
}

// Temporary copies are hidden files beside the document: ".推荐书.docx.qelm-save-XXXXXX".
QString CopyPrefix(const QString& fileName) {
  return u'.' + fileName + QStringLiteral(".qelm-save-");
}

// Runs one step: the fault hook's errno when it gives one, else the call's.
template <class Call>
int Step(SaveStep step, const QString& temporary, Call call) {
  // A nonzero errno from the hook replaces the step: the call is not made.
  if (Hook())
    if (const int injected = Hook()(step, temporary)) return injected;
  int result;
  // A call interrupted by a signal is repeated; the result is 0, or else the errno the failed call
  // left.
  do result = call();
  while (result < 0 && errno == EINTR);
  return result < 0 ? errno : 0;
}

int WriteAll(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  // write may take fewer bytes than asked, so the loop resumes where it stopped.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    if (n < 0) return -1;
    done += n;
  }
  return 0;
}

// The mode of the file being replaced, else what a new file gets under the umask.
mode_t ModeFor(const QByteArray& path) {
  struct stat st {};
  if (::stat(path.constData(), &st) == 0) return st.st_mode & 07777;
  // umask can only be read by setting it, so it is put straight back; with umask 022, a new file
  // gets 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

namespace {
FileIdentity IdentityOf(const struct stat& st) {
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

SaveFaultHook SetSaveFaultHook(SaveFaultHook hook) {
  SaveFaultHook previous = std::move(Hook());
  Hook() = std::move(hook);
  return previous;
}

FileIdentity WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  const QFileInfo info(path);
  const QByteArray target = QFile::encodeName(info.absoluteFilePath());
  const QByteArray folder = QFile::encodeName(info.absolutePath());
  // mkstemp fills in the six X's in place, so the copy's real name exists only after creation;
  // until then the hook sees the template.
  QByteArray temporary =
      QFile::encodeName(QDir(info.absolutePath()).filePath(CopyPrefix(info.fileName()))) + "XXXXXX";
  const QString shown = QFile::decodeName(temporary);
  auto fail = [&](const char* what, int error) {
    return AutomationError(
        QStringLiteral("cannot save %1 (%2: %3)")
            .arg(path, QString::fromUtf8(what), QString::fromLocal8Bit(std::strerror(error))));
  };

  int fd = -1;
  if (const int e = Step(SaveStep::Create, shown, [&] { return fd = ::mkstemp(temporary.data()); }))
    throw fail("creating a copy", e);
  auto discard = [&](const char* what, int error) {
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.constData());
    return fail(what, error);
  };
  const QString copy = QFile::decodeName(temporary);
  const mode_t mode = ModeFor(target);
  if (const int e = Step(SaveStep::Write, copy,
                         [&] { return ::fchmod(fd, mode) < 0 ? -1 : WriteAll(fd, bytes); }))
    throw discard("writing", e);
  if (const int e = Step(SaveStep::Sync, copy, [&] { return ::fsync(fd); }))
    throw discard("syncing to the disk", e);
  // The identity is taken before closing. rename keeps the inode, size and modification time, so
  // this is the saved file's identity.
  const FileIdentity written = FileIdentity::OfDescriptor(fd);
  const int closing = Step(SaveStep::Close, copy, [&] { return ::close(fd); });
  fd = -1;  // closed, or in an unknown state: never closed twice
  if (closing) throw discard("closing", closing);
  if (const int e = Step(SaveStep::Rename, copy,
                         [&] { return ::rename(temporary.constData(), target.constData()); }))
    throw discard("replacing the file", e);

  // The copy is now the document, so failures from here on delete nothing; the folder sync makes
  // the rename durable.
  int dir = -1;
  const int synced = Step(SaveStep::SyncFolder, copy, [&] {
    dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return dir < 0 ? -1 : ::fsync(dir);
  });
  if (dir >= 0) ::close(dir);
  if (synced)
    throw fail("syncing the folder to the disk; the new file is in place but not confirmed",
               synced);
  return written;
}

int RemoveStaleSaveCopies(const QString& path) {
  const QFileInfo info(path);
  QDir folder(info.absolutePath());
  const QString prefix = CopyPrefix(info.fileName());
  int removed = 0;
  for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
    if (name.startsWith(prefix) && name.size() == prefix.size() + 6 && folder.remove(name))
      ++removed;
  return removed;
}

}  // namespace qelm::word::docx
