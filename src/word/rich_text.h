// Running text as the editor writes it into a table cell of the document:
// paragraphs of runs that carry bold, italic, superscript and subscript, and
// inline pictures. Everything else a paragraph or run may carry in the
// document (fonts, sizes, spacing) is taken from the cell's own first
// paragraph when the text is written.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

namespace qelm::word {

enum class VerticalAlign { Baseline, Superscript, Subscript };

struct RichRun {
  QString text;  // "\t" a tab, "\v" a line break
  bool bold = false;
  bool italic = false;
  VerticalAlign align = VerticalAlign::Baseline;
};

// A picture standing in the text as one character.
struct RichPicture {
  QByteArray bytes;    // the image file (PNG or JPEG)
  QString extension;   // "png" or "jpeg"
  double widthPt = 0;  // as shown
  double heightPt = 0;
  // The document relationship the picture was read from; empty for a new
  // picture (writing it adds an image part).
  QString source;
};

struct RichInline {
  RichRun run;          // when `isPicture` is false
  RichPicture picture;  // when `isPicture` is true
  bool isPicture = false;
};

struct RichParagraph {
  QVector<RichInline> items;
  bool centered = false;
};

using RichText = QVector<RichParagraph>;

// The number of positions the text takes in the document: each character,
// tab, line break and picture one, each paragraph's mark one.
int RichTextLength(const RichText& text);

}  // namespace qelm::word
