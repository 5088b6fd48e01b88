/*
 * Shows the scene's pages stacked vertically in a scroll area, each centered across the width with
 * gaps between them. It maps between viewport pixels and page points through Scale, PageTop and
 * PageLeft. Clicks on labels, fields and check boxes become signals, and a text field can be
 * edited in a temporary line edit placed over its run. When a TextPartEditor is set and active,
 * keys, input method events and left-button drags go to it, and the view draws its selection,
 * caret and preedit text over the pages. SetScene replaces the scene after a change, keeps the
 * scroll position and closes any field editor without keeping its text.
 */
#include "editor/page_view.h"

#include "editor/text_part_editor.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace qelm::editor {

namespace {
// Space in device pixels above, between and beside the pages; EnsureCaretVisible also keeps this
// margin around the caret.
constexpr int kGapPx = 16;
constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 4.0;
}  // namespace

// The viewport is gray behind the pages and tracks the mouse with no button held, so hovering can
// change the cursor and tooltip. Input methods are enabled for text editing.
PageView::PageView(QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName(QStringLiteral("pageView"));
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(true);
  QPalette p = viewport()->palette();
  p.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  viewport()->setPalette(p);
  viewport()->setBackgroundRole(QPalette::Window);
  verticalScrollBar()->setSingleStep(40);
  horizontalScrollBar()->setSingleStep(40);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled, true);
}

// Only the pointer is kept; each caret move repaints the viewport.
void PageView::SetTextEditor(TextPartEditor* text) {
  text_ = text;
  connect(text, &TextPartEditor::caretMoved, viewport(), qOverload<>(&QWidget::update));
}

// Scrolls the least amount that keeps the caret's line at least kGapPx inside the viewport. It
// does nothing without an active editor or a placed caret.
void PageView::EnsureCaretVisible() {
  if (!text_ || !text_->active()) return;
  const auto [page, box] = scene_.CaretBox(text_->caret());
  if (page < 0) return;
  const double top = PageTop(page) + box.top() * Scale();
  const double bottom = PageTop(page) + box.bottom() * Scale();
  const int value = verticalScrollBar()->value();
  if (top < value + kGapPx)
    verticalScrollBar()->setValue(int(top - kGapPx));
  else if (bottom > value + viewport()->height() - kGapPx)
    verticalScrollBar()->setValue(int(bottom - viewport()->height() + kGapPx));
}

// While text editing, the input method gets the caret rectangle in widget coordinates (the
// viewport's offset added), no surrounding text, and positions of 0.
QVariant PageView::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (!text_ || !text_->active()) return QAbstractScrollArea::inputMethodQuery(query);
  switch (query) {
    case Qt::ImEnabled:
      return true;
    case Qt::ImCursorRectangle: {
      const auto [page, box] = scene_.CaretBox(text_->caret());
      if (page < 0) return QRect();
      const QPoint top = ViewportPoint(page, box.topLeft()) + viewport()->pos();
      return QRect(top, QSize(1, int(box.height() * Scale())));
    }
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition:
      return 0;
    case Qt::ImSurroundingText:
    case Qt::ImCurrentSelection:
      return QString();
    default:
      return QAbstractScrollArea::inputMethodQuery(query);
  }
}

// Escape leaves text editing. Other keys go to the editor first and then to line-wise caret moves,
// and anything left unhandled falls through to scrolling.
void PageView::keyPressEvent(QKeyEvent* event) {
  if (text_ && text_->active()) {
    if (event->key() == Qt::Key_Escape) {
      Q_EMIT textEditingLeft();
      return;
    }
    if (text_->HandleKey(event) || MoveCaretByLines(event)) {
      EnsureCaretVisible();
      return;
    }
  }
  QAbstractScrollArea::keyPressEvent(event);
}

// While text editing with no field editor open, Tab stays in the view instead of moving focus.
bool PageView::focusNextPrevChild(bool next) {
  if (text_ && text_->active() && !editor_) return false;
  return QAbstractScrollArea::focusNextPrevChild(next);
}

void PageView::inputMethodEvent(QInputMethodEvent* event) {
  if (!text_ || !text_->active()) {
    QAbstractScrollArea::inputMethodEvent(event);
    return;
  }
  text_->HandleInputMethod(event);
  EnsureCaretVisible();
}

// Handles Up, Down, Page Up, Page Down, Home and End line by line within the editor's part. The
// current line is found from the vertical center of the caret box, and vertical moves keep the
// caret's x. Ctrl+Home and Ctrl+End jump to the part's start or end, and Shift extends the
// selection.
bool PageView::MoveCaretByLines(QKeyEvent* event) {
  const int key = event->key();
  if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Home && key != Qt::Key_End &&
      key != Qt::Key_PageUp && key != Qt::Key_PageDown)
    return false;
  const bool extend = event->modifiers() & Qt::ShiftModifier;
  if ((key == Qt::Key_Home || key == Qt::Key_End) && (event->modifiers() & Qt::ControlModifier)) {
    text_->SetCaret(key == Qt::Key_Home ? text_->start() : text_->end(), extend);
    return true;
  }
  const QVector<Scene::LineRef> lines = scene_.LinesWithin(text_->start(), text_->end());
  const auto [page, box] = scene_.CaretBox(text_->caret());
  int current = -1;
  // The last line whose band holds the caret box's center becomes the current one.
  for (int i = 0; i < lines.size(); ++i) {
    const ScenePage::Line& l = scene_.pages[lines[i].page].lines[lines[i].index];
    if (lines[i].page == page && l.top <= box.center().y() && box.center().y() <= l.bottom)
      current = i;
  }
  // A caret outside every line of the part leaves the key unhandled.
  if (current < 0) return false;
  const ScenePage::Line& line = scene_.pages[lines[current].page].lines[lines[current].index];
  if (key == Qt::Key_Home || key == Qt::Key_End) {
    text_->SetCaret(key == Qt::Key_Home ? line.start : line.end, extend);
    return true;
  }
  // Page keys move 20 lines, not a screen's height.
  const int step = key == Qt::Key_Up       ? -1
                   : key == Qt::Key_Down   ? 1
                   : key == Qt::Key_PageUp ? -20
                                           : 20;
  // Clamped to the first and last lines, so Up on the first line stays on it but still places the
  // caret by x.
  const int target = std::clamp(current + step, 0, int(lines.size()) - 1);
  const ScenePage::Line& to = scene_.pages[lines[target].page].lines[lines[target].index];
  const int position =
      scene_.PositionAt(lines[target].page, QPointF(box.left(), (to.top + to.bottom) / 2),
                        text_->start(), text_->end());
  // A result of -1 leaves the caret in place, but the key still counts as handled.
  if (position >= 0) text_->SetCaret(position, extend);
  return true;
}

// Draws in viewport coordinates after the pages: the selection bands in translucent blue, then
// either the preedit text or a caret bar at least one device pixel wide.
void PageView::PaintText(QPainter& painter) {
  if (!text_ || !text_->active()) return;
  const double scale = Scale();
  auto toView = [&](int page, const QRectF& box) {
    return QRectF(QPointF(ViewportPoint(page, box.topLeft())), box.size() * scale);
  };
  if (text_->hasSelection()) {
    const int from = std::min(text_->caret(), text_->anchor());
    const int to = std::max(text_->caret(), text_->anchor());
    for (const auto& [page, box] : scene_.SelectionBoxes(from, to))
      painter.fillRect(toView(page, box), QColor(0x33, 0x77, 0xDD, 0x60));
  }
  const auto [page, box] = scene_.CaretBox(text_->caret());
  if (page < 0) return;
  const QRectF caret = toView(page, box);
  // While composing, the preedit string is drawn underlined on white at the caret, at 0.7 of the
  // line's height, with the caret bar after it. The 2000 px is only the width allowed for
  // measuring it.
  if (!text_->preedit().isEmpty()) {
    QFont font = DocumentFont(box.height() * 0.7 * scale, false);
    font.setUnderline(true);
    painter.setFont(font);
    const QRectF shown = painter.boundingRect(QRectF(caret.topLeft(), QSizeF(2000, caret.height())),
                                              Qt::AlignLeft | Qt::AlignVCenter, text_->preedit());
    painter.fillRect(shown, Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(shown, Qt::AlignLeft | Qt::AlignVCenter, text_->preedit());
    painter.fillRect(QRectF(shown.right(), caret.top(), std::max(1.0, scale), caret.height()),
                     Qt::black);
    return;
  }
  painter.fillRect(QRectF(caret.left(), caret.top(), std::max(1.0, scale), caret.height()),
                   Qt::black);
}

// Device pixels per point; at zoom 1 on a 96 dpi screen this is 96 / 72 ≈ 1.333.
double PageView::Scale() const { return zoom_ * logicalDpiX() / 72.0; }

// Gives the content y of a page's top: one gap, then each earlier page's scaled height plus a gap.
// Pages past the end are not counted, so PageTop(pages.size()) is the full height including the
// trailing gap.
double PageView::PageTop(int page) const {
  double top = kGapPx;
  for (int p = 0; p < page && p < scene_.pages.size(); ++p)
    top += scene_.pages[p].size.height() * Scale() + kGapPx;
  return top;
}

double PageView::DocumentHeight() const { return PageTop(int(scene_.pages.size())); }

// The widest page plus a gap on each side.
double PageView::DocumentWidth() const {
  double widest = 0;
  for (const ScenePage& p : scene_.pages) widest = std::max(widest, p.size.width());
  return widest * Scale() + 2 * kGapPx;
}

// Centers the page in the wider of the viewport and the document, then shifts it by the horizontal
// scroll.
int PageView::PageLeft(int page) const {
  const double width = scene_.pages.value(page).size.width() * Scale();
  const double room = std::max<double>(viewport()->width(), DocumentWidth());
  return int((room - width) / 2) - horizontalScrollBar()->value();
}

// Field edits are discarded, and the old vertical scroll value is restored once the range has
// changed.
void PageView::SetScene(Scene scene) {
  CloseEditor(false);
  const int value = verticalScrollBar()->value();
  scene_ = std::move(scene);
  if (fitWidth_) FitToWidth();
  UpdateScrollBars();
  verticalScrollBar()->setValue(value);
  viewport()->update();
  lastReportedPage_ = 0;
  // Scrolls nothing; it only refreshes the page report. With lastReportedPage_ reset to 0, this
  // emits pageChanged whenever there is at least one page.
  scrollContentsBy(0, 0);
}

// Keeps the point at the viewport's vertical middle at the same fraction of the document. For
// example, a middle at 40% of the old height lands at 40% of the new. Any explicit zoom ends
// fit-to-width, and an open field editor is closed keeping its text.
void PageView::SetZoom(double zoom) {
  fitWidth_ = false;
  zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
  // Changes below 1e-6 are ignored, and then no zoomChanged is emitted.
  if (std::abs(zoom - zoom_) < 1e-6) return;
  const double oldHeight = std::max(1.0, DocumentHeight());
  const double fraction = (verticalScrollBar()->value() + viewport()->height() / 2.0) / oldHeight;
  CloseEditor(true);
  zoom_ = zoom;
  UpdateScrollBars();
  verticalScrollBar()->setValue(int(fraction * DocumentHeight() - viewport()->height() / 2.0));
  viewport()->update();
  Q_EMIT zoomChanged(zoom_);
}

// Makes the widest page fill the viewport less a gap on each side. For a 595 pt page in an 832 px
// viewport at 96 dpi, the zoom is 800 / (595 × 96 / 72) ≈ 1.008, still clamped by SetZoom. Fit
// mode is set again after SetZoom clears it.
void PageView::FitToWidth() {
  double widest = 0;
  for (const ScenePage& p : scene_.pages) widest = std::max(widest, p.size.width());
  // With no pages there is nothing to fit, and fit mode is left as it was.
  if (widest <= 0) return;
  const double available = viewport()->width() - 2 * kGapPx;
  SetZoom(available / (widest * logicalDpiX() / 72.0));
  fitWidth_ = true;
}

// Gives the 1-based page under the viewport's vertical middle; the gap below a page counts toward
// that page. With no pages it gives 0.
int PageView::CurrentPage() const {
  if (scene_.pages.isEmpty()) return 0;
  const double middle = verticalScrollBar()->value() + viewport()->height() / 2.0;
  for (int p = 0; p < scene_.pages.size(); ++p)
    if (middle < PageTop(p + 1)) return p + 1;
  return int(scene_.pages.size());
}

void PageView::ScrollToPosition(int position) {
  const auto [page, y] = scene_.Locate(position);
  if (page < 0) return;
  // Puts the line's top three gaps below the viewport's top edge.
  verticalScrollBar()->setValue(int(PageTop(page) + y * Scale() - 3 * kGapPx));
}

bool PageView::IsPositionVisible(int position) const {
  const auto [page, y] = scene_.Locate(position);
  if (page < 0) return false;
  const double at = PageTop(page) + y * Scale() - verticalScrollBar()->value();
  // A line counts as visible when its top lies in the viewport and at least 20 px above the bottom
  // edge.
  return at >= 0 && at < viewport()->height() - 20;
}

// Maps a viewport pixel to a page and a point in points. Gaps between pages and space beside a
// page give page -1.
std::pair<int, QPointF> PageView::PagePoint(QPoint point) const {
  const double y = point.y() + verticalScrollBar()->value();
  for (int p = 0; p < scene_.pages.size(); ++p) {
    const double top = PageTop(p);
    const QSizeF size = scene_.pages[p].size * Scale();
    if (y >= top && y < top + size.height()) {
      const double x = point.x() - PageLeft(p);
      if (x < 0 || x >= size.width()) return {-1, {}};
      return {p, QPointF(x / Scale(), (y - top) / Scale())};
    }
  }
  return {-1, {}};
}

QPoint PageView::ViewportPoint(int page, QPointF point) const {
  return QPoint(int(PageLeft(page) + point.x() * Scale()),
                int(PageTop(page) + point.y() * Scale() - verticalScrollBar()->value()));
}

// Each range is the document's size less the viewport's, never below 0, and each page step is one
// viewport.
void PageView::UpdateScrollBars() {
  verticalScrollBar()->setPageStep(viewport()->height());
  verticalScrollBar()->setRange(0, std::max(0, int(DocumentHeight()) - viewport()->height()));
  horizontalScrollBar()->setPageStep(viewport()->width());
  horizontalScrollBar()->setRange(0, std::max(0, int(DocumentWidth()) - viewport()->width()));
}

// Only pages that overlap the viewport are painted. Each gets a shadow offset by 3 px, then its
// content, with the painter translated so that PaintPage's origin is the page's corner.
void PageView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const double scale = Scale();
  const int scroll = verticalScrollBar()->value();
  for (int p = 0; p < scene_.pages.size(); ++p) {
    const double top = PageTop(p) - scroll;
    const double height = scene_.pages[p].size.height() * scale;
    if (top + height < 0) continue;
    if (top > viewport()->height()) break;
    const int left = PageLeft(p);
    painter.fillRect(QRectF(left + 3, top + 3, scene_.pages[p].size.width() * scale, height),
                     QColor(0x50, 0x50, 0x50));
    painter.save();
    painter.translate(left, top);
    PaintPage(painter, scene_.pages[p], scale, scene_.images);
    painter.restore();
  }
  PaintText(painter);
}

// Fit mode re-fits on every resize before the scroll ranges are updated.
void PageView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (fitWidth_) FitToWidth();
  UpdateScrollBars();
}

// Only left clicks act. A click on a clickable run emits the signal for its kind; any other click
// on a page emits pageClicked with whether Shift was held.
void PageView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const auto [page, point] = PagePoint(event->position().toPoint());
  const SceneText* hit = scene_.Clickable(page, point);
  if (!hit) {
    if (page >= 0) Q_EMIT pageClicked(page, point, event->modifiers() & Qt::ShiftModifier);
    return;
  }
  switch (hit->kind) {
    case SceneText::Kind::Label:
      Q_EMIT labelClicked(hit->name, hit->start);
      break;
    case SceneText::Kind::Field:
      Q_EMIT fieldClicked(hit->name);
      break;
    case SceneText::Kind::CheckBox:
      Q_EMIT checkBoxClicked(hit->name);
      break;
    case SceneText::Kind::Plain:
    case SceneText::Kind::Picture:
      break;
  }
}

// A left-button drag during text editing moves the caret and extends the selection. Otherwise,
// hovering sets the pointing cursor over labels, fields and check boxes, with tooltips for labels
// and fields only.
void PageView::mouseMoveEvent(QMouseEvent* event) {
  const auto [page, point] = PagePoint(event->position().toPoint());
  if ((event->buttons() & Qt::LeftButton) && text_ && text_->active()) {
    // Dragging selects within the text.
    const int position = scene_.PositionAt(page, point, text_->start(), text_->end());
    if (position >= 0) text_->SetCaret(position, true);
    return;
  }
  const SceneText* hit = scene_.Clickable(page, point);
  viewport()->setCursor(hit ? Qt::PointingHandCursor : Qt::ArrowCursor);
  viewport()->setToolTip(
      hit && hit->kind == SceneText::Kind::Label   ? QStringLiteral("单击填写这一部分")
      : hit && hit->kind == SceneText::Kind::Field ? QStringLiteral("单击在此输入")
                                                   : QString());
}

void PageView::wheelEvent(QWheelEvent* event) {
  if (event->modifiers() & Qt::ControlModifier) {
    // Ctrl+wheel zooms by 10% per event, whatever the size of the wheel delta.
    SetZoom(zoom_ * (event->angleDelta().y() > 0 ? 1.1 : 1 / 1.1));
    return;
  }
  QAbstractScrollArea::wheelEvent(event);
}

// Nothing is shifted; the whole viewport is repainted instead. An open field editor is closed
// keeping its text, because it sits at a fixed viewport position.
void PageView::scrollContentsBy(int, int) {
  CloseEditor(true);
  viewport()->update();
  const int current = CurrentPage();
  if (current != lastReportedPage_) {
    lastReportedPage_ = current;
    Q_EMIT pageChanged(current, PageCount());
  }
}

// Opens a line edit over the first Field run named `name`, at least 12 em wide and a few pixels
// larger than the run, with `current` selected. Nothing opens when no run has that name, and a
// maxLength of zero or less keeps the line edit's own limit.
void PageView::EditField(const QString& name, const QString& current, int maxLength) {
  CloseEditor(false);
  int page = -1;
  const SceneText* found = nullptr;
  for (int p = 0; p < scene_.pages.size() && !found; ++p)
    for (const SceneText& t : scene_.pages[p].texts)
      if (t.kind == SceneText::Kind::Field && t.name == name) {
        found = &t;
        page = p;
        break;
      }
  if (!found) return;
  const SceneText& text = *found;
  auto* editor = new QLineEdit(viewport());
  editor->setObjectName(QStringLiteral("fieldEditor"));
  editor->setFont(DocumentFont(text.sizePt * Scale(), false));
  if (maxLength > 0) editor->setMaxLength(maxLength);
  editor->setText(current);
  editor->selectAll();
  const QPoint topLeft = ViewportPoint(page, text.box.topLeft());
  const int width = std::max(int(text.box.width() * Scale()), int(12 * text.sizePt * Scale()));
  editor->setGeometry(topLeft.x() - 2, topLeft.y() - 3, width + 4,
                      int(text.box.height() * Scale()) + 6);
  editor->installEventFilter(this);
  // The name is kept so that CloseEditor can report it after the scene may have changed.
  editedField_ = text.name;
  editor_ = editor;
  editor->show();
  editor->setFocus(Qt::MouseFocusReason);
}

// editor_ is cleared and the filter removed before the widget is hidden, so the focus loss from
// hiding does not call back in. deleteLater keeps the widget alive until control returns to the
// event loop, so its text can still be read here.
void PageView::CloseEditor(bool keep) {
  if (!editor_) return;
  QLineEdit* editor = editor_;
  editor_ = nullptr;
  editor->removeEventFilter(this);
  editor->hide();
  editor->deleteLater();
  if (keep) Q_EMIT fieldEdited(editedField_, editor->text());
}

// Return, Enter, Tab and Backtab keep the text and Escape drops it, and these keys are consumed.
// Losing focus also keeps the text.
bool PageView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab ||
          key == Qt::Key_Backtab) {
        CloseEditor(true);
        return true;
      }
      if (key == Qt::Key_Escape) {
        CloseEditor(false);
        return true;
      }
    } else if (event->type() == QEvent::FocusOut) {
      CloseEditor(true);
    }
  }
  return QAbstractScrollArea::eventFilter(watched, event);
}

}  // namespace qelm::editor
