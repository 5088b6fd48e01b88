/*
 * Writes a scratch file by open, write and close, each checked through Step, and unlinks it on any
 * failure after it was created.
 */
#include "files/scratch_file.h"

#include "files/save_steps.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

namespace qelm::files {

void WriteScratchFile(const QString& path, QByteArrayView bytes) {
  const QByteArray name = QFile::encodeName(path);
  int fd = -1;
  if (const int e = Step(SaveStep::Create, path, [&] {
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        return fd;
      }))
    throw FileWriteError(path, SaveStep::Create, e);
  const auto fail = [&](SaveStep step, int error) {
    if (fd >= 0) ::close(fd);
    ::unlink(name.constData());
    throw FileWriteError(path, step, error);
  };
  if (const int e = Step(SaveStep::Write, path, [&] { return WriteAll(fd, bytes); }))
    fail(SaveStep::Write, e);
  // EINTR from close counts as closed; fd is cleared next so that fail does not close it a second
  // time.
  const int closing = Step(SaveStep::Close, path, [&] {
    const int r = ::close(fd);
    return r < 0 && errno == EINTR ? 0 : r;
  });
  fd = -1;
  if (closing) fail(SaveStep::Close, closing);
}

}  // namespace qelm::files
