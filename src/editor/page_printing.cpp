/*
 * Paints scene pages onto a paged device, giving each page its own size and orientation. PDFs are
 * painted into a memory buffer first and then written to the target with
 * files::WriteFileAtomically, whose FileWriteError becomes PageOutputError.
 */
#include "editor/page_printing.h"

#include "files/atomic_file.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <stdexcept>

namespace qelm::editor {

namespace {

QPageLayout LayoutOf(const ScenePage& page) {
  const bool landscape = page.size.width() > page.size.height();
  // Sizes are in points. A wider page is kept as its portrait size with Landscape orientation; for
  // example, 842×595 becomes 595×842 landscape.
  const QSizeF portrait = landscape ? page.size.transposed() : page.size;
  return QPageLayout(QPageSize(portrait, QPageSize::Point, QString(), QPageSize::ExactMatch),
                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

}  // namespace

void PaintPages(QPagedPaintDevice& device, const Scene& scene, int first, int last) {
  // A negative or too-large last means through the final page. A bad first, or an empty scene,
  // paints nothing.
  if (last < 0 || last >= scene.pages.size()) last = int(scene.pages.size()) - 1;
  if (first < 0 || first > last) return;
  device.setPageLayout(LayoutOf(scene.pages[first]));
  QPainter painter;
  if (!painter.begin(&device)) throw PageOutputError("无法开始打印或输出");
  // Scene coordinates are in points (72 per inch), so at 600 dpi the scale is 600/72, about 8.33.
  const double scale = device.logicalDpiX() / 72.0;
  for (int p = first; p <= last; ++p) {
    if (p > first) {
      device.setPageLayout(LayoutOf(scene.pages[p]));
      device.newPage();
    }
    PaintPage(painter, scene.pages[p], scale);
  }
  painter.end();
}

void ExportPdf(const Scene& scene, const QString& path, const QString& title, int first, int last) {
  if (scene.pages.isEmpty()) throw PageOutputError("推荐书没有可输出的页面");
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(600);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("推荐书填写"));
    PaintPages(writer, scene, first, last);
  }
  try {
    files::WriteFileAtomically(path, buffer.data());
  } catch (const files::FileWriteError& e) {
    throw PageOutputError(QStringLiteral("无法保存 PDF 文件：%1").arg(e.message()).toStdString());
  }
}

}  // namespace qelm::editor
