// The pages of the nomination as things to paint: runs of text placed on
// their lines with the look of their runs, the rules of the table cells and
// the footer, in points from each page's top left corner. Built once per
// change of the document from its layout; painted at any scale; asked what
// lies under the pointer.
#pragma once

#include "editor/nomination.h"

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

class QPainter;

namespace qelm::editor {

struct SceneText {
  enum class Kind { Plain, Label, Field, CheckBox };
  Kind kind = Kind::Plain;
  QString name;  // the label's or the field's name
  QString text;
  QRectF box;  // the band the run takes on its line
  double baseline = 0;
  double sizePt = 10.5;
  double stretch = 1;  // horizontal scale that fits the line into its width
  bool bold = false;
  QColor fill;    // invalid: no shading
  int start = 0;  // positions of the characters
  int end = 0;
};

struct ScenePage {
  QSizeF size;
  QVector<SceneText> texts;
  QVector<QLineF> rules;
  QString footer;
  QRectF footerBox;
  struct Line {
    int start;
    int end;
    double top;
  };
  QVector<Line> lines;  // every line's positions and top, for finding a position
};

struct Scene {
  QVector<ScenePage> pages;

  // The 0-based page and the top (points) of the line that holds `position`;
  // page -1 when no line does.
  std::pair<int, double> Locate(int position) const;
  // The label, field or check box under `point` of page `page`; null for none.
  const SceneText* Clickable(int page, QPointF point) const;
};

Scene BuildScene(const DocumentPicture& picture);

// Paints a page with its top left corner at the painter's origin, `scale`
// device pixels per point.
void PaintPage(QPainter& painter, const ScenePage& page, double scale);

// The font of the document's text: Latin text in the serif face the documents
// name, Chinese in a CJK face; `pixelSize` in device pixels.
QFont DocumentFont(double pixelSize, bool bold);

}  // namespace qelm::editor
