// Pictures of the editor for the README: the first two pages of each award
// type's new nomination as LibreOffice renders them (pdftoppm) beside the
// editor's own view of them, and the editor's window on an FMJ nomination.
//
//   editor_screenshots DIR [AWARD...]     (needs soffice and pdftoppm)
#include "editor/editor_window.h"
#include "editor/page_scene.h"
#include "editor/page_view.h"
#include "host/recording_ui_service.h"
#include "host/ui_service.h"
#include "templates/builtin_templates.h"
#include "word/application.h"

#include "support/libreoffice.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr double kDpi = 60;

QImage EditorPage(const qelm::editor::Scene& scene, int page) {
  const qelm::editor::ScenePage& p = scene.pages.at(page);
  const double scale = kDpi / 72.0;
  QImage image(QSize(int(p.size.width() * scale), int(p.size.height() * scale)),
               QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  qelm::editor::PaintPage(painter, p, scale);
  return image;
}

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

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: editor_screenshots DIR [AWARD...]\n");
    return 2;
  }
  QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 10));
  qelm::ScopedUi ui(std::make_unique<qelm::RecordingUiService>());
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(out.path());
  QTemporaryDir work;
  qputenv("XDG_CONFIG_HOME", work.filePath(QStringLiteral("config")).toUtf8());
  const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  QStringList awards = qelm::templates::BuiltinAwards();
  if (argc > 2) awards = QCoreApplication::arguments().mid(2);
  for (const QString& award : awards) {
    const QString docx = QDir(work.path()).filePath(award + QStringLiteral(".docx"));
    qelm::templates::CreateNomination(award, docx, QStringLiteral("2026"));
    auto nomination = qelm::editor::Nomination::Open(docx);
    const qelm::editor::Scene scene = qelm::editor::BuildScene(nomination->Picture());
    qelm::word::RunningWord().Documents()->Open(docx)->Close();
    const QString here = QDir(work.path()).filePath(award);
    QDir().mkpath(here);
    // LibreOffice with the pinned fonts, as the tests see it.
    const QString pdf =
        qelm::libreoffice::Convert({docx}, QStringLiteral("pdf"), QStringLiteral("pdf"), here)
            .front();
    for (int page = 1; page <= 2; ++page) {
      const QString prefix = QDir(here).filePath(QStringLiteral("lo-%1").arg(page));
      qelm::libreoffice::RunProgram(
          pdftoppm, {QStringLiteral("-r"), QString::number(int(kDpi)), QStringLiteral("-png"),
                     QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                     QString::number(page), QStringLiteral("-singlefile"), pdf, prefix});
      const QImage office(prefix + QStringLiteral(".png"));
      const QString file = out.filePath(QStringLiteral("%1-%2.png").arg(award).arg(page));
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
    qelm::editor::EditorWindow window;
    window.resize(1280, 860);
    window.OpenNomination(docx);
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
  return 0;
}
