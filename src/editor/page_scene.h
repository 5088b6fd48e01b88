// The pages of the nomination as things to paint: runs of text placed on
// their lines with the look of their runs, the rules of the table cells and
// the footer, in points from each page's top left corner. Built once per
// change of the document from its layout; painted at any scale; asked what
// lies under the pointer.
#pragma once

#include "editor/nomination.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

class QPainter;

namespace qelm::editor {

struct SceneText {
  enum class Kind { Plain, Label, Field, CheckBox, Picture };
  Kind kind = Kind::Plain;
  QString name;  // the label's or the field's name; a picture's image part
  QString text;
  QRectF box;  // the band the run takes on its line
  double baseline = 0;
  double sizePt = 10.5;
  double stretch = 1;  // horizontal scale that fits the line into its width
  bool bold = false;
  bool italic = false;
  int vertical = 0;  // 1 superscript, -1 subscript
  QColor fill;       // invalid: no shading
  int start = 0;     // positions of the characters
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
    double bottom;
    double left;  // where an empty line's caret stands
  };
  QVector<Line> lines;  // every line's positions and band, for finding a position
  struct Cell {
    int start;
    int end;
    QRectF box;
  };
  QVector<Cell> cells;  // the table cells (or their parts) on the page
};

struct Scene {
  QVector<ScenePage> pages;
  QHash<QString, QImage> images;  // the pictures' images by image part

  // The 0-based page and the top (points) of the line that holds `position`;
  // page -1 when no line does.
  std::pair<int, double> Locate(int position) const;
  // The label, field or check box under `point` of page `page`; null for none.
  const SceneText* Clickable(int page, QPointF point) const;
  // The table cell under `point` of page `page`; null for none.
  const ScenePage::Cell* CellAt(int page, QPointF point) const;
  // The position nearest to `point` of page `page` among the lines within
  // [from, to]; -1 when no such line lies on the page.
  int PositionAt(int page, QPointF point, int from, int to) const;
  // The caret's place before the character at `position`: its page (-1 when
  // no line holds it) and a thin box as high as its line.
  std::pair<int, QRectF> CaretBox(int position) const;
  // The bands that [start, end) covers, by page.
  QVector<std::pair<int, QRectF>> SelectionBoxes(int start, int end) const;
  // The lines in page order, for moving the caret up and down.
  struct LineRef {
    int page;
    int index;
  };
  QVector<LineRef> LinesWithin(int from, int to) const;
};

Scene BuildScene(const DocumentPicture& picture);

// Paints a page with its top left corner at the painter's origin, `scale`
// device pixels per point.
void PaintPage(QPainter& painter, const ScenePage& page, double scale,
               const QHash<QString, QImage>& images = {});

// The font of the document's text: Latin text in the serif face the documents
// name, Chinese in a CJK face; `pixelSize` in device pixels.
QFont DocumentFont(double pixelSize, bool bold, bool italic = false);

}  // namespace qelm::editor
