// The document back end under the table work of one entry dialog: open a
// 30-page nomination with four 26-row tables, read and write 200 cells, save;
// the page queries of the part checks on a 40-page document once the pages
// have been worked out, and right after an edit; the user's password hash.
#include "templates/docx_writer.h"
#include "word/application.h"
#include "word/handler/table_handler.h"
#include "word/protection/user_password.h"
#include "word/wd_constants.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using qelm::templates::DocxWriter;
using qelm::templates::RowHeight;
using qelm::word::RunningWord;

const QString kFiller =
    QString::fromUtf8("本项目针对重大工程中的关键技术问题开展系统研究，取得了创新成果。")
        .repeated(60);

// `textPages` pages of text (one paragraph each, ended by a page break) after
// `tables` two-page tables of 26 rows, each with a bookmark.
QString BuildDocument(const QString& path, int tables, int textPages) {
  DocxWriter b;
  for (int t = 1; t <= tables; ++t) {
    b.Paragraph().Bookmarked(QStringLiteral("bBeforeTable%1").arg(t),
                             QStringLiteral("表%1").arg(t));
    auto table = b.Table({800, 2400, 2400, 2800}, 26, RowHeight{RowHeight::Rule::AtLeast, 1000});
    for (int r = 1; r <= 26; ++r)
      for (int c = 1; c <= 4; ++c)
        table.Cell(r, c).Text(QStringLiteral("第%1行第%2列").arg(r).arg(c));
    b.PageBreak();
  }
  for (int p = 1; p <= textPages; ++p) {
    b.Paragraph().Bookmarked(QStringLiteral("bText%1").arg(p), kFiller.left(1400));
    b.PageBreak();
  }
  b.Paragraph("end");
  return b.Save(path);
}

void OpenEditSave(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = BuildDocument(dir.filePath("nomination.docx"), 4, 22);
  int pages = 0;
  for (auto _ : state) {
    const auto doc = RunningWord().Documents()->Open(path);
    qelm::word::TTableHandler handler(RunningWord(), doc);
    for (int i = 0; i < 200; ++i) {
      const auto table = doc->Tables()->Item(1 + i % 4);
      const int row = 2 + (i / 4) % 25;
      const int column = 2 + i % 3;
      const QString text = handler.GetCellText(row, column, table);
      handler.SetCellText(row, column, table, text + QStringLiteral("改"));
    }
    doc->Save();
    pages = doc->Content()->Information(qelm::word::wdNumberOfPagesInDocument);
    doc->Close();
  }
  state.counters["pages"] = pages;
}
BENCHMARK(OpenEditSave)->Unit(benchmark::kMillisecond);

class FortyPages : public benchmark::Fixture {
 public:
  void SetUp(benchmark::State&) override {
    dir_ = std::make_unique<QTemporaryDir>();
    doc_ = RunningWord().Documents()->Open(BuildDocument(dir_->filePath("forty.docx"), 4, 32));
    pages_ = doc_->Content()->Information(qelm::word::wdNumberOfPagesInDocument);
  }
  void TearDown(benchmark::State& state) override {
    state.counters["pages"] = pages_;
    doc_->Close();
    doc_.reset();
    dir_.reset();
  }

 protected:
  std::unique_ptr<QTemporaryDir> dir_;
  qelm::word::DocumentPtr doc_;
  int pages_ = 0;
};

// The end page of a bookmark (GetPagesOfBookmarks) once the pages are known.
BENCHMARK_F(FortyPages, BookmarkEndPage)(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    const auto range =
        doc_->Bookmarks()->Item(QStringLiteral("bText%1").arg(1 + i++ % 32))->Range();
    benchmark::DoNotOptimize(range->Information(qelm::word::wdActiveEndPageNumber));
  }
}

// GoTo page, as the table handler and the scrolling to a part do.
BENCHMARK_F(FortyPages, GoToPage)(benchmark::State& state) {
  const auto selection = doc_->Selection();
  int i = 0;
  for (auto _ : state) {
    selection->GoTo(qelm::word::wdGoToPage, qelm::word::wdGoToAbsolute, 1 + i++ % pages_);
    benchmark::DoNotOptimize(selection->Start());
  }
}

// A cell written, then a page asked for: the pages are worked out again.
BENCHMARK_F(FortyPages, PageQueryAfterAnEdit)(benchmark::State& state) {
  const auto table = doc_->Tables()->Item(2);
  int i = 0;
  for (auto _ : state) {
    table->Cell(2, 2)->Range()->SetText(QString::number(i++));
    benchmark::DoNotOptimize(doc_->Content()->Information(qelm::word::wdNumberOfPagesInDocument));
  }
}

// Storing and checking the user's password (the protect and unprotect dialogs).
void HashUserPassword(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(qelm::word::HashUserPassword(QStringLiteral("用户密码 1")));
}
BENCHMARK(HashUserPassword)->Unit(benchmark::kMillisecond);

void VerifyUserPassword(benchmark::State& state) {
  const QString stored = qelm::word::HashUserPassword(QStringLiteral("用户密码 1"));
  for (auto _ : state)
    benchmark::DoNotOptimize(qelm::word::VerifyUserPassword(stored, QStringLiteral("用户密码 1")));
}
BENCHMARK(VerifyUserPassword)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
