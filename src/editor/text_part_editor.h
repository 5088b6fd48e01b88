// Typing a page-limited part's text in place: the part's cell read into the
// editor's text model, a caret and a selection in it, the keys, the input
// method, the clipboard, the character formats and pictures applied to it,
// and every change written back into the open document at once (its pages
// then show it, and the panel its page count). Positions outside are the
// document's: the text's first position is the cell's.
#pragma once

#include "editor/nomination.h"
#include "editor/rich_text_document.h"

#include <QObject>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>

class QImage;
class QInputMethodEvent;
class QKeyEvent;
class QMimeData;

namespace qelm::editor {

class TextPartEditor : public QObject {
  Q_OBJECT
 public:
  explicit TextPartEditor(QObject* parent = nullptr);

  // Starts editing the text of `part` (a part with a text place) of
  // `nomination`, the caret at the document position `position` (kept
  // within the text). Raises when the cell holds what cannot be edited in place.
  void Begin(Nomination* nomination, const EditorPart& part, int position);
  // Writes what is pending and stops editing.
  void End();
  bool active() const { return nomination_ != nullptr; }
  const EditorPart& part() const { return part_; }

  // The text's first and end positions in the document (the end is its last paragraph mark).
  int start() const { return start_; }
  int end() const { return start_ + text_.characterCount() - 1; }
  bool Contains(int position) const { return position >= start() && position <= end(); }
  int caret() const { return start_ + cursor_.position(); }
  int anchor() const { return start_ + cursor_.anchor(); }
  bool hasSelection() const { return cursor_.hasSelection(); }
  QString preedit() const { return preedit_; }
  QString selectedText() const { return cursor_.selectedText(); }
  // Moves the caret to a document position; `extend` keeps the anchor.
  void SetCaret(int position, bool extend);

  // Keys that edit or move within a line of text (characters, Enter,
  // Backspace, Delete, Left, Right, Tab). Returns false for a key it leaves alone.
  bool HandleKey(QKeyEvent* event);
  void HandleInputMethod(QInputMethodEvent* event);

  void SelectAll();
  void Copy() const;
  void Cut();
  // The clipboard's picture, HTML or text.
  void Paste();
  void PasteFrom(const QMimeData& mime);
  // Bold, italic, superscript and subscript of the selection (or of what is
  // typed next): on when the selection's start lacks it, else off.
  void ToggleBold();
  void ToggleItalic();
  void ToggleSuperscript();
  void ToggleSubscript();
  // The format at the caret, for the toolbar's buttons.
  QTextCharFormat CurrentFormat() const { return cursor_.charFormat(); }
  // The size pictures are inserted at: the text's width, and the most height
  // a picture may take (a part of the page).
  void SetPictureBounds(double widthPt, double maxHeightPt) {
    pictureWidthPt_ = widthPt;
    pictureMaxHeightPt_ = maxHeightPt;
  }
  // Inserts a PNG or JPEG file's picture (`bytes`, "png" or "jpeg") scaled to
  // the text's width, with its caption paragraph. False when the bytes are no picture.
  bool InsertPicture(const QByteArray& bytes, const QString& extension);
  // Writes the text into the document now, when it changed.
  void Flush();

 Q_SIGNALS:
  // Before a change of the text (the first since the last `written`).
  void aboutToChange();
  // The text was written into the document (not yet saved).
  void written();
  // The caret or the selection moved.
  void caretMoved();

 private:
  template <class Edit>
  void Change(Edit edit);
  void ToggleFormat(const std::function<bool(const QTextCharFormat&)>& isOn,
                    const std::function<void(QTextCharFormat&, bool)>& set);
  int CountPictures() const;

  Nomination* nomination_ = nullptr;
  EditorPart part_;
  int start_ = 0;
  QTextDocument text_;
  QTextCursor cursor_;
  PictureStore pictures_;
  QString preedit_;
  bool pending_ = false;  // changed since last written
  double pictureWidthPt_ = 400;
  double pictureMaxHeightPt_ = 500;
};

}  // namespace qelm::editor
