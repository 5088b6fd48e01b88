// Packages verified in worker processes. The document engine works on one
// process-wide host context and document service, so one process judges one
// document at a time; the import runs one worker process per core instead
// (`qelm office worker`), each judging the packages it is handed, while the
// importing process alone owns the database. A worker that crashes, or takes
// longer than it may, fails only the package it was judging: that package is
// refused with one line and the next one gets a fresh worker.
//
// The worker speaks over a socket on its standard input, in frames of a
// 32-bit length and a QDataStream payload: first the package settings, then a
// package's bytes, answered by its verdict, for as long as packages come.
#pragma once

#include "office/package_verification.h"
#include "submit/package_settings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

#include <sys/types.h>

namespace qelm::office {

// How to start a worker: `qelm office worker`, by the program's path.
struct VerifierCommand {
  QString program;
  QStringList arguments;
  // A package may take this long before its worker is stopped.
  std::chrono::milliseconds timeLimit = std::chrono::minutes(5);
};

// A package verified, or the one-line reason it is refused.
struct Verdict {
  std::optional<VerifiedPackage> package;
  QString refusal;
};

// One worker process, started on construction and again after it stopped.
// Use from one thread at a time.
class PackageVerifier {
 public:
  // Raises std::runtime_error when the worker cannot be started.
  PackageVerifier(const VerifierCommand& command, const PackageSettings& settings);
  ~PackageVerifier();
  PackageVerifier(const PackageVerifier&) = delete;
  PackageVerifier& operator=(const PackageVerifier&) = delete;

  // The verdict on the bytes of a package whose SHA-256 is sha256.
  Verdict Verify(const QByteArray& package, const QString& sha256);

 private:
  void Start();
  // Stops the worker (killed when `kill`) and waits for it; what became of it.
  QString Stop(bool kill);

  VerifierCommand command_;
  QByteArray hello_;  // the settings frame
  pid_t pid_ = -1;
  int fd_ = -1;
};

// The worker's side, on the socket at fd: serves packages until the other end
// closes. Returns the exit code (0 at the end of the packages, 2 when fd is no
// verifier socket or the other end broke the protocol).
int ServeVerifications(int fd);

}  // namespace qelm::office
