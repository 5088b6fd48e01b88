// Pictures of the editor for the README: the first two pages of each award
// type's new nomination as LibreOffice renders them (pdftoppm) beside the
// editor's own view of them, the editor's window on an FMJ nomination, the
// window while a page-limited text with a picture is typed, and that page
// with its picture as LibreOffice renders it beside the editor's view.
//
//   editor_screenshots DIR [AWARD...]     (needs soffice and pdftoppm)
#include "editor/editor_window.h"
#include "editor/page_scene.h"
#include "editor/page_view.h"
#include "editor/parts_panel.h"
#include "editor/text_part_editor.h"
#include "host/recording_ui_service.h"
#include "host/ui_service.h"
#include "templates/builtin_templates.h"
#include "word/application.h"

#include "support/libreoffice.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Resolution of both halves of every picture: pdftoppm gets it as -r and EditorPage scales points
// by kDpi / 72, so the two renderings of a page come out the same size. For example, a 595 pt wide
// page becomes int(595 × 60 / 72) = 495 px on each side.
constexpr double kDpi = 60;

// Paints one page of the editor's scene onto a white image sized from the page's points at kDpi.
// `page` is 0-based, so callers pass pdftoppm's 1-based page minus one.
QImage EditorPage(const qelm::editor::Scene& scene, int page) {
  const qelm::editor::ScenePage& p = scene.pages.at(page);
  const double scale = kDpi / 72.0;
  QImage image(QSize(int(p.size.width() * scale), int(p.size.height() * scale)),
               QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  qelm::editor::PaintPage(painter, p, scale, scene.images);
  return image;
}

// Places the LibreOffice image on the left and the editor's on the right of a grey canvas, with a
// caption above each. The width holds three gaps: left edge, between and right edge. The height
// adds the caption strip and one gap under the taller image. For example, two 495×700 images give
// a 1062×752 canvas.
QImage SideBySide(const QImage& left, const QImage& right) {
  const int gap = 24;
  const int caption = 28;
  QImage out(left.width() + right.width() + 3 * gap,
             std::max(left.height(), right.height()) + caption + gap, QImage::Format_RGB32);
  out.fill(QColor(0x90, 0x90, 0x90));
  QPainter p(&out);
  p.setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 11));
  p.setPen(Qt::white);
  p.drawText(QRect(gap, 0, left.width(), caption), Qt::AlignCenter,
             QStringLiteral("LibreOffice（pdftoppm）"));
  p.drawText(QRect(2 * gap + left.width(), 0, right.width(), caption), Qt::AlignCenter,
             QStringLiteral("推荐书填写（编辑器）"));
  p.drawImage(gap, caption, left);
  p.drawImage(2 * gap + left.width(), caption, right);
  return out;
}

// A chart such as a nomination shows: yields of three years as bars.
QByteArray ChartPng() {
  // Draws the axes from (90,360). Each bar is 130 px wide at x = 180 + 230·i and rises from the
  // baseline y = 360 by its height.
  QImage chart(900, 420, QImage::Format_RGB32);
  chart.fill(Qt::white);
  QPainter p(&chart);
  p.setRenderHint(QPainter::Antialiasing);
  p.setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 20));
  p.setPen(QPen(Qt::black, 3));
  p.drawLine(90, 360, 860, 360);
  p.drawLine(90, 360, 90, 40);
  const int heights[] = {150, 210, 290};
  const QColor colors[] = {QColor(0x4E, 0x79, 0xA7), QColor(0xF2, 0x8E, 0x2B),
                           QColor(0x59, 0xA1, 0x4F)};
  for (int i = 0; i < 3; ++i) {
    p.fillRect(QRect(180 + i * 230, 360 - heights[i], 130, heights[i]), colors[i]);
    // The year label is 190 px wide starting 30 px left of its bar, so both are centred on x = 245
    // + 230·i.
    p.drawText(QRect(150 + i * 230, 370, 190, 40), Qt::AlignCenter,
               QStringLiteral("%1年").arg(2022 + i));
  }
  p.drawText(QRect(100, 40, 760, 40), Qt::AlignCenter, QStringLiteral("示范区亩产（公斤）"));
  // Ends painting before the image is encoded, so the saved PNG holds the finished chart.
  p.end();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  chart.save(&buffer, "PNG");
  return png;
}

// The window while 主要技术发明 is typed: a paragraph, a picture and its
// caption, the caret after what was typed. Returns the nomination's path.
QString TypingWindow(const QDir& out, const QString& docx) {
  // A fresh FMJ nomination for 2026 at the given path, opened by its own window below.
  qelm::templates::CreateNomination(QStringLiteral("FMJ"), docx, QStringLiteral("2026"));
  qelm::editor::EditorWindow window;
  window.resize(1280, 860);
  window.OpenNomination(docx);
  const auto& parts = window.nomination()->parts().parts();
  // Opens the text editor of the invention part's row. The scan runs over every row and calls
  // EditText for each one whose part name matches.
  for (int row = 0; row < parts.size(); ++row)
    if (parts[row].partName == QStringLiteral("fmjProjectTechnologyInvention"))
      window.EditText(row);
  qelm::editor::TextPartEditor* text = window.textEditor();
  QMimeData mime;
  // HTML with bold, superscript and subscript, pasted as a clipboard paste would be, so the
  // picture shows formatted text.
  mime.setHtml(QStringLiteral(
      "<p><b>技术发明一：水稻高产分子设计育种技术</b></p>"
      "<p>针对传统育种周期长、效率低的问题，发明了基于全基因组选择的分子设计育种方法，"
      "建立了含 1.2×10<sup>4</sup> 个标记的育种芯片，育种周期由 8 年缩短到 4 年。"
      "在 CO<sub>2</sub> 浓度升高条件下，新品种光合效率提高 18.6%，"
      "示范区亩产见图1。</p>"));
  text->PasteFrom(mime);
  // The chart goes in at the caret, after the pasted paragraph; the caption below is then typed
  // right after it.
  text->InsertPicture(ChartPng(), QStringLiteral("png"));
  QMimeData caption;
  caption.setText(QStringLiteral("示范区三年亩产"));
  text->PasteFrom(caption);
  QMimeData more;
  // The leading newline starts a new paragraph. It ends on a comma, so the caret stands
  // mid-sentence as while typing.
  more.setText(
      QStringLiteral("\n该技术已在湖南、江西等 12 个省推广应用，累计推广面积 3200 万亩，"));
  text->PasteFrom(more);
  QApplication::processEvents();
  window.show();
  // Zoom and scroll come after show, so the view has its on-screen size. Scrolling to the text's
  // start puts the typed part in view.
  window.view()->SetZoom(0.9);
  QApplication::processEvents();
  window.view()->ScrollToPosition(text->start());
  // Brings the parts panel up to date with what was typed before the window is grabbed.
  window.CheckParts();
  QApplication::processEvents();
  const QString file = out.filePath(QStringLiteral("typing.png"));
  window.grab().save(file);
  std::printf("%s\n", qPrintable(file));
  // Writes the typed text into the docx, so main can reopen it and render it with LibreOffice.
  window.SaveNow();
  return docx;
}

}  // namespace

int main(int argc, char** argv) {
  // Without a platform chosen by the caller, runs offscreen so no display is needed. It has to be
  // set before QApplication is built.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: editor_screenshots DIR [AWARD...]\n");
    return 2;
  }
  QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 10));
  // The recording UI service stays installed for the rest of main.
  qelm::ScopedUi ui(std::make_unique<qelm::RecordingUiService>());
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(out.path());
  QTemporaryDir work;
  // Points the XDG config folder into the temporary directory, so settings written by the editor
  // land there and are removed with it.
  qputenv("XDG_CONFIG_HOME", work.filePath(QStringLiteral("config")).toUtf8());
  const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  QStringList awards = qelm::templates::BuiltinAwards();
  // Awards named after DIR replace the built-in list. mid(2) skips the program and DIR.
  if (argc > 2) awards = QCoreApplication::arguments().mid(2);
  for (const QString& award : awards) {
    const QString docx = QDir(work.path()).filePath(award + QStringLiteral(".docx"));
    qelm::templates::CreateNomination(award, docx, QStringLiteral("2026"));
    auto nomination = qelm::editor::Nomination::Open(docx);
    // The editor's view is built from the new file before LibreOffice converts it.
    const qelm::editor::Scene scene = qelm::editor::BuildScene(nomination->Picture());
    qelm::word::RunningWord().Documents()->Open(docx)->Close();
    const QString here = QDir(work.path()).filePath(award);
    QDir().mkpath(here);
    // LibreOffice with the pinned fonts, as the tests see it.
    const QString pdf =
        qelm::libreoffice::Convert({docx}, QStringLiteral("pdf"), QStringLiteral("pdf"), here)
            .front();
    // Pages 1 and 2 only. -f and -l pick the one page, and -singlefile writes prefix.png without a
    // page number.
    for (int page = 1; page <= 2; ++page) {
      const QString prefix = QDir(here).filePath(QStringLiteral("lo-%1").arg(page));
      qelm::libreoffice::RunProgram(
          pdftoppm, {QStringLiteral("-r"), QString::number(int(kDpi)), QStringLiteral("-png"),
                     QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                     QString::number(page), QStringLiteral("-singlefile"), pdf, prefix});
      const QImage office(prefix + QStringLiteral(".png"));
      const QString file = out.filePath(QStringLiteral("%1-%2.png").arg(award).arg(page));
      // A null image means pdftoppm wrote nothing. Either that or a failed save ends the run with
      // status 1.
      if (office.isNull() || !SideBySide(office, EditorPage(scene, page - 1)).save(file)) {
        std::fprintf(stderr, "no picture %s (is LibreOffice installed?)\n", qPrintable(file));
        return 1;
      }
      std::printf("%s\n", qPrintable(file));
    }
  }
  // The window on an FMJ nomination.
  const QString docx = QDir(work.path()).filePath(QStringLiteral("window/推荐书.docx"));
  qelm::templates::CreateNomination(QStringLiteral("FMJ"), docx, QStringLiteral("2026"));
  {
    // Scoped so this window is destroyed before TypingWindow builds its own.
    qelm::editor::EditorWindow window;
    window.resize(1280, 860);
    window.OpenNomination(docx);
    // Two fields are filled so the picture shows entered values rather than empty placeholders.
    // Refresh redraws the pages after these direct document edits.
    window.nomination()->SetFieldText(QStringLiteral("bProjectName"),
                                      QStringLiteral("新型水稻分子育种技术及应用"));
    window.nomination()->SetFieldText(QStringLiteral("bKeywords"),
                                      QStringLiteral("水稻；分子育种"));
    window.Refresh();
    window.show();
    window.view()->SetZoom(0.9);
    window.view()->ScrollToPosition(window.nomination()
                                        ->document()
                                        ->Bookmarks()
                                        ->Item(QStringLiteral("bbeforeProjectBasicInfo"))
                                        ->Range()
                                        ->Start());
    QApplication::processEvents();
    window.CheckParts();
    QApplication::processEvents();
    const QString file = out.filePath(QStringLiteral("window.png"));
    window.grab().save(file);
    std::printf("%s\n", qPrintable(file));
  }
  // A page-limited text being typed, with a picture; then its page in
  // LibreOffice beside the editor's.
  const QString typed =
      TypingWindow(out, QDir(work.path()).filePath(QStringLiteral("typing/推荐书.docx")));
  auto nomination = qelm::editor::Nomination::Open(typed);
  const qelm::editor::DocumentPicture picture = nomination->Picture();
  const qelm::editor::Scene scene = qelm::editor::BuildScene(picture);
  // The page holding the first picture in the typed text; it is 1-based, as pdftoppm's -f and -l
  // take it.
  const int page = picture.pages.PageOf(picture.looks.pictures.value(0).position);
  const QString here = QDir(work.path()).filePath(QStringLiteral("typing"));
  const QString pdf =
      qelm::libreoffice::Convert({typed}, QStringLiteral("pdf"), QStringLiteral("pdf"), here)
          .front();
  const QString prefix = QDir(here).filePath(QStringLiteral("lo"));
  qelm::libreoffice::RunProgram(
      pdftoppm, {QStringLiteral("-r"), QString::number(int(kDpi)), QStringLiteral("-png"),
                 QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                 QString::number(page), QStringLiteral("-singlefile"), pdf, prefix});
  const QImage office(prefix + QStringLiteral(".png"));
  const QString file = out.filePath(QStringLiteral("FMJ-picture.png"));
  // Same failure rule as the per-award pictures: no rendered page, or no saved picture, exits with
  // 1.
  if (office.isNull() || !SideBySide(office, EditorPage(scene, page - 1)).save(file)) {
    std::fprintf(stderr, "no picture %s (is LibreOffice installed?)\n", qPrintable(file));
    return 1;
  }
  std::printf("%s\n", qPrintable(file));
  return 0;
}
