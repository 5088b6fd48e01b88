// How the main text looks, for painting it: bold, italic, raised or lowered
// and size of the runs, inline pictures, the
// shading of labels and placeholders, paragraph alignment, the vertical
// alignment of table cells, form fields and check boxes, and the labels (the
// bookmarks around shaded runs). Positions are the main text's character
// positions (see README.md). Read-only.
#pragma once

#include "word/document.h"

#include <QHash>
#include <QString>
#include <QVector>

#include <cstdint>

namespace qelm::word {

struct RunLook {
  int start = 0;
  int end = 0;
  bool bold = false;
  bool italic = false;
  int vertical = 0;  // 1 superscript, -1 subscript, 0 on the baseline
  bool shaded = false;
  std::uint32_t fillRgb = 0;  // 0xRRGGBB when shaded
  double sizePt = 0;          // 0: the paragraph's size
};

struct LabelLook {
  QString name;
  int start = 0;
  int end = 0;
  std::uint32_t fillRgb = 0;
};

struct FieldLook {
  QString name;  // the field's own name (w:ffData/w:name)
  bool checkBox = false;
  bool checked = false;
  int start = 0;  // text field: its result; check box: where it stands (no positions)
  int end = 0;
  int maxLength = 0;  // 0: no limit
};

// An inline picture: one position, its size, and the package part of its image.
struct PictureLook {
  int position = 0;
  double widthPt = 0;
  double heightPt = 0;
  QString part;
};

enum class TextAlign { Left, Center, Right };

struct DocumentLooks {
  QVector<RunLook> runs;  // in position order
  QVector<LabelLook> labels;
  QVector<FieldLook> fields;
  QVector<PictureLook> pictures;         // in position order
  QHash<int, TextAlign> paragraphAlign;  // by paragraph start; left when absent
  QHash<int, bool> cellCentered;         // by the cell's first position: centred vertically

  // The run that holds `position`, or null.
  const RunLook* RunAt(int position) const;
  const LabelLook* LabelAt(int position) const;
  const FieldLook* FieldAt(int position) const;
  const PictureLook* PictureAt(int position) const;
};

// The looks of the document's main text (a document of the .docx back end;
// raises AutomationError for any other).
DocumentLooks ReadLooks(Document& document);

}  // namespace qelm::word
