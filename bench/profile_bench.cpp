// Parsing the built-in resources: every profile lookup parses the profile text
// again, and every code-table object parses the whole code-table database.
#include "profile/code_tables.h"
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
  const qelm::json::Value profile =
      qelm::json::Parse(qelm::LoadResourceText(QStringLiteral("FMJ")).value_or(QString()));
  for (auto _ : state) benchmark::DoNotOptimize(qelm::json::WriteCompact(profile));
}
BENCHMARK(WriteProfileCompact);

// Every dialog preparing its drop-down lists creates its own code-table object.
void ConstructCodeTables(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(qelm::TJsonDB());
}
BENCHMARK(ConstructCodeTables);

// The lookups walk whole tables: the subject-category picker's top level, the
// award dialog's granting body, the generators' code of a described table.
void SubjectCategoryTopLevel(benchmark::State& state) {
  const qelm::TJsonDB db;
  QStringList list;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        db.GetMultiLevelLstResult(QStringLiteral("tSubjectCategory"), QStringLiteral("0"), list));
}
BENCHMARK(SubjectCategoryTopLevel);

void AwardCodeFromName(benchmark::State& state) {
  const qelm::TJsonDB db;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        db.GetCodeFromName(QStringLiteral("tTechAwardTypeAndUnit"), QStringLiteral("其它")));
}
BENCHMARK(AwardCodeFromName);

// A part file of n keys, as `qelm write` reads it: linear in n (the time per
// key stays flat from 10,000 to 200,000 keys).
void ParseObjectOfKeys(benchmark::State& state) {
  QString text = QStringLiteral("{");
  for (int64_t i = 0; i < state.range(0); ++i)
    text += QStringLiteral("\"awardInfoItemName%1\": \"杂交水稻\",").arg(i);
  text += u'}';
  for (auto _ : state) benchmark::DoNotOptimize(qelm::json::Parse(text));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ParseObjectOfKeys)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
