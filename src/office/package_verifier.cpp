/*
 * Runs package verification in a separate worker process and speaks to it over a Unix socket pair.
 * PackageVerifier spawns the worker with one end of the socket as its standard input. It sends the
 * settings frame once, then one package frame per Verify call, and reads one verdict frame back.
 * The worker side, ServeVerifications, reads the settings and then answers each package with Judge
 * until the importer closes the socket. A worker that times out, breaks off or answers garbage is
 * killed, and the next Verify starts a new one.
 */
#include "office/package_verifier.h"

#include <QDataStream>
#include <QFile>
#include <QIODevice>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <vector>

#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qelm::office {

namespace {

// No frame is larger: a package's two files and a little more.
constexpr quint32 kMaxFrame = quint32(2 * kMaxPackageSize + (1 << 20));

// TimedOut comes only from receives given a deadline; Closed only from a receive that meets the
// end of the stream, even partway through a frame.
enum class Io { Done, Closed, TimedOut, Failed };

// MSG_NOSIGNAL makes a write to a worker that has gone return an error instead of raising SIGPIPE
// in this process; a send of zero bytes also counts as a failure.
Io SendAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Io::Failed;
    data += n;
    size -= std::size_t(n);
  }
  return Io::Done;
}

// The length is copied in host byte order, which both ends share because they run on one machine;
// the payload is sent only when the whole header went out.
Io SendFrame(int fd, const QByteArray& payload) {
  const quint32 size = quint32(payload.size());
  char header[4];
  std::memcpy(header, &size, sizeof size);
  const Io io = SendAll(fd, header, sizeof header);
  return io == Io::Done ? SendAll(fd, payload.constData(), std::size_t(payload.size())) : io;
}

// Reads size bytes, waiting at most until deadline (none when it is max()).
Io ReceiveAll(int fd, char* data, std::size_t size,
              std::chrono::steady_clock::time_point deadline) {
  // With a deadline, each round polls for at most the time left, capped at 60 s, and then checks
  // the deadline again; 300 s left means at least five poll rounds when nothing arrives. Without
  // one, recv simply blocks.
  while (size > 0) {
    if (deadline != std::chrono::steady_clock::time_point::max()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return Io::TimedOut;
      pollfd p{fd, POLLIN, 0};
      const int ready = ::poll(&p, 1, int(std::min<long long>(left.count(), 60000)));
      if (ready < 0 && errno != EINTR) return Io::Failed;
      // A poll that times out or is interrupted loops back to the deadline test, which ends the
      // wait once no time is left.
      if (ready <= 0) continue;
    }
    const ssize_t n = ::recv(fd, data, size, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) return Io::Closed;
    if (n < 0) return Io::Failed;
    data += n;
    size -= std::size_t(n);
  }
  return Io::Done;
}

// The default deadline lets the worker wait for its next package without limit.
Io ReceiveFrame(
    int fd, QByteArray& payload,
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max()) {
  char header[4];
  const Io io = ReceiveAll(fd, header, sizeof header, deadline);
  if (io != Io::Done) return io;
  quint32 size = 0;
  std::memcpy(&size, header, sizeof size);
  // The length is checked before the resize, so a corrupt header is refused instead of allocating
  // up to 4 GiB.
  if (size > kMaxFrame) return Io::Failed;
  payload.resize(qsizetype(size));
  return ReceiveAll(fd, payload.data(), size, deadline);
}

// The fold writes the values in argument order; the reader has to take the same types in the same
// order, as Verify does for Judge's reply.
template <typename... T>
QByteArray Payload(const T&... values) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  (out << ... << values);
  return bytes;
}

// A worker killed by Stop(true) reads as killed by SIGKILL, with the signal's number and name.
QString Described(int status) {
  if (WIFSIGNALED(status))
    return QStringLiteral("killed by signal %1 (%2)")
        .arg(WTERMSIG(status))
        .arg(QString::fromLocal8Bit(strsignal(WTERMSIG(status))));
  if (WIFEXITED(status)) return QStringLiteral("exited with status %1").arg(WEXITSTATUS(status));
  return QStringLiteral("stopped");
}

// The worker's verdict on one package.
QByteArray Judge(const QByteArray& package, const PackageSettings& settings) {
  // A verdict starts with a flag byte: 1 followed by award code, year, parts, JSON and document,
  // or 0 followed by the one-line reason. Year and parts go out as qint32, so both ends agree on
  // their width.
  try {
    const VerifiedPackage v = VerifyPackageFiles(ReadPackageFiles(package, settings), QString());
    return Payload(quint8(1), v.awardCode, qint32(v.awardYear), qint32(v.parts), v.json, v.doc);
  } catch (const PackageRefused& e) {
    return Payload(quint8(0), e.reason);
  } catch (const std::exception& e) {
    return Payload(quint8(0), QStringLiteral("cannot be verified: ") + QString::fromUtf8(e.what()));
  }
}

}  // namespace

// hello_ is built once and sent again to every worker Start makes; an exception from the first
// Start leaves the constructor.
PackageVerifier::PackageVerifier(const VerifierCommand& command, const PackageSettings& settings)
    : command_(command),
      hello_(Payload(settings.key, quint32(settings.M), quint32(settings.A), quint32(settings.N))) {
  Start();
}

// Without a kill, closing the socket makes the worker's ServeVerifications see Closed and return
// 0, which Stop then waits for.
PackageVerifier::~PackageVerifier() { Stop(false); }

void PackageVerifier::Start() {
  int sockets[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
    throw std::runtime_error(std::string("cannot make a socket for a verifier: ") +
                             std::strerror(errno));
  // argv points into words, which therefore has to live until posix_spawn returns.
  std::vector<QByteArray> words{QFile::encodeName(command_.program)};
  for (const QString& a : command_.arguments) words.push_back(a.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Both socket ends carry SOCK_CLOEXEC, so neither reaches the child as such; the dup2 copy on
  // standard input does not carry the flag and stays open there.
  posix_spawn_file_actions_adddup2(&actions, sockets[1], STDIN_FILENO);
  // Whatever a library prints goes to the diagnostics, never into a summary.
  posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  const int error = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(sockets[1]);
  if (error != 0) {
    ::close(sockets[0]);
    // pid_ of -1 marks "no worker": Stop then does nothing and the next Verify tries Start again.
    pid_ = -1;
    throw std::runtime_error("cannot start the verifier " + command_.program.toStdString() + ": " +
                             std::strerror(error));
  }
  fd_ = sockets[0];
  // A worker that cannot take its settings shows at its first package.
  SendFrame(fd_, hello_);
}

// Returns an empty string when no worker is running.
QString PackageVerifier::Stop(bool kill) {
  if (pid_ < 0) return {};
  if (kill) ::kill(pid_, SIGKILL);
  ::close(fd_);
  fd_ = -1;
  int status = 0;
  // waitpid is retried when a signal interrupts it, so the child is always reaped before pid_ is
  // cleared.
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  return Described(status);
}

// A worker stopped by an earlier failure is restarted here. A start that fails becomes this
// package's refusal instead of an exception.
Verdict PackageVerifier::Verify(const QByteArray& package, const QString& sha256) {
  if (pid_ < 0) {
    try {
      Start();
    } catch (const std::runtime_error& e) {
      return {std::nullopt, QString::fromUtf8(e.what())};
    }
  }
  QByteArray reply;
  Io io = SendFrame(fd_, package);
  if (io == Io::Done)
    io = ReceiveFrame(fd_, reply, std::chrono::steady_clock::now() + command_.timeLimit);
  // With the default 300000 ms limit, the message says 300 s.
  if (io == Io::TimedOut) {
    Stop(true);
    return {std::nullopt, QStringLiteral("cannot be verified: its verifier took longer than %1 s "
                                         "and was stopped")
                              .arg(double(command_.timeLimit.count()) / 1000.0)};
  }
  // A failed send, a closed socket or an oversized frame all end the worker, and its fate goes
  // into the refusal.
  if (io != Io::Done) {
    const QString end = Stop(true);
    return {std::nullopt, QStringLiteral("cannot be verified: its verifier stopped (%1)").arg(end)};
  }
  QDataStream in(reply);
  quint8 ok = 0;
  in >> ok;
  Verdict verdict;
  if (ok) {
    VerifiedPackage v;
    qint32 year = 0, parts = 0;
    in >> v.awardCode >> year >> parts >> v.json >> v.doc;
    // The worker never sees the hash; it is filled in here from the caller.
    v.sha256 = sha256;
    v.awardYear = year;
    v.parts = parts;
    v.root = DataRoot(v.json);
    verdict.package = std::move(v);
  } else {
    in >> verdict.refusal;
  }
  // A single status check after all reads covers a reply that is short or garbled in either
  // branch.
  if (in.status() != QDataStream::Ok) {
    const QString end = Stop(true);
    return {std::nullopt,
            QStringLiteral("cannot be verified: its verifier answered nonsense (%1)").arg(end)};
  }
  return verdict;
}

// Exit code 2 when the first frame is missing or does not hold the four settings.
int ServeVerifications(int fd) {
  QByteArray frame;
  if (ReceiveFrame(fd, frame) != Io::Done) return 2;
  PackageSettings settings;
  {
    QDataStream in(frame);
    in >> settings.key >> settings.M >> settings.A >> settings.N;
    if (in.status() != QDataStream::Ok) return 2;
  }
  for (;;) {
    const Io io = ReceiveFrame(fd, frame);
    if (io == Io::Closed) return 0;
    // A failed read or a failed reply ends the worker with 2; only the importer closing the socket
    // between packages gives 0.
    if (io != Io::Done || SendFrame(fd, Judge(frame, settings)) != Io::Done) return 2;
  }
}

}  // namespace qelm::office
