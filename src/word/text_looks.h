// How the main text looks, for painting it: bold and size of the runs, the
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

enum class TextAlign { Left, Center, Right };

struct DocumentLooks {
  QVector<RunLook> runs;  // in position order
  QVector<LabelLook> labels;
  QVector<FieldLook> fields;
  QHash<int, TextAlign> paragraphAlign;  // by paragraph start; left when absent
  QHash<int, bool> cellCentered;         // by the cell's first position: centred vertically

  // The run that holds `position`, or null.
  const RunLook* RunAt(int position) const;
  const LabelLook* LabelAt(int position) const;
  const FieldLook* FieldAt(int position) const;
};

// The looks of the document's main text (a document of the .docx back end;
// raises AutomationError for any other).
DocumentLooks ReadLooks(Document& document);

}  // namespace qelm::word
