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
  int fd = -1;
  int holders = 0;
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
int TryLock(const QByteArray& lockPath) {
  for (;;) {
    const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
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

WriteLock::WriteLock(const QString& documentPath, std::chrono::milliseconds wait)
    : key_(Key(documentPath)) {
  std::lock_guard<std::mutex> guard(HeldMutex());
  Held& held = HeldLocks()[key_];
  if (held.holders > 0) {
    ++held.holders;
    return;
  }
  held.lockPath = LockPathOf(key_);
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    held.fd = TryLock(held.lockPath);
    if (held.fd >= 0) break;
    const int error = errno;
    if (error != EWOULDBLOCK && error != EINTR) {
      HeldLocks().erase(key_);
      throw AutomationError(QStringLiteral("cannot lock %1 for writing: %2")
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
  files::RemoveStaleSaveCopies(key_);
}

WriteLock::~WriteLock() {
  std::lock_guard<std::mutex> guard(HeldMutex());
  auto it = HeldLocks().find(key_);
  if (it == HeldLocks().end() || --it->second.holders > 0) return;
  ::unlink(it->second.lockPath.constData());  // while still held: no one else can have it
  ::close(it->second.fd);
  HeldLocks().erase(it);
}

}  // namespace qelm::word
