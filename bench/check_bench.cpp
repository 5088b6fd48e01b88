// The check of a large FMJ nomination: 25 awards, 25 technology plans, 25
// property rights, 6 persons and 3 units written through the part engine, the
// page-limited texts at their page limits, then the whole pass
// that reads every part back and writes FMJ.json.
#include "large_nomination.h"

#include "host/host_context.h"
#include "host/recording_ui_service.h"
#include "submit/kvx_part.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace qelm {
namespace {

void BM_CheckLargeFMJNomination(benchmark::State& state) {
  ScopedUi quiet(std::make_unique<RecordingUiService>());
  QTemporaryDir dir;
  bench::MakeLargeFmjNomination(dir.path());
  TKVXPartManager manager(Ctx().ProfileInfoStr);
  for (auto _ : state)
    benchmark::DoNotOptimize(manager.GenerateJsonFile(Ctx().WorkPath + "FMJ.json"));
}
BENCHMARK(BM_CheckLargeFMJNomination)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qelm

BENCHMARK_MAIN();
