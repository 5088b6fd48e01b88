#include "word/write_lock.h"

#include "files/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

namespace qelm::word {

namespace {

struct Held {
  int fd = -1;  // -1 for a reader on a read-only folder
  int holders = 0;
  LockAccess access = LockAccess::Write;
  QByteArray lockPath;
};

// Never destroyed: a lock held in a static object is given up at exit, after
// the function statics created later would be gone.
std::mutex& HeldMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}

std::map<QString, Held>& HeldLocks() {
  static auto* locks = new std::map<QString, Held>;
  return *locks;
}

QString Key(const QString& path) {
  const QFileInfo info(path);
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

QByteArray LockPathOf(const QString& key) {
  const QFileInfo info(key);
  return QFile::encodeName(
      QDir(info.absolutePath()).filePath(u'.' + info.fileName() + QStringLiteral(".qelm-lock")));
}

// One attempt: the descriptor of the locked lock file, -1 when another process
// holds it (errno EWOULDBLOCK) or the file cannot be made (another errno).
int TryLock(const QByteArray& lockPath, LockAccess access) {
  for (;;) {
    int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // A reader makes do with a lock file it can only read.
    if (fd < 0 && access == LockAccess::Read)
      fd = ::open(lockPath.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::flock(fd, (access == LockAccess::Read ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
      const int error = errno;
      ::close(fd);
      errno = error;
      return -1;
    }
    // The holder before may have removed the file between our open and our
    // lock: then the lock is on a file nobody else will find. Try again.
    struct stat opened {
    }, named{};
    if (::fstat(fd, &opened) == 0 && ::stat(lockPath.constData(), &named) == 0 &&
        opened.st_ino == named.st_ino && opened.st_dev == named.st_dev)
      return fd;
    ::close(fd);
  }
}

}  // namespace

WriteLock::WriteLock(const QString& documentPath, std::chrono::milliseconds wait, LockAccess access)
    : key_(Key(documentPath)) {
  std::lock_guard<std::mutex> guard(HeldMutex());
  Held& held = HeldLocks()[key_];
  if (held.holders > 0) {
    ++held.holders;
    return;
  }
  held.lockPath = LockPathOf(key_);
  held.access = access;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    held.fd = TryLock(held.lockPath, access);
    if (held.fd >= 0) break;
    const int error = errno;
    if (access == LockAccess::Read &&
        (error == EROFS || error == EACCES || error == ENOENT || error == EPERM)) {
      held.holders = 1;  // a read-only folder: no writer can come
      return;
    }
    if (error != EWOULDBLOCK && error != EINTR) {
      HeldLocks().erase(key_);
      throw LockUnavailable(QStringLiteral("cannot lock %1 for writing: %2")
                                .arg(documentPath, QString::fromLocal8Bit(std::strerror(error))));
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      HeldLocks().erase(key_);
      throw DocumentLocked(
          QStringLiteral(
              "the nomination %1 is open in another window or program that is changing it; "
              "try again when it has finished")
              .arg(documentPath));
    }
    QThread::msleep(50);
  }
  held.holders = 1;
  if (access == LockAccess::Write) files::RemoveStaleSaveCopies(key_);
}

WriteLock::~WriteLock() {
  std::lock_guard<std::mutex> guard(HeldMutex());
  auto it = HeldLocks().find(key_);
  if (it == HeldLocks().end() || --it->second.holders > 0) return;
  Held& held = it->second;
  // Removed while held alone: no one else can have it. A reader holds it alone
  // when it can turn its lock into a writer's.
  if (held.fd >= 0 &&
      (held.access == LockAccess::Write || ::flock(held.fd, LOCK_EX | LOCK_NB) == 0))
    ::unlink(held.lockPath.constData());
  if (held.fd >= 0) ::close(held.fd);
  HeldLocks().erase(it);
}

}  // namespace qelm::word
