// Hostile documents answer within seconds and small memory: a 1 MB nomination
// whose main part unpacks to 1 GiB, and a protection whose password hash asks
// for 2147483647 rounds (and, for scale, the most rounds still verified).
// The counter peak_rss_mb is the process's peak resident memory so far.
#include "templates/docx_writer.h"
#include "word/application.h"
#include "word/automation_error.h"
#include "word/docx/package.h"
#include "zip/zip_archive.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <zlib.h>

namespace {

using qelm::word::AutomationError;
using qelm::word::RunningWord;
using qelm::word::docx::Package;

double PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

// `size` bytes of XML, mostly blanks inside one text run, Deflate-packed
// piece by piece so that building the bomb takes no memory either.
QByteArray PackedBlankBody(qint64 size, quint32& crc) {
  const QByteArray head =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document "
      "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/"
      "main\"><w:body><w:p><w:r><w:t>";
  const QByteArray tail = "</w:t></w:r></w:p></w:body></w:document>";
  const QByteArray blanks(1 << 20, ' ');
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  QByteArray packed;
  char out[1 << 16];
  uLong sum = crc32(0, nullptr, 0);
  auto feed = [&](const QByteArray& piece, int flush) {
    sum = crc32(sum, reinterpret_cast<const Bytef*>(piece.constData()), uInt(piece.size()));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.constData()));
    z.avail_in = uInt(piece.size());
    do {
      z.next_out = reinterpret_cast<Bytef*>(out);
      z.avail_out = sizeof out;
      deflate(&z, flush);
      packed.append(out, qsizetype(sizeof out - z.avail_out));
    } while (z.avail_out == 0);
  };
  feed(head, Z_NO_FLUSH);
  for (qint64 left = size - head.size() - tail.size(); left > 0; left -= blanks.size())
    feed(left >= blanks.size() ? blanks : blanks.left(left), Z_NO_FLUSH);
  feed(tail, Z_FINISH);
  deflateEnd(&z);
  crc = quint32(sum);
  return packed;
}

// A real document whose main part is replaced by `size` bytes of XML.
QString BuildBomb(const QString& path, qint64 size) {
  qelm::templates::DocxWriter b;
  b.Paragraph(QStringLiteral("推荐书"));
  const Package sample = Package::Read(b.Save(path));
  qelm::zip::Writer writer;
  for (const QString& name : sample.Names()) {
    if (name == QStringLiteral("word/document.xml")) {
      quint32 crc = 0;
      const QByteArray packed = PackedBlankBody(size, crc);
      writer.AddPacked(name, qelm::zip::kDeflate, crc, size, packed);
    } else {
      writer.AddDeflated(name, sample.Entry(name), 9);
    }
  }
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(writer.Finish()) < 0) return QString();
  return path;
}

void OpenA1GiBBomb(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = BuildBomb(dir.filePath(QStringLiteral("bomb.docx")), qint64(1) << 30);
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
  qelm::templates::DocxWriter b;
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
