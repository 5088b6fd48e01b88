// The editor on the large FMJ nomination: the start-up (the nomination
// opened, the window built on it, its first page painted), opening an entry
// dialog from a click (callMain(tag) up to the dialog on screen, filled from
// the document), the view's refresh after a dialog's OK (the pages laid out,
// the scene built, the visible page painted), a keystroke in a page-limited
// text typed in place (the text written into the document, the pages laid
// out and painted), and the undo history's snapshot and restore of the whole
// document. Runs offscreen.
#include "large_nomination.h"

#include "addin/addin_main.h"
#include "dialogs/form_dispatcher.h"
#include "editor/editor_window.h"
#include "editor/nomination.h"
#include "editor/page_scene.h"
#include "editor/page_view.h"
#include "editor/text_part_editor.h"
#include "host/host_context.h"
#include "host/recording_ui_service.h"
#include "word/application.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <climits>

namespace qelm {
namespace {

struct LargeNomination {
  LargeNomination() { path = bench::MakeLargeFmjNomination(dir.path()); }
  QTemporaryDir dir;
  QString path;
};

LargeNomination& Large() {
  static LargeNomination large;
  return large;
}

// What the user waits for after `qelm gui DOC`: the nomination read from the
// disk, the window built on it and shown, the first page painted. The check of
// the parts for the panel follows the first paint and is not counted.
void BM_StartUp(benchmark::State& state) {
  ScopedUi quiet(std::make_unique<RecordingUiService>());
  const QString path = Large().path;
  // The recent list, should the window write it, stays in the benchmark's folder.
  qputenv("XDG_CONFIG_HOME", Large().dir.filePath(QStringLiteral("config")).toUtf8());
  word::RunningWord().Documents()->Open(path)->Close();
  int pages = 0;
  for (auto _ : state) {
    auto window = std::make_unique<editor::EditorWindow>();
    window->Show(editor::Nomination::Open(path));
    window->show();
    const QImage first = window->view()->viewport()->grab().toImage();
    state.PauseTiming();
    pages = window->view()->PageCount();
    window.reset();
    word::RunningWord().Documents()->Open(path)->Close();  // read anew next time
    state.ResumeTiming();
  }
  state.counters["pages"] = pages;
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

// Opens the dialog of a tag as a click does, then closes it unsaved.
void BM_OpenDialog(benchmark::State& state) {
  ScopedUi quiet(std::make_unique<RecordingUiService>());
  auto nomination = editor::Nomination::Open(Large().path);
  const int tag = static_cast<int>(state.range(0));
  for (auto _ : state) {
    CallMain(tag);
    auto* dialog = qobject_cast<QDialog*>(Ctx().LastDialog.data());
    if (!dialog || !dialog->isVisible()) {
      state.SkipWithError("no dialog opened");
      break;
    }
    state.PauseTiming();
    dialog->reject();
    ReleaseEntryDialogs();
    state.ResumeTiming();
  }
}
// The project summary (text), the project's basic information, the 25 property rights.
BENCHMARK(BM_OpenDialog)->Arg(3)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// What the view does after a dialog's OK changed the document.
void BM_RefreshViewAfterOk(benchmark::State& state) {
  ScopedUi quiet(std::make_unique<RecordingUiService>());
  auto nomination = editor::Nomination::Open(Large().path);
  QImage page(794, 1123, QImage::Format_RGB32);
  int pages = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // An edit: the next layout is worked out anew.
    nomination->SetFieldText(QStringLiteral("bProjectName"),
                             QStringLiteral("水稻育种%1").arg(pages));
    state.ResumeTiming();
    const editor::Scene scene = editor::BuildScene(nomination->Picture());
    QPainter painter(&page);
    editor::PaintPage(painter, scene.pages.at(1), 96 / 72.0);
    pages = static_cast<int>(scene.pages.size());
  }
  state.counters["pages"] = pages;
}
BENCHMARK(BM_RefreshViewAfterOk)->Unit(benchmark::kMillisecond);

// One character typed into 主要技术发明 (at its page limit): written into the
// document, the pages laid out again, the scene built and the page painted,
// the part's pages counted for the panel.
void BM_TypeInTextPart(benchmark::State& state) {
  ScopedUi quiet(std::make_unique<RecordingUiService>());
  auto nomination = editor::Nomination::Open(Large().path);
  const editor::EditorPart* part =
      nomination->parts().PartNamed(QStringLiteral("fmjProjectTechnologyInvention"));
  editor::TextPartEditor text;
  text.Begin(nomination.get(), *part, INT_MAX);  // the caret at the end
  QImage page(794, 1123, QImage::Format_RGB32);
  for (auto _ : state) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("字"));
    text.HandleKey(&key);
    const editor::Scene scene = editor::BuildScene(nomination->Picture());
    QPainter painter(&page);
    editor::PaintPage(painter, scene.pages.at(scene.Locate(text.caret()).first), 96 / 72.0);
    benchmark::DoNotOptimize(nomination->TextState(*part));
  }
  text.End();
  word::RunningWord().Documents()->Open(Large().path)->Close();
}
BENCHMARK(BM_TypeInTextPart)->Unit(benchmark::kMillisecond);

// The undo history's step: the document's state taken (saved, read back),
// and a state put back (written, read again, laid out for the view).
void BM_UndoSnapshotAndRestore(benchmark::State& state) {
  ScopedUi quiet(std::make_unique<RecordingUiService>());
  auto nomination = editor::Nomination::Open(Large().path);
  qint64 bytes = 0;
  for (auto _ : state) {
    const QByteArray before = nomination->StateBytes();
    nomination->RestoreState(before);
    benchmark::DoNotOptimize(nomination->Picture());
    bytes = before.size();
  }
  state.counters["kB"] = double(bytes) / 1024;
}
BENCHMARK(BM_UndoSnapshotAndRestore)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qelm

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
