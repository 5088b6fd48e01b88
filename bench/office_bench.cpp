// The award office's import against the floor of reading the same zips.
//
// Realistic packages of all six award types (complete nominations taken
// through the submission workflow, then one per nomination with its own
// project name or nominee) are written into a folder; BM_Import/N imports the
// first N into a fresh SQLite database, with one verifying worker process
// (/1) or one per core (/0), and BM_UnzipTest/N runs `unzip -tq` over the same
// packages' zips in one process (one core): reading and checking them, nothing
// more. Counters: packages per second, wall and CPU microseconds per package
// (CPU: every thread of the import and its workers, or the unzip process), and
// the peak resident size of this process so far (not of its workers).
//
// The number of packages of the full run is QELM_OFFICE_BENCH_COUNT (default
// 10000); the runs take 100, 1000 and that many.
#include "office/office_import.h"
#include "office/testing/sample_packages.h"
#include "submit/package_transform.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace qelm::office {
namespace {

int FullCount() {
  const int n = qEnvironmentVariableIntValue("QELM_OFFICE_BENCH_COUNT");
  return n > 0 ? n : 10000;
}

// The packages and their zips, made once: folder/packages/NNNNN.kvxd and
// folder/zips/NNNNN.zip.
class Corpus {
 public:
  static Corpus& Get() {
    static Corpus corpus;
    return corpus;
  }
  QStringList Packages(int n) const { return packages_.mid(0, n); }
  QString ZipFolder(int n) {
    const QString folder = dir_.filePath(QStringLiteral("zips-%1").arg(n));
    if (!QDir(folder).exists()) {
      QDir().mkpath(folder);
      for (int i = 0; i < n; ++i)
        QFile::link(zips_[i], QDir(folder).filePath(QFileInfo(zips_[i]).fileName()));
    }
    return folder;
  }

 private:
  Corpus() {
    const QStringList awards = {"FMJ", "JBJ", "ZRJ", "GZJ", "JCJ", "HZJ"};
    std::vector<QByteArray> samples;
    for (const QString& award : awards)
      samples.push_back(
          testing::SubmittedPackage(award, dir_.filePath(QStringLiteral("work/") + award)));
    QDir().mkpath(dir_.filePath(QStringLiteral("packages")));
    QDir().mkpath(dir_.filePath(QStringLiteral("zips")));
    const int count = FullCount();
    for (int i = 0; i < count; ++i) {
      const QByteArray& sample = samples[std::size_t(i) % samples.size()];
      const QByteArray package = testing::ReplacedInPackage(
          sample, testing::SubjectText(sample),
          testing::SubjectVariant(testing::SubjectText(sample), i / int(samples.size())));
      const QString name = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
      const QString path =
          dir_.filePath(QStringLiteral("packages/") + name + QStringLiteral(".kvxd"));
      const QString zip = dir_.filePath(QStringLiteral("zips/") + name + QStringLiteral(".zip"));
      QFile p(path), z(zip);
      p.open(QIODevice::WriteOnly), p.write(package);
      z.open(QIODevice::WriteOnly), z.write(DecodePackage(package, PackageSettings::Defaults()));
      packages_ << path;
      zips_ << zip;
    }
  }
  QTemporaryDir dir_;
  QStringList packages_;
  QStringList zips_;
};

// CPU seconds so far of this process (every thread) or of its finished children.
double CpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double PeakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

void Report(benchmark::State& state, int n, double seconds, double cpuSeconds) {
  state.counters["packages_per_s"] = n / seconds;
  state.counters["us_per_package"] = seconds * 1e6 / n;
  state.counters["cpu_us_per_package"] = cpuSeconds * 1e6 / n;
  state.counters["peak_MiB"] = PeakMiB();
}

void BM_Import(benchmark::State& state) {
  const int n = int(state.range(0));
  const int workers = int(state.range(1));
  const QStringList files = Corpus::Get().Packages(n);
  double total = 0;
  double cpu = 0;
  for (auto _ : state) {
    QTemporaryDir dir;
    OfficeDatabase db(QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("office.sqlite")));
    QElapsedTimer timer;
    timer.start();
    const double cpuBefore = CpuSeconds(RUSAGE_SELF);
    const double childCpuBefore = CpuSeconds(RUSAGE_CHILDREN);
    const VerifierCommand verifier{QStringLiteral(QELM_BINARY),
                                   {QStringLiteral("office"), QStringLiteral("worker")}};
    const ImportSummary s =
        ImportPackages(db, files, PackageSettings::Defaults(), verifier, workers);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    cpu += CpuSeconds(RUSAGE_SELF) - cpuBefore + CpuSeconds(RUSAGE_CHILDREN) - childCpuBefore;
    if (s.imported != n) state.SkipWithError("not every package was imported");
    state.SetIterationTime(seconds);
    total += seconds;
  }
  Report(state, n, total / double(state.iterations()), cpu / double(state.iterations()));
}

void BM_UnzipTest(benchmark::State& state) {
  const int n = int(state.range(0));
  const QString folder = Corpus::Get().ZipFolder(n);
  double total = 0;
  double cpu = 0;
  for (auto _ : state) {
    QProcess unzip;
    unzip.setWorkingDirectory(folder);
    unzip.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    const double cpuBefore = CpuSeconds(RUSAGE_CHILDREN);
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), QStringLiteral("*.zip")});
    unzip.waitForFinished(-1);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    cpu += CpuSeconds(RUSAGE_CHILDREN) - cpuBefore;
    if (unzip.exitCode() != 0) state.SkipWithError("unzip -t failed (is unzip installed?)");
    state.SetIterationTime(seconds);
    total += seconds;
  }
  Report(state, n, total / double(state.iterations()), cpu / double(state.iterations()));
}

void Counts(benchmark::internal::Benchmark* b, bool withWorkers) {
  for (int n : {100, 1000, FullCount()}) {
    if (n > FullCount()) continue;
    if (withWorkers) {
      b->Args({n, 1});
      b->Args({n, 0});
    } else {
      b->Args({n});
    }
  }
}

BENCHMARK(BM_UnzipTest)->Apply([](auto* b) {
                         Counts(b, false);
                       }) -> UseManualTime() -> Iterations(1) -> Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import)->Apply([](auto* b) { Counts(b, true); }) -> UseManualTime() -> Iterations(1)
    -> Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qelm::office

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);  // Qt SQL finds its drivers through it
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
