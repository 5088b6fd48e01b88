// The editor's model of a page-limited part's text: a QTextDocument whose
// positions are those of the document's cell (a paragraph separator for each
// paragraph mark, one character for a picture, a line separator for a line
// break), turned into the document's rich text and back; and what arrives
// from other programs (HTML or plain text from the clipboard), cleaned to
// paragraphs with bold, italic, superscript and subscript.
#pragma once

#include "word/rich_text.h"

#include <QHash>
#include <QString>

class QMimeData;
class QTextCursor;
class QTextDocument;

namespace qelm::editor {

// The pictures of a text by the name its image format carries.
using PictureStore = QHash<QString, word::RichPicture>;

// Fills `document` with `text` (its pictures go into `pictures`).
void FillTextDocument(QTextDocument& document, const word::RichText& text, PictureStore& pictures);

// The rich text of `document`.
word::RichText ToRichText(const QTextDocument& document, const PictureStore& pictures);

// Inserts text from another program at the cursor: HTML when `mime` has it
// (paragraphs, bold, italic, superscript and subscript kept, everything else
// dropped), else its plain text (one paragraph a line). Characters a
// document cannot hold are left out. Returns false when `mime` holds no text.
bool InsertForeignText(QTextCursor& cursor, const QMimeData& mime);

// Inserts plain text typed or pasted: line ends start paragraphs, characters
// a document cannot hold are left out, the cursor's character format is kept.
void InsertPlainText(QTextCursor& cursor, const QString& text);

// Inserts a picture as a paragraph of its own, centred, followed by a
// centred caption paragraph holding `caption`; the cursor ends after the caption.
void InsertPictureWithCaption(QTextCursor& cursor, const word::RichPicture& picture,
                              const QString& caption, PictureStore& pictures);

}  // namespace qelm::editor
