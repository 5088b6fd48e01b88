// The nomination as pages on screen: painted from the page scene, scrolled
// and zoomed (with fit-to-width), with the page the reader is on. A click on
// a label or placeholder, a form field or a check box is reported; a form
// field is edited in place over the page (Enter or Tab keeps the text,
// Escape drops it). While a page-limited part's text is typed in place
// (text_part_editor.h), the view shows its caret, selection and the input
// method's unfinished text, and hands it the keys and input method events;
// the keys that move between lines (Up, Down, Home, End, Page Up, Page Down)
// it works out from the painted lines.
#pragma once

#include "editor/page_scene.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QPointer>

class QLineEdit;

namespace qelm::editor {

class TextPartEditor;

class PageView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit PageView(QWidget* parent = nullptr);

  // Shows a new picture of the document, keeping the place the reader is at.
  void SetScene(Scene scene);
  const Scene& scene() const { return scene_; }

  double zoom() const { return zoom_; }
  void SetZoom(double zoom);  // 1.0: actual size
  void FitToWidth();
  bool fitsWidth() const { return fitWidth_; }

  // The 1-based page in the middle of the view, and the page count.
  int CurrentPage() const;
  int PageCount() const { return int(scene_.pages.size()); }
  // Scrolls so that the line holding `position` is near the top.
  void ScrollToPosition(int position);
  // Whether the line holding `position` is in view.
  bool IsPositionVisible(int position) const;

  // Opens the in-place editor over the form field `name` with its current
  // text and length limit (0: none).
  void EditField(const QString& name, const QString& current, int maxLength);
  QLineEdit* fieldEditor() const { return editor_; }

  // The text typed in place whose caret the view shows (null for none).
  void SetTextEditor(TextPartEditor* text);
  // Scrolls so that the caret of the text typed in place is in view.
  void EnsureCaretVisible();
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  // Where a point of the viewport lies: the 0-based page and the point in
  // points on it; page -1 outside the pages.
  std::pair<int, QPointF> PagePoint(QPoint viewportPoint) const;
  // The viewport point of a point of a page.
  QPoint ViewportPoint(int page, QPointF point) const;

 Q_SIGNALS:
  void labelClicked(const QString& name, int position);
  void fieldClicked(const QString& name);
  void checkBoxClicked(const QString& name);
  void fieldEdited(const QString& name, const QString& text);
  // A click on the page that hit no label, field or check box.
  void pageClicked(int page, QPointF point, bool extend);
  // Escape while a text is typed in place.
  void textEditingLeft();
  void pageChanged(int current, int count);
  void zoomChanged(double zoom);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  bool focusNextPrevChild(bool next) override;  // Tab types a tab in the text
  void wheelEvent(QWheelEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  double Scale() const;  // device pixels per point
  double PageTop(int page) const;
  double DocumentHeight() const;
  double DocumentWidth() const;
  int PageLeft(int page) const;
  void UpdateScrollBars();
  void CloseEditor(bool keep);
  // Up, Down, Home, End, Page Up and Page Down in the text typed in place.
  bool MoveCaretByLines(QKeyEvent* event);
  void PaintText(QPainter& painter);

  Scene scene_;
  double zoom_ = 1.0;
  bool fitWidth_ = false;
  QPointer<QLineEdit> editor_;
  QString editedField_;
  int lastReportedPage_ = 0;
  QPointer<TextPartEditor> text_;
};

}  // namespace qelm::editor
