/*
 * Converts between the document's rich text (paragraphs of runs and pictures) and a QTextDocument
 * for editing, and inserts pasted text and pictures at a cursor. Only bold, italic, superscript,
 * subscript and centred paragraphs are carried across. Pictures live in a PictureStore under their
 * image names: FillTextDocument and InsertPictureWithCaption fill it and ToRichText reads it back,
 * so the same store has to be passed along. Vertical tabs in runs become line separators in the
 * editor and turn back on the way out.
 */
#include "editor/rich_text_document.h"

#include "profile/text_rules.h"

#include <QFont>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace qelm::editor {

namespace {

// Sets weight, slant and alignment explicitly, so each inserted piece of text carries a definite
// value for all three.
QTextCharFormat FormatOf(bool bold, bool italic, word::VerticalAlign align) {
  QTextCharFormat format;
  format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(italic);
  format.setVerticalAlignment(
      align == word::VerticalAlign::Superscript ? QTextCharFormat::AlignSuperScript
      : align == word::VerticalAlign::Subscript ? QTextCharFormat::AlignSubScript
                                                : QTextCharFormat::AlignNormal);
  return format;
}

// Only what the document keeps of a format: bold, italic, raised or lowered.
QTextCharFormat CleanFormat(const QTextCharFormat& format) {
  // A weight above Medium counts as bold, so DemiBold and heavier become Bold and anything lighter
  // Normal.
  const auto v = format.verticalAlignment();
  return FormatOf(format.fontWeight() > QFont::Medium, format.fontItalic(),
                  v == QTextCharFormat::AlignSuperScript ? word::VerticalAlign::Superscript
                  : v == QTextCharFormat::AlignSubScript ? word::VerticalAlign::Subscript
                                                         : word::VerticalAlign::Baseline);
}

QTextBlockFormat BlockFormat(bool centered) {
  QTextBlockFormat format;
  format.setAlignment(centered ? Qt::AlignHCenter : Qt::AlignLeft);
  return format;
}

// Text as the document may hold it, within one paragraph: line breaks kept
// as line separators, other line ends and characters it cannot hold dropped.
QString Storable(QString text) {
  // The vertical tab becomes a line separator first; the filter then keeps only line separators,
  // tabs and characters in which FindUnstorableChar finds nothing.
  text.replace(QChar(0x0B), QChar::LineSeparator);
  text.remove(QChar::ObjectReplacementCharacter);
  text.remove(u'\r');
  QString out;
  out.reserve(text.size());
  for (QChar ch : text)
    if (ch == QChar::LineSeparator || ch == u'\t' || FindUnstorableChar(QString(ch)) < 0) out += ch;
  return out;
}

}  // namespace

void FillTextDocument(QTextDocument& document, const word::RichText& text, PictureStore& pictures) {
  document.clear();
  QTextCursor cursor(&document);
  // The first paragraph reuses the one block a cleared document already has; later ones open new
  // blocks in a plain format.
  bool first = true;
  for (const word::RichParagraph& p : text) {
    if (!first)
      cursor.insertBlock(BlockFormat(p.centered), FormatOf(false, false, {}));
    else
      cursor.setBlockFormat(BlockFormat(p.centered));
    first = false;
    for (const word::RichInline& item : p.items) {
      if (item.isPicture) {
        // Example: with two pictures stored, an unnamed one is named picture-3.
        const QString name = item.picture.source.isEmpty()
                                 ? QStringLiteral("picture-%1").arg(pictures.size() + 1)
                                 : item.picture.source;
        pictures.insert(name, item.picture);
        QTextImageFormat image;
        image.setName(name);
        image.setWidth(item.picture.widthPt);
        image.setHeight(item.picture.heightPt);
        cursor.insertImage(image);
      } else {
        QString t = item.run.text;
        t.replace(u'\v', QChar::LineSeparator);
        cursor.insertText(t, FormatOf(item.run.bold, item.run.italic, item.run.align));
      }
    }
  }
}

word::RichText ToRichText(const QTextDocument& document, const PictureStore& pictures) {
  word::RichText text;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    word::RichParagraph p;
    // Any horizontal centring flag counts as centred; every other alignment reads as not centred.
    p.centered = (block.blockFormat().alignment() & Qt::AlignHCenter) != 0;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      if (format.isImageFormat()) {
        const word::RichPicture picture = pictures.value(format.toImageFormat().name());
        // One image fragment can span several adjacent image characters of the same format; each
        // becomes a picture item of its own.
        for (qsizetype i = 0; i < fragment.length(); ++i) {
          word::RichInline item;
          item.isPicture = true;
          item.picture = picture;
          p.items.append(item);
        }
        continue;
      }
      word::RichInline item;
      item.run.text = fragment.text();
      item.run.text.replace(QChar::LineSeparator, u'\v');
      item.run.bold = format.fontWeight() > QFont::Medium;
      item.run.italic = format.fontItalic();
      item.run.align = format.verticalAlignment() == QTextCharFormat::AlignSuperScript
                           ? word::VerticalAlign::Superscript
                       : format.verticalAlignment() == QTextCharFormat::AlignSubScript
                           ? word::VerticalAlign::Subscript
                           : word::VerticalAlign::Baseline;
      p.items.append(item);
    }
    text.append(p);
  }
  return text;
}

void InsertPlainText(QTextCursor& cursor, const QString& text) {
  QString normal = text;
  // CRLF becomes LF before lone CRs do, so a Windows line end makes one break, not two.
  normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  normal.replace(QChar::ParagraphSeparator, u'\n');
  normal.replace(u'\r', u'\n');
  const QStringList lines = normal.split(u'\n');
  const QTextCharFormat format = cursor.charFormat();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // Each line after the first opens a new left-aligned paragraph; the text itself gets only the
    // cleaned form of the cursor's format.
    if (i > 0) cursor.insertBlock(BlockFormat(false), format);
    cursor.insertText(Storable(lines[i]), CleanFormat(format));
  }
}

bool InsertForeignText(QTextCursor& cursor, const QMimeData& mime) {
  // HTML is preferred when both are offered; with neither, nothing is inserted and false is
  // returned.
  if (!mime.hasHtml()) {
    if (!mime.hasText()) return false;
    cursor.beginEditBlock();
    InsertPlainText(cursor, mime.text());
    cursor.endEditBlock();
    return true;
  }
  QTextDocument foreign;
  foreign.setHtml(mime.html());
  // The edit block makes the whole paste one undo step.
  cursor.beginEditBlock();
  bool first = true;
  for (QTextBlock block = foreign.begin(); block.isValid(); block = block.next()) {
    if (!first) cursor.insertBlock(BlockFormat(false), FormatOf(false, false, {}));
    first = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      // Images in pasted HTML are dropped; only text fragments are inserted, stripped to what can
      // be stored and to the kept formats.
      if (fragment.charFormat().isImageFormat()) continue;
      cursor.insertText(Storable(fragment.text()), CleanFormat(fragment.charFormat()));
    }
  }
  cursor.endEditBlock();
  return true;
}

void InsertPictureWithCaption(QTextCursor& cursor, const word::RichPicture& picture,
                              const QString& caption, PictureStore& pictures) {
  // Named from the store size, in the same way FillTextDocument names unnamed pictures.
  const QString name = QStringLiteral("picture-%1").arg(pictures.size() + 1);
  pictures.insert(name, picture);
  const QTextCharFormat plain = FormatOf(false, false, {});
  cursor.beginEditBlock();
  if (cursor.hasSelection()) cursor.removeSelectedText();
  // The picture starts its own paragraph: a selection is removed and any text before the cursor is
  // split off first.
  if (cursor.positionInBlock() > 0) cursor.insertBlock(BlockFormat(false), plain);
  // A block's length counts its closing separator, so more than 1 means text follows the cursor in
  // this paragraph.
  const bool textAfter = cursor.block().length() > 1;
  cursor.setBlockFormat(BlockFormat(true));
  QTextImageFormat image;
  image.setName(name);
  image.setWidth(picture.widthPt);
  image.setHeight(picture.heightPt);
  cursor.insertImage(image);
  cursor.insertBlock(BlockFormat(true), plain);
  cursor.insertText(caption, plain);
  const int captionEnd = cursor.position();
  // Text that followed moves to a new left-aligned paragraph after the caption, and the cursor
  // goes back to the caption's end.
  if (textAfter) {
    cursor.insertBlock(BlockFormat(false), plain);
    cursor.setPosition(captionEnd);
  }
  cursor.endEditBlock();
}

}  // namespace qelm::editor
