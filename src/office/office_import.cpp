#include "office/office_import.h"

#include "office/package_verification.h"
#include "office/package_verifier.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

namespace qelm::office {

namespace {

// A package's verdict, from a worker to the writer.
struct Verified {
  int index;
  QString sha256;      // empty when the file could not be read
  bool known = false;  // in the database already: not verified again
  std::optional<VerifiedPackage> package;
  QString refusal;
};

Verified VerifyOne(int index, const QString& path, PackageVerifier& verifier,
                   const std::set<QString>& known) {
  Verified result{index, {}, false, std::nullopt, {}};
  QByteArray bytes;
  try {
    bytes = ReadPackageBytes(path);
  } catch (const PackageRefused& e) {
    result.refusal = e.reason;
    return result;
  }
  result.sha256 = PackageSha256(bytes);
  result.known = known.count(result.sha256) > 0;
  if (result.known) return result;
  try {
    Verdict verdict = verifier.Verify(bytes, result.sha256);
    result.package = std::move(verdict.package);
    result.refusal = std::move(verdict.refusal);
  } catch (const std::exception& e) {
    result.refusal = QStringLiteral("cannot be verified: ") + QString::fromUtf8(e.what());
  }
  return result;
}

// The verdicts between the workers and the writer, handed over in file
// order: a worker takes the next file only while it is less than `window`
// files ahead of the writer, so memory stays bounded and the writer sees the
// files in the order given (the later of two versions is imported last).
class OrderedHandOver {
 public:
  OrderedHandOver(int count, int window) : count_(count), window_(window) {}
  // The next file to verify; -1 when there is none left (or the writer stopped).
  int Take() {
    std::unique_lock<std::mutex> lock(mutex_);
    canTake_.wait(lock, [&] { return stopped_ || next_ >= count_ || next_ < written_ + window_; });
    return stopped_ || next_ >= count_ ? -1 : next_++;
  }
  void Put(Verified v) {
    std::lock_guard<std::mutex> lock(mutex_);
    ready_.emplace(v.index, std::move(v));
    canWrite_.notify_one();
  }
  // The verdict on the next file in order, waiting for it.
  Verified Next() {
    std::unique_lock<std::mutex> lock(mutex_);
    canWrite_.wait(lock, [&] { return ready_.count(written_) > 0; });
    auto it = ready_.find(written_);
    Verified v = std::move(it->second);
    ready_.erase(it);
    ++written_;
    canTake_.notify_all();
    return v;
  }
  void Stop() {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
    canTake_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable canTake_, canWrite_;
  std::map<int, Verified> ready_;
  const int count_;
  const int window_;
  int next_ = 0;
  int written_ = 0;
  bool stopped_ = false;
};

}  // namespace

QStringList FindPackages(const QStringList& paths) {
  QStringList files;
  for (const QString& path : paths) {
    const QFileInfo info(path);
    if (!info.exists()) throw std::runtime_error("no file or folder " + path.toStdString());
    if (!info.isDir()) {
      files << path;
      continue;
    }
    QStringList found;
    QDirIterator it(path, {QStringLiteral("*.kvxd")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) found << it.next();
    found.sort();
    files << found;
  }
  return files;
}

ImportSummary ImportPackages(OfficeDatabase& db, const QStringList& files,
                             const PackageSettings& settings, const VerifierCommand& verifier,
                             int threads, const ImportProgress& progress) {
  if (threads <= 0) threads = std::max(1, QThread::idealThreadCount());
  threads = std::min<int>(threads, std::max<qsizetype>(files.size(), 1));
  // A package already in the database is told by its SHA-256 alone.
  const std::set<QString> known = db.KnownPackages();
  // One worker process per thread, started here so that a verifier that
  // cannot start stops the import before anything is written.
  std::vector<std::unique_ptr<PackageVerifier>> verifiers;
  for (int t = 0; t < threads; ++t)
    verifiers.push_back(std::make_unique<PackageVerifier>(verifier, settings));
  OrderedHandOver handOver(int(files.size()), threads * 2);
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t)
    workers.emplace_back([&, t] {
      for (int i = handOver.Take(); i >= 0; i = handOver.Take())
        handOver.Put(VerifyOne(i, files[i], *verifiers[t], known));
    });
  struct Joiner {
    OrderedHandOver& handOver;
    std::vector<std::thread>& workers;
    ~Joiner() {
      handOver.Stop();
      for (std::thread& w : workers) w.join();
    }
  } joiner{handOver, workers};

  ImportSummary summary;
  for (int done = 1; done <= files.size(); ++done) {
    Verified v = handOver.Next();
    const QString& file = files[v.index];
    ImportEvent event{done, int(files.size()), file, {}, {}};
    if (v.known) {
      db.LogPresent(file, v.sha256);
      ++summary.present;
      event.outcome = QStringLiteral("present");
    } else if (!v.package) {
      db.LogRefusal(file, v.sha256, v.refusal);
      summary.refused.push_back({file, v.refusal});
      event.outcome = QStringLiteral("refused");
      event.reason = v.refusal;
    } else {
      const OfficeDatabase::ImportResult r = db.Import(*v.package, file);
      if (r.outcome == OfficeDatabase::Outcome::AlreadyPresent) {
        ++summary.present;
        event.outcome = QStringLiteral("present");
      } else {
        ++summary.imported;
        summary.superseded += r.superseded;
        event.outcome = QStringLiteral("imported");
      }
    }
    if (progress) progress(event);
  }
  return summary;
}

}  // namespace qelm::office
