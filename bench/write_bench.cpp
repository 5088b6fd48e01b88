// Writing n cells into the large FMJ nomination (large_nomination.h) with its
// award, technology plan and property right lists cut to one entry each (the
// page-limited texts, persons and units stay): the three lists, e entries each
// (13 cells an entry), written through the part engine as their dialogs do on
// OK, into a fresh copy of that nomination each time. A write costs
// O(n + document) when the time grows by the same amount for each added cell
// (compare the times of the arguments); the document's open, layout and save
// are the constant part.
#include "large_nomination.h"

#include "host/recording_ui_service.h"
#include "host/ui_service.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace qelm::bench {
namespace {

constexpr int kCellsPerEntry = 13;

PartList Awards(int entries) {
  return Numbered(entries, {{"awardInfoItemName", "杂交水稻品种选育与推广"},
                            {"awardInfoItemDate", "2012-10-01"},
                            {"awardInfoTypeNameExtra", "广西科学技术进步奖"},
                            {"awardInfoRank", "二等奖"},
                            {"awardInfoUnitExtra", "广西壮族自治区人民政府"}});
}
PartList Plans(int entries) {
  return Numbered(entries, {{"techPlanInfoProjectIdentifier", "2012-07"},
                            {"techPlanInfoProjectName", "水稻分子育种"},
                            {"techPlanInfoProjectType", "省部计划"},
                            {"techPlanInfoIssueUnit", "广西科技厅"}});
}
PartList Rights(int entries) {
  return Numbered(entries, {{"intellectualPropertyName", "一种水稻抗病育种方法"},
                            {"intellectualPropertyType", "发明专利权"},
                            {"intellectualPropertyCountry", "中国"},
                            {"intellectualPropertyCode", "ZL201210000000.1"}});
}

void WriteLists(int entries) {
  WritePart(QStringLiteral("awardInfo"), Awards(entries));
  WritePart(QStringLiteral("techPlanInfo"), Plans(entries));
  WritePart(QStringLiteral("intellectualProperty"), Rights(entries));
}

struct Fixture {
  QTemporaryDir dir;
  QString nomination;  // the document the host context is started on
  QString original;

  Fixture() {
    ScopedUi quiet(std::make_unique<RecordingUiService>());
    nomination = MakeLargeFmjNomination(dir.path());
    WriteLists(1);
    WritePart(QStringLiteral("completePersonInfo"), Numbered(1, {{"completePersonName", "张三"}}));
    original = dir.filePath(QStringLiteral("original.docx"));
    if (!QFile::copy(nomination, original)) throw std::runtime_error("cannot copy the nomination");
  }

  void Restore() const {
    QFile::remove(nomination);
    if (!QFile::copy(original, nomination))
      throw std::runtime_error("cannot restore the nomination");
  }
};

Fixture& Nomination() {
  static Fixture fixture;
  return fixture;
}

void BM_WriteListCells(benchmark::State& state) {
  Fixture& f = Nomination();
  ScopedUi quiet(std::make_unique<RecordingUiService>());
  const int entries = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    f.Restore();
    state.ResumeTiming();
    WriteLists(entries);
  }
  const int cells = entries * kCellsPerEntry;
  state.counters["cells"] = cells;
}
BENCHMARK(BM_WriteListCells)->Arg(2)->Arg(6)->Arg(12)->Arg(25)->Unit(benchmark::kMillisecond);

// The persons' part: each person is a table of its own, pasted in as a copy
// of the first. Written into the nomination with one person.
void BM_WritePersons(benchmark::State& state) {
  Fixture& f = Nomination();
  ScopedUi quiet(std::make_unique<RecordingUiService>());
  const int persons = static_cast<int>(state.range(0));
  const PartList list =
      Numbered(persons, {{"completePersonName", "张三丰"},
                         {"completePersonSex", "男"},
                         {"completePersonNation", "汉族"},
                         {"completePersonBirthDate", "1970-05-01"},
                         {"completePersonContribution", "主持水稻新品种选育，提出育种技术路线。"}});
  for (auto _ : state) {
    state.PauseTiming();
    f.Restore();
    state.ResumeTiming();
    WritePart(QStringLiteral("completePersonInfo"), list);
  }
}
BENCHMARK(BM_WritePersons)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qelm::bench

BENCHMARK_MAIN();
