// Parsing the built-in resources: every profile lookup parses the profile text
// again, and every code-table object parses the whole code-table database.
#include "profile/json/json_reader.h"
#include "profile/json/json_writer.h"
#include "profile/resource_text.h"

#include <benchmark/benchmark.h>

namespace {

void ParseResource(benchmark::State& state, const char* type) {
  const QString text = qelm::LoadResourceText(QLatin1String(type)).value_or(QString());
  for (auto _ : state) benchmark::DoNotOptimize(qelm::json::Parse(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size() * 2);
}
BENCHMARK_CAPTURE(ParseResource, FMJ, "FMJ");
BENCHMARK_CAPTURE(ParseResource, AWARDDB, "AWARDDB");

void WriteProfileCompact(benchmark::State& state) {
  const qelm::json::Value profile = qelm::json::Parse(qelm::LoadResourceText(QStringLiteral("FMJ")).value_or(QString()));
  for (auto _ : state) benchmark::DoNotOptimize(qelm::json::WriteCompact(profile));
}
BENCHMARK(WriteProfileCompact);

}  // namespace

BENCHMARK_MAIN();
