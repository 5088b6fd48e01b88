// qelm side by side with the peer a user would script instead (Debian's
// python3-docx, bench/peer_read.py), on the largest FMJ nomination, which the
// benchmark builds first. Each iteration runs both programs as processes, in
// alternating order, and the counters give their CPU times, their ratio and
// both peak resident sizes (the time column is qelm's wall time):
//   check:  `qelm check` against opening the file and reading every table cell
//   read:   `qelm read` of one list part against a bare open
//   write:  `qelm write` of 1 and of 6 persons (the most a nomination holds), and the ratio
// The peer's interpreter is /usr/bin/python3, or QELM_PEER_PYTHON.
#include "large_nomination.h"

#include "document/part_list.h"

#include "host/recording_ui_service.h"
#include "host/ui_service.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace qelm::bench {
namespace {

struct Usage {
  double cpuMs = 0;
  double wallMs = 0;
  double peakMiB = 0;
  int exitCode = 0;
};

// Runs a program to its end with its output discarded; what it cost. It runs
// under /usr/bin/time, which reports the program's own CPU time and peak
// resident size (a process spawned from this one would count this one's size).
Usage Run(const QStringList& command) {
  const QString report =
      QDir::temp().filePath(QStringLiteral("qelm-peer-bench-%1.txt").arg(getpid()));
  const QStringList timed =
      QStringList{QStringLiteral("/usr/bin/time"), QStringLiteral("-f"),
                  QStringLiteral("%U %S %M %x"), QStringLiteral("-o"), report} +
      command;
  std::vector<std::string> args;
  for (const QString& a : timed) args.push_back(a.toStdString());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start /usr/bin/time");
  int status = 0;
  waitpid(pid, &status, 0);
  const auto end = std::chrono::steady_clock::now();
  QFile file(report);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error("no report of " + command.join(' ').toStdString());
  const QStringList fields =
      QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts).last().split(u' ');
  file.remove();
  // The check exits 1 when a part is incomplete; anything else is a failure.
  if (fields.size() != 4 || fields[3].toInt() > 1)
    throw std::runtime_error(command.join(' ').toStdString() + " failed");
  return {(fields[0].toDouble() + fields[1].toDouble()) * 1e3,
          std::chrono::duration<double, std::milli>(end - start).count(),
          fields[2].toDouble() / 1024.0, fields[3].toInt()};
}

QString PeerPython() {
  const QString configured = qEnvironmentVariable("QELM_PEER_PYTHON");
  return configured.isEmpty() ? QStringLiteral("/usr/bin/python3") : configured;
}

QStringList Qelm(const QStringList& args) {
  return QStringList{QStringLiteral(QELM_BINARY)} + args;
}
QStringList Peer(const QStringList& args) {
  return QStringList{PeerPython(), QStringLiteral(QELM_PEER_SCRIPT)} + args;
}

// The most completion persons a FMJ nomination holds (the part's MaxLines).
constexpr int kMostPersons = 6;

// The nomination, built once for all benchmarks, and the persons' part lists.
struct Fixture {
  QTemporaryDir dir;
  QString nomination;
  QString onePerson;
  QString mostPersons;

  Fixture() {
    ScopedUi quiet(std::make_unique<RecordingUiService>());
    nomination = MakeLargeFmjNomination(dir.path());
    onePerson = Persons(1);
    mostPersons = Persons(kMostPersons);
  }

  QString Persons(int count) {
    const PartList list =
        Numbered(count, {{"completePersonName", "张三丰"},
                         {"completePersonSex", "男"},
                         {"completePersonBirthDate", "1970-05-01"},
                         {"completePersonBirthPlace", "广西南宁"},
                         {"completePersonNation", "汉族"},
                         {"completePersonParty", "中国共产党"},
                         {"completePersonIdentifier", "450103197005010011"},
                         {"completePersonAdministrativeJob", "所长"},
                         {"completePersonWorkPlace", "广西农业科学院水稻研究所"},
                         {"completePersonOfficePhone", "0771-1234567"},
                         {"completePersonCompleteUnit", "广西农业科学院"},
                         {"completePersonHomePhone", "0771-7654321"},
                         {"completePersonAddress", "广西南宁市大学东路174号"},
                         {"completePersonZipCode", "530007"},
                         {"completePersonEmail", "zhang@example.org"},
                         {"completePersonMobilePhone", "13800000000"},
                         {"completePersonGraduateSchool", "华南农业大学"},
                         {"completePersonGraduateDate", "1992-07-01"},
                         {"completePersonEducationalLevel", "博士研究生"},
                         {"completePersonTechnicalTitle", "研究员"},
                         {"completePersonMajor", "作物遗传育种"},
                         {"completePersonHighestDegree", "博士"},
                         {"completePersonAwardInfo", "2009年南宁市科学技术进步奖一等奖"},
                         {"completePersonInProjectStartDate", "2005-01-01"},
                         {"completePersonInProjectEndDate", "2015-12-31"},
                         {"completePersonContribution",
                          "主持水稻新品种选育，提出育种技术路线，组织品种区域试验与示范推广，对第1"
                          "、2、3项发明点作出了创造性贡献。"}});
    QJsonObject object;
    for (const QString& name : list.names()) object.insert(name, list.value(name));
    const QString path = dir.filePath(QStringLiteral("persons%1.json").arg(count));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write the persons");
    file.write(QJsonDocument(object).toJson());
    return path;
  }

  // A fresh copy of the nomination to write into.
  QString Copy(const QString& name) {
    const QString path = dir.filePath(name);
    QFile::remove(path);
    if (!QFile::copy(nomination, path)) throw std::runtime_error("cannot copy the nomination");
    return path;
  }
};

Fixture& Nomination() {
  static Fixture fixture;
  return fixture;
}

// Runs the two commands alternately; the counters compare them.
void Compare(benchmark::State& state, const QStringList& qelm, const QStringList& peer) {
  Usage ours, theirs;
  std::int64_t n = 0;
  for (auto _ : state) {
    const bool qelmFirst = n % 2 == 0;
    const Usage a = Run(qelmFirst ? qelm : peer);
    const Usage b = Run(qelmFirst ? peer : qelm);
    const Usage& q = qelmFirst ? a : b;
    const Usage& p = qelmFirst ? b : a;
    state.SetIterationTime(q.wallMs / 1e3);
    ours.cpuMs += q.cpuMs;
    ours.wallMs += q.wallMs;
    ours.peakMiB = std::max(ours.peakMiB, q.peakMiB);
    theirs.cpuMs += p.cpuMs;
    theirs.wallMs += p.wallMs;
    theirs.peakMiB = std::max(theirs.peakMiB, p.peakMiB);
    ++n;
  }
  state.counters["qelm_cpu_ms"] = ours.cpuMs / double(n);
  state.counters["peer_cpu_ms"] = theirs.cpuMs / double(n);
  state.counters["cpu_ratio"] = ours.cpuMs / theirs.cpuMs;
  state.counters["wall_ratio"] = ours.wallMs / theirs.wallMs;
  state.counters["qelm_peak_MiB"] = ours.peakMiB;
  state.counters["peer_peak_MiB"] = theirs.peakMiB;
  state.counters["peak_ratio"] = ours.peakMiB / theirs.peakMiB;
}

void BM_CheckVersusPeerReadingEveryCell(benchmark::State& state) {
  Fixture& f = Nomination();
  Compare(state, Qelm({QStringLiteral("check"), f.nomination}), Peer({f.nomination}));
}
BENCHMARK(BM_CheckVersusPeerReadingEveryCell)
    ->UseManualTime()
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);

void BM_ReadListPartVersusPeerOpening(benchmark::State& state) {
  Fixture& f = Nomination();
  Compare(state, Qelm({QStringLiteral("read"), f.nomination, QStringLiteral("awardInfo")}),
          Peer({QStringLiteral("--open"), f.nomination}));
}
BENCHMARK(BM_ReadListPartVersusPeerOpening)
    ->UseManualTime()
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);

// Writing the most persons a nomination holds against writing one, each into
// a fresh copy. A refused write is a failure of the benchmark, not a figure.
void BM_WriteOneVersusMostPersons(benchmark::State& state) {
  Fixture& f = Nomination();
  const QString person = QStringLiteral("completePersonInfo");
  double one = 0, most = 0;
  for (auto _ : state) {
    const QString a = f.Copy(QStringLiteral("one.docx")), b = f.Copy(QStringLiteral("many.docx"));
    const Usage u1 = Run(Qelm({QStringLiteral("write"), a, person, f.onePerson}));
    const Usage uMost = Run(Qelm({QStringLiteral("write"), b, person, f.mostPersons}));
    if (u1.exitCode != 0 || uMost.exitCode != 0) {
      state.SkipWithError("qelm write refused the persons");
      return;
    }
    state.SetIterationTime(uMost.wallMs / 1e3);
    one += u1.cpuMs;
    most += uMost.cpuMs;
  }
  state.counters["one_cpu_ms"] = one / double(state.iterations());
  state.counters["most_cpu_ms"] = most / double(state.iterations());
  state.counters["persons"] = kMostPersons;
  state.counters["ratio_most_to_1"] = most / one;
}
BENCHMARK(BM_WriteOneVersusMostPersons)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qelm::bench

BENCHMARK_MAIN();
