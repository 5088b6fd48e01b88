// Hostile documents answer within seconds and small memory: a 1 MB nomination
// whose main part unpacks to 1 GiB, and a protection whose password hash asks
// for 2147483647 rounds (and, for scale, the most rounds still verified).
// The counter peak_rss_mb is the process's peak resident memory so far.
#include "word/application.h"
#include "word/automation_error.h"
#include "word/docx/package.h"
#include "word/testing/docx_builder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <zip.h>

#include <cstring>

namespace {

using qelm::word::AutomationError;
using qelm::word::RunningWord;
using qelm::word::docx::Package;

double PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

// A source of `size` bytes of blanks inside a document element, produced
// piece by piece so that building the bomb takes no memory either.
struct BlankBody {
  static constexpr const char* kHead =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document "
      "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/"
      "main\"><w:body><w:p><w:r><w:t>";
  static constexpr const char* kTail = "</w:t></w:r></w:p></w:body></w:document>";
  zip_uint64_t size = 0;
  zip_uint64_t at = 0;

  static zip_int64_t Callback(void* self, void* data, zip_uint64_t length, zip_source_cmd_t cmd) {
    auto* body = static_cast<BlankBody*>(self);
    const zip_uint64_t head = std::strlen(kHead), tail = std::strlen(kTail);
    switch (cmd) {
      case ZIP_SOURCE_OPEN:
        body->at = 0;
        return 0;
      case ZIP_SOURCE_READ: {
        char* out = static_cast<char*>(data);
        zip_uint64_t n = 0;
        for (; n < length && body->at < body->size; ++n, ++body->at) {
          const zip_uint64_t i = body->at;
          out[n] = i < head                 ? kHead[i]
                   : i >= body->size - tail ? kTail[i - (body->size - tail)]
                                            : ' ';
        }
        return zip_int64_t(n);
      }
      case ZIP_SOURCE_CLOSE:
      case ZIP_SOURCE_FREE:
        return 0;
      case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->size = body->size;
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
      }
      case ZIP_SOURCE_ERROR:
        return 2 * sizeof(int);
      case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              -1);
      default:
        return -1;
    }
  }
};

// A real document whose main part is replaced by `size` bytes of XML.
QString BuildBomb(const QString& path, zip_uint64_t size) {
  qelm::word::testing::DocxBuilder b;
  b.Paragraph(QStringLiteral("推荐书"));
  const Package sample = Package::Read(b.Save(path));
  int error = 0;
  zip_t* archive = zip_open(path.toUtf8().constData(), ZIP_TRUNCATE, &error);
  static BlankBody body;
  body.size = size;
  for (const QString& name : sample.Names()) {
    const QByteArray utf8 = name.toUtf8();
    zip_source_t* source = name == QStringLiteral("word/document.xml")
                               ? zip_source_function(archive, &BlankBody::Callback, &body)
                               : zip_source_buffer(archive, sample.Entry(name).constData(),
                                                   zip_uint64_t(sample.Entry(name).size()), 0);
    zip_set_file_compression(archive,
                             zip_uint64_t(zip_file_add(archive, utf8.constData(), source, 0)),
                             ZIP_CM_DEFLATE, 9);
  }
  zip_close(archive);
  return path;
}

void OpenA1GiBBomb(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = BuildBomb(dir.filePath(QStringLiteral("bomb.docx")), zip_uint64_t(1) << 30);
  int refused = 0;
  for (auto _ : state) {
    try {
      RunningWord().Documents()->Open(path)->Close();
    } catch (const AutomationError&) {
      ++refused;
    }
  }
  state.counters["refused"] = refused == int(state.iterations());
  state.counters["file_kb"] = double(QFileInfo(path).size()) / 1024.0;
  state.counters["peak_rss_mb"] = PeakRssMb();
}
BENCHMARK(OpenA1GiBBomb)->Unit(benchmark::kMillisecond)->Iterations(5);

// Unprotects a form-protected document whose hash asks for `rounds` rounds.
void UnprotectWithRounds(benchmark::State& state) {
  QTemporaryDir dir;
  qelm::word::testing::DocxBuilder b;
  b.Paragraph(QStringLiteral("推荐书"));
  Package package = Package::Read(b.Save(dir.filePath(QStringLiteral("doc.docx"))));
  QByteArray settings = package.Entry(QStringLiteral("word/settings.xml"));
  settings.insert(
      settings.indexOf("<w:defaultTabStop"),
      QByteArray(
          "<w:documentProtection w:edit=\"forms\" w:enforcement=\"1\" w:cryptAlgorithmSid=\"14\" "
          "w:cryptSpinCount=\"") +
          QByteArray::number(state.range(0)) + "\" w:hash=\"AAAA\" w:salt=\"AAAA\"/>");
  package.Put(QStringLiteral("word/settings.xml"), settings);
  package.WriteAtomically(dir.filePath(QStringLiteral("doc.docx")));
  const auto doc = RunningWord().Documents()->Open(dir.filePath(QStringLiteral("doc.docx")));
  for (auto _ : state) {
    try {
      doc->Unprotect(QStringLiteral("5mto8ckb"));
    } catch (const AutomationError&) {
    }
  }
  doc->Close();
  state.counters["peak_rss_mb"] = PeakRssMb();
}
BENCHMARK(UnprotectWithRounds)
    ->Arg(2147483647)
    ->Arg(1000000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
