/*
 * Turns a laid-out document into pages of placed runs, rules and line bands, and answers geometry
 * questions on them. BuildScene walks each laid-out page: its table cells give rules and cell
 * records, and each line goes through a LineBuilder. The LineBuilder splits the line's characters
 * into runs of one look, measures them with the shared Metrics, shrinks the line to fit its box
 * and appends the placed runs and a line band to the page. Locate, CaretBox, SelectionBoxes,
 * PositionAt and LinesWithin search those bands and runs linearly, and CaretX measures inside a
 * run with the same Metrics. PaintPage draws one page from the same records at any scale.
 */
#include "editor/page_scene.h"

#include "word/layout_model.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace qelm::editor {

namespace {

// Text is measured at one size, this many pixels to the em, and scaled to the
// size of each run: unhinted advances grow with the size, and one font per
// weight is loaded for measuring instead of one per size (fonts load slowly
// the first time, and the first page waits for them).
constexpr double kMeasurePx = 168;
// Word's distance between default tab stops, and of the footer from the foot of the page.
constexpr double kTabStopPt = 21;
// Subtracted from the bottom margin to give the footer box its height in BuildScene.
constexpr double kFooterDistancePt = 36;
// Shading behind text fields, both filled ones and the inline boxes of emptied ones.
const QColor kFieldShading(0xD9, 0xD9, 0xD9);
// Text shown in place of an unchecked check box.
const QString kUnchecked = QStringLiteral("\u2610");
// Text shown in place of a checked check box.
const QString kChecked = QStringLiteral("\u2612");
// Superscript and subscript: how far they are raised or lowered, as parts of
// the font size (their size is the one the pages are laid out with).
constexpr double kSuperscriptRise = 0.33;
constexpr double kSubscriptDrop = 0.08;

// Superscript and subscript runs are drawn at word::ScriptSizePt of their size, while sizePt keeps
// the layout size used to raise or lower them.
double DrawnSize(const SceneText& t) {
  return t.vertical ? word::ScriptSizePt(t.sizePt) : t.sizePt;
}

// Splits a 0xRRGGBB value into its three bytes and ignores the top byte; for example 0x00D9D9D9
// gives (217, 217, 217).
QColor FillColor(std::uint32_t rgb) {
  return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

// Font metrics by weight, measured once per scene, scaled to each size.
class Metrics {
 public:
  // The width is measured at kMeasurePx and scaled linearly. For example, 840 px at 168 px to the
  // em becomes 840 × 10.5 / 168 = 52.5 pt for a 10.5 pt run.
  double width(const QString& text, double sizePt, bool bold) {
    return Of(bold).horizontalAdvance(text) * sizePt / kMeasurePx;
  }
  // The width of a run's first `count` characters as painted.
  double width(const SceneText& t, qsizetype count) {
    // A picture has no characters to measure: any prefix that includes it covers its whole box,
    // and an empty prefix covers nothing.
    if (t.kind == SceneText::Kind::Picture) return count > 0 ? t.box.width() : 0;
    // Multiplies by the run's stretch so the result matches the placed box, whose width Place
    // already scaled.
    return width(t.text.left(count), DrawnSize(t), t.bold) * t.stretch;
  }
  // Uses the regular face only, so bold and regular runs share one set of vertical metrics.
  std::pair<double, double> ascentDescent(double sizePt) {
    const QFontMetricsF& m = Of(false);
    return {m.ascent() * sizePt / kMeasurePx, m.descent() * sizePt / kMeasurePx};
  }

 private:
  // Each weight's font is loaded on first use and kept for the life of the Metrics object.
  const QFontMetricsF& Of(bool bold) {
    std::optional<QFontMetricsF>& m = bold ? bold_ : regular_;
    if (!m) m.emplace(DocumentFont(kMeasurePx, bold));
    return *m;
  }
  std::optional<QFontMetricsF> regular_, bold_;
};

// The visible text of a character: control characters show nothing, a
// non-breaking hyphen shows as a hyphen.
QString Shown(QChar ch) {
  if (ch == QChar(0x1e)) return QStringLiteral("-");
  // Any other control character shows nothing and takes no width.
  if (ch.unicode() < 0x20) return {};
  return QString(ch);
}

// One Metrics for the whole program, made on first call. BuildScene and CaretX both use it, so
// widths in queries match the widths in the scene.
Metrics& SharedMetrics() {
  static Metrics metrics;
  return metrics;
}

// Holds references to the picture, the page it appends to and the metrics, so all three must
// outlive it. Each Add places one line.
class LineBuilder {
 public:
  LineBuilder(const DocumentPicture& picture, ScenePage& page, Metrics& metrics)
      : picture_(picture), page_(page), metrics_(metrics) {
    // Fields whose start equals their end have no characters of their own. They are indexed by
    // position so that Add can insert a box there.
    for (const word::FieldLook& f : picture.looks.fields)
      if (f.start == f.end) boxesAt_[f.start].append(&f);
  }

  // x is the running left edge in unscaled points. A run's left is set when it starts and its
  // width when it is flushed. The loop runs one step past the last character so that boxes at the
  // end position are still inserted.
  void Add(const word::LaidOutLine& line, double dy) {
    const word::DocumentLooks& looks = picture_.looks;
    QVector<SceneText> runs;
    double x = 0;
    // Empty runs are dropped without moving x, so opening a new run and abandoning it costs
    // nothing.
    auto flush = [&](SceneText& run) {
      if (run.text.isEmpty()) return;
      run.box.setWidth(metrics_.width(run.text, DrawnSize(run), run.bold));
      x += run.box.width();
      runs.append(run);
    };
    // A new run opens at the current x with the line's size and no characters (start equals end).
    auto start = [&](int position) {
      SceneText run;
      run.start = run.end = position;
      run.box.setLeft(x);
      run.sizePt = line.fontSizePt;
      return run;
    };
    auto inlineBox = [&](int position, const word::FieldLook& field) {
      SceneText box = start(position);
      box.kind = field.checkBox ? SceneText::Kind::CheckBox : SceneText::Kind::Field;
      box.name = field.name;
      box.text = field.checkBox ? (field.checked ? kChecked : kUnchecked)
                                : QStringLiteral("\u2002\u2002\u2002\u2002");
      if (!field.checkBox) box.fill = kFieldShading;
      flush(box);
    };
    SceneText run = start(line.start);
    for (int i = 0; i <= line.text.size(); ++i) {
      const int position = line.start + i;
      // Boxes without positions (check boxes, emptied text fields) stand before the character.
      if (boxesAt_.contains(position) && (i < line.text.size() || position == line.end))
        for (const word::FieldLook* f : boxesAt_.value(position)) {
          flush(run);
          inlineBox(position, *f);
          // Each box closes the current run, and a fresh run opens at the same position, so a box
          // splits the text around it.
          run = start(position);
        }
      if (i == line.text.size()) break;
      const QChar ch = line.text.at(i);
      // The character 0x01 is a picture only where the looks hold a picture at that position;
      // otherwise it falls to the hidden-character case below.
      if (const word::PictureLook* picture =
              ch == QChar(0x01) ? looks.PictureAt(position) : nullptr) {
        flush(run);
        SceneText shown = start(position);
        shown.kind = SceneText::Kind::Picture;
        shown.name = picture->part;
        // A picture covers exactly one position and advances x by its own width, independent of
        // any font size.
        shown.end = position + 1;
        shown.box.setWidth(picture->widthPt);
        shown.box.setHeight(picture->heightPt);
        x += picture->widthPt;
        runs.append(shown);
        run = start(position + 1);
        continue;
      }
      if (ch.unicode() < 0x20 && ch != u'\t' && ch != QChar(0x1e)) {
        // A hidden character (a line break) ends its run: a run's characters
        // are its positions.
        flush(run);
        run = start(position + 1);
        continue;
      }
      const word::RunLook* look = looks.RunAt(position);
      const word::LabelLook* label = looks.LabelAt(position);
      // A label takes precedence over a field at the same position.
      const word::FieldLook* field = label ? nullptr : looks.FieldAt(position);
      SceneText next = start(position);
      // With no run look, or a size of zero or less, the run takes the line's size.
      next.sizePt = look && look->sizePt > 0 ? look->sizePt : line.fontSizePt;
      next.bold = look && look->bold;
      next.italic = look && look->italic;
      next.vertical = look ? look->vertical : 0;
      if (label) {
        next.kind = SceneText::Kind::Label;
        next.name = label->name;
        next.fill = FillColor(label->fillRgb);
      } else if (field && position < field->end) {
        next.kind = SceneText::Kind::Field;
        next.name = field->name;
        next.fill = kFieldShading;
      } else if (look && look->shaded) {
        next.fill = FillColor(look->fillRgb);
      }
      // Any change of kind, name, size, weight, slant, script or fill starts a new run. A tab
      // always does, so that each run's text stays contiguous from its left edge.
      if (run.text.isEmpty() || run.kind != next.kind || run.name != next.name ||
          run.sizePt != next.sizePt || run.bold != next.bold || run.italic != next.italic ||
          run.vertical != next.vertical || run.fill != next.fill || ch == u'\t') {
        flush(run);
        run = next;
        // The next run was opened before flush moved x, so its left is set again here.
        run.box.setLeft(x);
      }
      if (ch == u'\t') {
        // Jumps to the next multiple of kTabStopPt after x, and the 0.01 lets an x a hair below a
        // stop count as on it. For x = 10 the tab goes to 21. For x = 20.99, floor(0.9995 + 0.01)
        // = 1, so the tab goes to 42.
        const double stop = (std::floor(x / kTabStopPt + 0.01) + 1) * kTabStopPt;
        x = stop;
        // The tab has no run of its own: the next run opens after it and leaves blank space.
        run = start(position + 1);
        continue;
      }
      run.text += Shown(ch);
      run.end = position + 1;
    }
    flush(run);
    // x now holds the line's natural width, which Place compares with the line's box.
    Place(line, runs, x, dy);
  }

 private:
  // Moves runs built in line-local x onto the page. The whole line shrinks uniformly if it is
  // wider than its box, is shifted by its paragraph's alignment, and all its runs share one
  // baseline.
  void Place(const word::LaidOutLine& line, QVector<SceneText>& runs, double width, double dy) {
    const double available = line.box.width();
    // For example, runs 330 pt wide in a 300 pt box give a stretch of 300 / 330 ≈ 0.909. Lines
    // that fit are never widened.
    const double stretch = width > available && width > 0 ? available / width : 1.0;
    double offset = 0;
    const word::TextAlign align =
        picture_.looks.paragraphAlign.value(line.paragraphStart, word::TextAlign::Left);
    // Alignment uses the stretched width, so a shrunk line gets offset 0 under any alignment.
    if (align == word::TextAlign::Center) offset = (available - width * stretch) / 2;
    if (align == word::TextAlign::Right) offset = available - width * stretch;
    // The largest text size on the line sets the ascent and descent used for the baseline, and it
    // is never less than the line's own size.
    double largest = line.fontSizePt;
    double tallestPicture = 0;
    for (const SceneText& r : runs) {
      if (r.kind == SceneText::Kind::Picture)
        tallestPicture = std::max(tallestPicture, r.box.height());
      else
        largest = std::max(largest, r.sizePt);
    }
    const auto [ascent, descent] = metrics_.ascentDescent(largest);
    const double top = line.box.top() + dy;
    // A textHeightPt of zero or less falls back to the height of the line's box.
    const double textHeight = line.textHeightPt > 0 ? line.textHeightPt : line.box.height();
    // A picture stands on the baseline, its top at the top of its line.
    const double baseline = tallestPicture > 0
                                ? top + std::max(tallestPicture, ascent)
                                : top + std::max(0.0, (textHeight - ascent - descent) / 2) + ascent;
    for (SceneText& r : runs) {
      // Run lefts scale about the line's left edge and are then shifted by the alignment offset.
      const double left = line.box.left() + offset + r.box.left() * stretch;
      if (r.kind == SceneText::Kind::Picture) {
        r.box = QRectF(left, baseline - r.box.height(), r.box.width() * stretch, r.box.height());
        r.baseline = baseline;
        r.stretch = stretch;
        page_.texts.append(r);
        continue;
      }
      const auto [a, d] = metrics_.ascentDescent(DrawnSize(r));
      // Raises superscript by a third of the layout size and lowers subscript by 0.08 of it. At 12
      // pt that is 3.96 pt up or 0.96 pt down. The box then uses the metrics of the smaller drawn
      // size.
      r.baseline = baseline - (r.vertical > 0   ? kSuperscriptRise * r.sizePt
                               : r.vertical < 0 ? -kSubscriptDrop * r.sizePt
                                                : 0);
      r.box = QRectF(left, r.baseline - a, r.box.width() * stretch, a + d);
      r.stretch = stretch;
      page_.texts.append(r);
    }
    // Records the line band with its aligned left, which CaretX uses as the caret's x on an empty
    // line.
    page_.lines.append(
        {line.start, line.end, top, top + line.box.height(), line.box.left() + offset});
  }

  const DocumentPicture& picture_;
  ScenePage& page_;
  Metrics& metrics_;
  QHash<int, QVector<const word::FieldLook*>> boxesAt_;  // check boxes and emptied text fields
};

// A cell part marked continued gets no top rule, and one marked continues gets no bottom rule;
// both side rules are always added.
void AddCellRules(const word::LaidOutCell& cell, ScenePage& page) {
  const QRectF& b = cell.box;
  if (!cell.continued) page.rules.append(QLineF(b.topLeft(), b.topRight()));
  if (!cell.continues) page.rules.append(QLineF(b.bottomLeft(), b.bottomRight()));
  page.rules.append(QLineF(b.topLeft(), b.bottomLeft()));
  page.rules.append(QLineF(b.topRight(), b.bottomRight()));
}

}  // namespace

// The pixel size is rounded and kept at least 1. Hinting and kerning are off so that advances
// scale linearly with size, as Metrics assumes.
QFont DocumentFont(double pixelSize, bool bold, bool italic) {
  QFont font;
  font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                    QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC")});
  font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
  font.setBold(bold);
  font.setItalic(italic);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  return font;
}

// Each laid-out page becomes one ScenePage in the same order: first its cells' rules and records,
// then its lines, then its footer.
Scene BuildScene(const DocumentPicture& picture) {
  Scene scene;
  scene.images = picture.images;
  Metrics& metrics = SharedMetrics();
  for (const word::LaidOutPage& laid : picture.pages.pages) {
    ScenePage page;
    page.size = QSizeF(laid.widthPt, laid.heightPt);
    LineBuilder lines(picture, page, metrics);
    for (const word::LaidOutCell& cell : laid.cells) {
      AddCellRules(cell, page);
      page.cells.append({cell.start, cell.end, cell.box});
    }
    for (const word::LaidOutLine& line : laid.lines) {
      double dy = 0;
      // Only a whole cell that looks mark as centered shifts its lines down, by half its free
      // height. A cell split across pages keeps its lines at the top.
      if (line.cell >= 0) {
        const word::LaidOutCell& cell = laid.cells.at(line.cell);
        if (picture.looks.cellCentered.value(cell.start) && !cell.continued && !cell.continues)
          dy = std::max(0.0, (cell.box.height() - cell.contentHeight) / 2);
      }
      lines.Add(line, dy);
    }
    // A section with no footer gives an empty string, which PaintPage skips.
    page.footer = picture.footers.value(laid.section);
    // The footer stands at the top of the bottom margin, above the footer distance.
    const double footerTop = laid.heightPt - laid.marginBottomPt;
    // The height is the bottom margin less the footer distance, but at least 12 pt. For example, a
    // 72 pt margin gives 36 pt.
    page.footerBox =
        QRectF(laid.marginLeftPt, footerTop, laid.widthPt - laid.marginLeftPt - laid.marginRightPt,
               std::max(12.0, laid.marginBottomPt - kFooterDistancePt));
    scene.pages.append(page);
  }
  return scene;
}

// Lines are searched in page order and the first line whose range includes the position wins, so a
// position on a boundary between two lines goes to the earlier line.
std::pair<int, double> Scene::Locate(int position) const {
  for (int p = 0; p < pages.size(); ++p)
    for (const ScenePage::Line& line : pages[p].lines)
      if (line.start <= position && position <= line.end) return {p, line.top};
  return {-1, 0};
}

// Labels, fields and check boxes are hit with their box widened by 1 pt on each side and 2 pt
// above and below. The first such run in drawing order wins.
const SceneText* Scene::Clickable(int page, QPointF point) const {
  if (page < 0 || page >= pages.size()) return nullptr;
  for (const SceneText& t : pages[page].texts)
    if (t.kind != SceneText::Kind::Plain && t.kind != SceneText::Kind::Picture &&
        t.box.adjusted(-1, -2, 1, 2).contains(point))
      return &t;
  return nullptr;
}

const ScenePage::Cell* Scene::CellAt(int page, QPointF point) const {
  if (page < 0 || page >= pages.size()) return nullptr;
  const ScenePage::Cell* found = nullptr;
  for (const ScenePage::Cell& c : pages[page].cells)  // the innermost: the last that holds it
    if (c.box.contains(point)) found = &c;
  return found;
}

namespace {

// The x of the caret before `position` on a line of `page`.
double CaretX(const ScenePage& page, const ScenePage::Line& line, int position) {
  // Starts at the line's left, which is the answer for an empty line, then moves to the right edge
  // of the furthest run that ends at or before the position.
  double x = line.left;
  for (const SceneText& t : page.texts) {
    // Skips runs of other lines and runs without characters, such as check boxes and the boxes of
    // emptied fields.
    if (t.start < line.start || t.end > line.end || t.end <= t.start) continue;
    if (position >= t.start && position < t.end)
      return t.box.left() + SharedMetrics().width(t, position - t.start);
    if (position >= t.end) x = std::max(x, t.box.right());
  }
  return x;
}

// The line of `page` holding the caret before `position`: the line that
// holds the character, else the line that ends there.
int LineOf(const ScenePage& page, int position) {
  // A position at a line's end goes to that line only when no line holds it as a character. Among
  // such lines, the last one wins.
  int ending = -1;
  for (int i = 0; i < page.lines.size(); ++i) {
    const ScenePage::Line& l = page.lines[i];
    if (l.start <= position && position < l.end) return i;
    if (l.end == position) ending = i;
  }
  return ending;
}

}  // namespace

// Pages are tried in order, and the first page where LineOf finds a line gives a zero-width box as
// high as that line.
std::pair<int, QRectF> Scene::CaretBox(int position) const {
  for (int p = 0; p < pages.size(); ++p) {
    const int i = LineOf(pages[p], position);
    if (i < 0) continue;
    const ScenePage::Line& l = pages[p].lines[i];
    const double x = CaretX(pages[p], l, position);
    return {p, QRectF(x, l.top, 0, l.bottom - l.top)};
  }
  return {-1, {}};
}

QVector<std::pair<int, QRectF>> Scene::SelectionBoxes(int start, int end) const {
  QVector<std::pair<int, QRectF>> boxes;
  for (int p = 0; p < pages.size(); ++p)
    for (const ScenePage::Line& l : pages[p].lines) {
      // Skips lines that end before start or that start at or after end.
      if (l.end < start || l.start >= end) continue;
      const double left = CaretX(pages[p], l, std::max(start, l.start));
      // A selection that goes on past the line takes its mark too.
      const double right = end > l.end ? CaretX(pages[p], l, l.end) + 4 : CaretX(pages[p], l, end);
      // Zero-width bands are dropped.
      if (right > left) boxes.append({p, QRectF(left, l.top, right - left, l.bottom - l.top)});
    }
  return boxes;
}

// Picks the page's line nearest to the point vertically among lines whose start lies in [from,
// to]. A point inside a band has distance 0, and the earlier line wins ties. Then it tries every
// position of that line and keeps the one whose caret x is nearest, the first on ties. The cost
// grows with the line's length times the page's runs.
int Scene::PositionAt(int page, QPointF point, int from, int to) const {
  if (page < 0 || page >= pages.size()) return -1;
  const ScenePage& pg = pages[page];
  const ScenePage::Line* best = nullptr;
  double bestDistance = 0;
  for (const ScenePage::Line& l : pg.lines) {
    if (l.start < from || l.start > to) continue;
    const double distance = point.y() < l.top      ? l.top - point.y()
                            : point.y() > l.bottom ? point.y() - l.bottom
                                                   : 0;
    if (!best || distance < bestDistance) {
      best = &l;
      bestDistance = distance;
    }
  }
  if (!best) return -1;
  int position = best->start;
  double bestX = std::abs(CaretX(pg, *best, position) - point.x());
  for (int candidate = best->start + 1; candidate <= best->end; ++candidate) {
    const double d = std::abs(CaretX(pg, *best, candidate) - point.x());
    if (d < bestX) {
      bestX = d;
      position = candidate;
    }
  }
  // Capped at `to`, since the chosen line may end beyond it.
  return std::min(position, to);
}

// Lines are chosen by their start alone, so a line that starts before `from` is left out even if
// it reaches into the range.
QVector<Scene::LineRef> Scene::LinesWithin(int from, int to) const {
  QVector<LineRef> refs;
  for (int p = 0; p < pages.size(); ++p)
    for (int i = 0; i < pages[p].lines.size(); ++i)
      if (pages[p].lines[i].start >= from && pages[p].lines[i].start <= to) refs.append({p, i});
  return refs;
}

// Every coordinate is scaled by hand from points. The painter's state is saved and restored, so
// the caller's pen, font and transform survive.
void PaintPage(QPainter& painter, const ScenePage& page, double scale,
               const QHash<QString, QImage>& images) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.fillRect(QRectF(0, 0, page.size.width() * scale, page.size.height() * scale), Qt::white);
  // Rules are half a point wide, but at least one device pixel.
  painter.setPen(QPen(Qt::black, std::max(1.0, 0.5 * scale)));
  for (const QLineF& rule : page.rules)
    painter.drawLine(QLineF(rule.p1() * scale, rule.p2() * scale));
  for (const SceneText& t : page.texts) {
    const QRectF box(t.box.topLeft() * scale, t.box.size() * scale);
    if (t.kind == SceneText::Kind::Picture) {
      const QImage image = images.value(t.name);
      // A picture whose image is not in `images` is shown as an outlined box.
      if (image.isNull())
        painter.drawRect(box);
      else
        painter.drawImage(box, image);
      continue;
    }
    if (t.fill.isValid()) painter.fillRect(box, t.fill);
    // The font is set at the drawn size times the scale. The text is then squeezed horizontally by
    // the run's stretch about its left edge, on the baseline.
    painter.setFont(DocumentFont(DrawnSize(t) * scale, t.bold, t.italic));
    painter.setPen(Qt::black);
    painter.save();
    painter.translate(box.left(), t.baseline * scale);
    painter.scale(t.stretch, 1);
    painter.drawText(QPointF(0, 0), t.text);
    painter.restore();
  }
  if (!page.footer.isEmpty()) {
    // Footer text is a fixed 9 pt, centered in the footer box.
    painter.setFont(DocumentFont(9 * scale, false));
    painter.drawText(QRectF(page.footerBox.topLeft() * scale, page.footerBox.size() * scale),
                     Qt::AlignCenter, page.footer);
  }
  painter.restore();
}

}  // namespace qelm::editor
