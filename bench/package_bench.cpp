// Writing the submission package of a 50 MB zip, against reading the same
// file with `cat` in the same run. Each iteration times both; the counters give
// both speeds and their ratio (transform speed / cat speed; the goal is 0.5 or
// more). A second benchmark times the transform alone, in memory.
#include "submit/package_transform.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace qelm {
namespace {

constexpr qint64 kSize = 50 * 1000 * 1000;

QByteArray RandomBytes(qint64 size) {
  QByteArray bytes(size, Qt::Uninitialized);
  QRandomGenerator random(2026);
  random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
  return bytes;
}

// Seconds `cat file > /dev/null` takes.
double CatSeconds(const QString& file) {
  QProcess cat;
  cat.setStandardOutputFile(QProcess::nullDevice());
  QElapsedTimer timer;
  timer.start();
  cat.start(QStringLiteral("cat"), {file});
  cat.waitForFinished(-1);
  return double(timer.nsecsElapsed()) / 1e9;
}

void BM_PackageFileVersusCat(benchmark::State& state) {
  QTemporaryDir dir;
  const QString zip = dir.filePath(QStringLiteral("推荐书提交.zip"));
  const QString package = dir.filePath(QStringLiteral("推荐书提交.kvxd"));
  {
    QFile f(zip);
    f.open(QIODevice::WriteOnly);
    f.write(RandomBytes(kSize));
  }
  CatSeconds(zip);  // both read it from the page cache
  const PackageSettings settings = PackageSettings::Defaults();
  double catTotal = 0;
  double transformTotal = 0;
  for (auto _ : state) {
    catTotal += CatSeconds(zip);
    QElapsedTimer timer;
    timer.start();
    EncodeSubmitFile(zip, package, settings);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    transformTotal += seconds;
    state.SetIterationTime(seconds);
  }
  const double n = double(state.iterations());
  state.SetBytesProcessed(int64_t(state.iterations()) * kSize);
  state.counters["cat_MB_per_s"] = kSize / 1e6 / (catTotal / n);
  state.counters["transform_MB_per_s"] = kSize / 1e6 / (transformTotal / n);
  state.counters["ratio_to_cat"] = catTotal / transformTotal;
}
BENCHMARK(BM_PackageFileVersusCat)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TransformInMemory(benchmark::State& state) {
  const QByteArray zip = RandomBytes(kSize);
  QByteArray out(zip.size(), Qt::Uninitialized);
  for (auto _ : state) {
    PackageTransform transform(PackageSettings::Defaults());
    transform.Encode(zip.constData(), out.data(), std::size_t(zip.size()));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kSize);
}
BENCHMARK(BM_TransformInMemory)->Unit(benchmark::kMillisecond);

// Reading a package back: the office's side of the same transform.
void BM_DecodeInMemory(benchmark::State& state) {
  QByteArray bytes = RandomBytes(kSize);
  PackageTransform(PackageSettings::Defaults())
      .Encode(bytes.constData(), bytes.data(), std::size_t(kSize));
  QByteArray out(bytes.size(), Qt::Uninitialized);
  for (auto _ : state) {
    PackageTransform transform(PackageSettings::Defaults());
    transform.Decode(bytes.constData(), out.data(), std::size_t(bytes.size()));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kSize);
}
BENCHMARK(BM_DecodeInMemory)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qelm

BENCHMARK_MAIN();
