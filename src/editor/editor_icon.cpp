/*
 * Draws the editor's icon with QPainter into transparent pixmaps and gathers them into one QIcon.
 * Every size is painted from the same coordinates on a 256-unit grid, scaled down, so each size
 * shows the same picture.
 */
#include "editor/editor_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace qelm::editor {

namespace {

// The picture on a 256 x 256 grid: a form with its lines and grey
// placeholder, and the red seal with a tick.
QPixmap Draw(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // The scale keeps every coordinate below on the 256 grid: at size 32 the factor is 0.125, so the
  // page corner at (52, 20) lands at (6.5, 2.5).
  p.scale(size / 256.0, size / 256.0);
  const QColor ink(0x2f, 0x4f, 0x7f);
  QPainterPath page;
  page.moveTo(52, 20);
  page.lineTo(166, 20);
  page.lineTo(212, 66);
  page.lineTo(212, 236);
  page.lineTo(52, 236);
  page.closeSubpath();
  p.setPen(QPen(ink, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::white);
  p.drawPath(page);
  p.setBrush(QColor(0xdf, 0xe7, 0xf2));
  // Folded corner: the triangle behind the page outline's diagonal from (166, 20) to (212, 66),
  // drawn with the same outline pen.
  p.drawPolygon(QPolygonF({QPointF(166, 20), QPointF(166, 66), QPointF(212, 66)}));
  p.setPen(QPen(QColor(0x7f, 0x8f, 0xa6), 9, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(78, 92, 186, 92);
  p.drawLine(78, 118, 186, 118);
  p.drawLine(78, 144, 150, 144);
  p.fillRect(QRectF(78, 162, 64, 22), QColor(0xc0, 0xc0, 0xc0));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xc8, 0x10, 0x2e));
  p.drawEllipse(QPointF(176, 190), 40, 40);
  p.setPen(QPen(Qt::white, 11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF({QPointF(156, 190), QPointF(171, 206), QPointF(198, 174)}));
  return pixmap;
}

}  // namespace

QIcon EditorIcon() {
  QIcon icon;
  // Each size is painted on its own rather than scaled from one pixmap.
  for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(Draw(size));
  return icon;
}

}  // namespace qelm::editor
