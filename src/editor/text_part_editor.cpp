/*
 * Edits one part's text in a private QTextDocument and writes each change back into the nomination
 * at once. Begin reads the cell into the document and keeps the cell's first position in start_,
 * so a document position becomes an offset by subtracting start_. Every edit runs through Change,
 * which signals before it, applies it to cursor_, and then has Flush convert the whole text back
 * to rich text and write it. End flushes and detaches, and the calls that check nomination_ do
 * nothing while no part is open.
 */
#include "editor/text_part_editor.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocumentFragment>

#include <algorithm>

namespace qelm::editor {

TextPartEditor::TextPartEditor(QObject* parent) : QObject(parent) {
  text_.setUndoRedoEnabled(false);  // the editor's own history undoes
}

void TextPartEditor::Begin(Nomination* nomination, const EditorPart& part, int position) {
  // End flushes any pending change to the previous part before its state is replaced here.
  End();
  const word::RichText text = nomination->ReadText(part.text);
  start_ = nomination->TextCellStart(part.text);
  pictures_.clear();
  FillTextDocument(text_, text, pictures_);
  nomination_ = nomination;
  part_ = part;
  // The cursor is made afresh over the refilled text; SetCaret then places it.
  cursor_ = QTextCursor(&text_);
  pending_ = false;
  preedit_.clear();
  SetCaret(position, false);
}

void TextPartEditor::End() {
  if (!nomination_) return;
  Flush();
  nomination_ = nullptr;
  preedit_.clear();
}

void TextPartEditor::SetCaret(int position, bool extend) {
  // characterCount includes the final paragraph mark, so the last valid offset is characterCount -
  // 1. For example, with start_ 100 and 11 characters, position 95 clamps to offset 0 and position
  // 130 to offset 10.
  const int offset = std::clamp(position - start_, 0, text_.characterCount() - 1);
  cursor_.setPosition(offset, extend ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
  Q_EMIT caretMoved();
}

template <class Edit>
void TextPartEditor::Change(Edit edit) {
  // Flush below always clears pending_, so aboutToChange fires before every Change while the text
  // still holds its state from before the edit.
  if (!pending_) Q_EMIT aboutToChange();
  edit();
  pending_ = true;
  Flush();
  Q_EMIT caretMoved();
}

void TextPartEditor::Flush() {
  if (!nomination_ || !pending_) return;
  pending_ = false;
  nomination_->WriteText(part_.text, ToRichText(text_, pictures_));
  Q_EMIT written();
}

bool TextPartEditor::HandleKey(QKeyEvent* event) {
  if (!nomination_) return false;
  // Keypad keys carry KeypadModifier; dropping it lets keypad Enter and the keypad arrows take the
  // same paths as the main keys.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  const bool shift = mods & Qt::ShiftModifier;
  const bool word = mods & Qt::ControlModifier;
  const auto move = [&](QTextCursor::MoveOperation op) {
    cursor_.movePosition(op, shift ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    Q_EMIT caretMoved();
    return true;
  };
  switch (event->key()) {
    case Qt::Key_Left:
      return move(word ? QTextCursor::PreviousWord : QTextCursor::PreviousCharacter);
    case Qt::Key_Right:
      return move(word ? QTextCursor::NextWord : QTextCursor::NextCharacter);
    case Qt::Key_Backspace:
      // At the start with nothing selected there is nothing to delete, so the key is consumed
      // without calling Change and no aboutToChange or write happens.
      if (!cursor_.hasSelection() && cursor_.atStart()) return true;
      Change([&] {
        // Ctrl+Backspace first selects back to the previous word start and then deletes that
        // selection like any other.
        if (!cursor_.hasSelection() && word)
          cursor_.movePosition(QTextCursor::PreviousWord, QTextCursor::KeepAnchor);
        if (cursor_.hasSelection())
          cursor_.removeSelectedText();
        else
          cursor_.deletePreviousChar();
      });
      return true;
    case Qt::Key_Delete:
      if (!cursor_.hasSelection() && cursor_.atEnd()) return true;
      Change([&] {
        if (!cursor_.hasSelection() && word)
          cursor_.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
        if (cursor_.hasSelection())
          cursor_.removeSelectedText();
        else
          cursor_.deleteChar();
      });
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Only Shift may accompany Enter; Ctrl+Enter and other combinations are left to the caller.
      if (mods & ~Qt::ShiftModifier) return false;
      Change([&] {
        if (shift) {
          // Shift+Enter inserts a line separator, which the model treats as a line break inside
          // the paragraph.
          cursor_.insertText(QString(QChar::LineSeparator));
          return;
        }
        QTextBlockFormat block;
        // A new paragraph starts left aligned instead of copying the current one's alignment (for
        // example a centred caption's), and it keeps the caret's character format so bold typing
        // continues.
        block.setAlignment(Qt::AlignLeft);
        cursor_.insertBlock(block, cursor_.charFormat());
      });
      return true;
    case Qt::Key_Tab:
      if (mods) return false;
      Change([&] { cursor_.insertText(QStringLiteral("\t")); });
      return true;
    default:
      break;
  }
  // Any modifier other than Shift makes the key a shortcut rather than typed text.
  if (mods & ~Qt::ShiftModifier) return false;
  const QString typed = event->text();
  // Control characters (below 0x20, and DEL) come from keys such as Escape; refusing them returns
  // the key to the caller.
  if (typed.isEmpty() || std::any_of(typed.begin(), typed.end(),
                                     [](QChar c) { return c.unicode() < 0x20 || c == u'\x7f'; }))
    return false;
  Change([&] { InsertPlainText(cursor_, typed); });
  return true;
}

void TextPartEditor::HandleInputMethod(QInputMethodEvent* event) {
  if (!nomination_) return;
  preedit_ = event->preeditString();
  // A preedit-only update changes no text, so only the caret signal fires; a commit or a
  // replacement goes through Change.
  if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
    Change([&] {
      if (event->replacementLength() > 0) {
        // replacementStart is relative to the caret, so the span from caret + start for
        // replacementLength characters is selected and then overwritten by the commit string.
        cursor_.setPosition(cursor_.position() + event->replacementStart());
        cursor_.setPosition(cursor_.position() + event->replacementLength(),
                            QTextCursor::KeepAnchor);
      }
      InsertPlainText(cursor_, event->commitString());
    });
  } else {
    Q_EMIT caretMoved();
  }
  event->accept();
}

void TextPartEditor::SelectAll() {
  cursor_.select(QTextCursor::Document);
  Q_EMIT caretMoved();
}

void TextPartEditor::Copy() const {
  if (!cursor_.hasSelection()) return;
  auto* mime = new QMimeData;
  const QTextDocumentFragment fragment(cursor_);
  mime->setHtml(fragment.toHtml());
  // selectedText marks paragraphs and line breaks with Unicode separators and pictures with
  // U+FFFC; the plain copy turns both separators into newlines and drops the pictures.
  QString plain = cursor_.selectedText();
  plain.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
  plain.remove(QChar::ObjectReplacementCharacter);
  mime->setText(plain);
  QGuiApplication::clipboard()->setMimeData(mime);
}

void TextPartEditor::Cut() {
  if (!cursor_.hasSelection()) return;
  Copy();
  Change([&] { cursor_.removeSelectedText(); });
}

void TextPartEditor::Paste() {
  if (const QMimeData* mime = QGuiApplication::clipboard()->mimeData()) PasteFrom(*mime);
}

void TextPartEditor::PasteFrom(const QMimeData& mime) {
  if (!nomination_) return;
  // A picture is pasted only when the clipboard holds no text; when it holds both, the text is
  // used.
  if (mime.hasImage() && !mime.hasText()) {
    const QImage image = qvariant_cast<QImage>(mime.imageData());
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The clipboard image is re-encoded as PNG whatever its source, so the stored picture is
    // always png.
    if (!image.isNull() && image.save(&buffer, "PNG")) InsertPicture(png, QStringLiteral("png"));
    return;
  }
  if (!mime.hasHtml() && !mime.hasText()) return;
  Change([&] { InsertForeignText(cursor_, mime); });
}

void TextPartEditor::ToggleFormat(const std::function<bool(const QTextCharFormat&)>& isOn,
                                  const std::function<void(QTextCharFormat&, bool)>& set) {
  if (!nomination_) return;
  // With no selection only the format for what is typed next changes; the text is untouched, so
  // nothing is written.
  if (!cursor_.hasSelection()) {
    QTextCharFormat format = cursor_.charFormat();
    set(format, !isOn(format));
    cursor_.setCharFormat(format);
    Q_EMIT caretMoved();
    return;
  }
  QTextCursor first(&text_);
  // The format at a position is that of the character before it, so selectionStart + 1 reads the
  // first selected character.
  first.setPosition(cursor_.selectionStart() + 1);
  QTextCharFormat change;
  set(change, !isOn(first.charFormat()));
  Change([&] { cursor_.mergeCharFormat(change); });
}

void TextPartEditor::ToggleBold() {
  ToggleFormat(
      [](const QTextCharFormat& f) { return f.fontWeight() > QFont::Medium; },
      [](QTextCharFormat& f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
}

void TextPartEditor::ToggleItalic() {
  ToggleFormat([](const QTextCharFormat& f) { return f.fontItalic(); },
               [](QTextCharFormat& f, bool on) { f.setFontItalic(on); });
}

void TextPartEditor::ToggleSuperscript() {
  ToggleFormat(
      [](const QTextCharFormat& f) {
        return f.verticalAlignment() == QTextCharFormat::AlignSuperScript;
      },
      [](QTextCharFormat& f, bool on) {
        f.setVerticalAlignment(on ? QTextCharFormat::AlignSuperScript
                                  : QTextCharFormat::AlignNormal);
      });
}

void TextPartEditor::ToggleSubscript() {
  ToggleFormat(
      [](const QTextCharFormat& f) {
        return f.verticalAlignment() == QTextCharFormat::AlignSubScript;
      },
      [](QTextCharFormat& f, bool on) {
        f.setVerticalAlignment(on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal);
      });
}

int TextPartEditor::CountPictures() const {
  int count = 0;
  for (QTextBlock block = text_.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat()) count += it.fragment().length();
  return count;
}

bool TextPartEditor::InsertPicture(const QByteArray& bytes, const QString& extension) {
  if (!nomination_) return false;
  const QImage image = QImage::fromData(bytes);
  if (image.isNull() || image.width() <= 0 || image.height() <= 0) return false;
  word::RichPicture picture;
  picture.bytes = bytes;
  picture.extension = extension;
  picture.widthPt = pictureWidthPt_;
  // Height follows the image's aspect ratio at the text's width. For example, an 800×1200 image at
  // 400 pt wide would be 600 pt tall; that exceeds a 500 pt limit, so it becomes 500 pt tall and
  // 500 × 800 / 1200 ≈ 333 pt wide.
  picture.heightPt = pictureWidthPt_ * image.height() / image.width();
  if (picture.heightPt > pictureMaxHeightPt_) {
    picture.heightPt = pictureMaxHeightPt_;
    picture.widthPt = pictureMaxHeightPt_ * image.width() / image.height();
  }
  // The caption number is one more than the pictures already in the text, wherever the new picture
  // goes.
  const QString caption = QStringLiteral("图%1  ").arg(CountPictures() + 1);
  Change([&] { InsertPictureWithCaption(cursor_, picture, caption, pictures_); });
  return true;
}

}  // namespace qelm::editor
