/*
 * Reads the visible formatting of a .docx document's main story into DocumentLooks, keyed by the
 * positions of its StoryIndex. ReadRuns merges neighbouring pieces of equal run formatting and
 * collects inline pictures. ReadLabels must come after it, since a bookmark counts as a label only
 * when the run at its start is shaded. ReadFields collects checkbox and text form fields, and
 * ReadParagraphsAndCells records centred or right alignment and vertically centred cells by start
 * position. The lookup methods search these lists, most of them kept in start order.
 */
#include "word/text_looks.h"

#include "word/automation_error.h"
#include "word/docx/docx_document.h"
#include "word/docx/ooxml.h"

#include <algorithm>
#include <cstring>

namespace qelm::word {

namespace {

template <class T>
const T* Holding(const QVector<T>& items, int position) {
  // Items are in position order and do not overlap.
  auto it = std::upper_bound(items.begin(), items.end(), position,
                             [](int pos, const T& item) { return pos < item.start; });
  if (it == items.begin()) return nullptr;
  --it;
  return position < it->end ? &*it : nullptr;
}

RunLook LookOfRun(pugi::xml_node run) {
  using namespace docx;
  // Only the run's own w:rPr is read; formatting that comes from styles is not seen here.
  pugi::xml_node rPr = run.child("w:rPr");
  RunLook look;
  look.bold = OnOff(rPr, "w:b");
  look.italic = OnOff(rPr, "w:i");
  const std::string vert = ChildVal(rPr, "w:vertAlign");
  look.vertical = vert == "superscript" ? 1 : vert == "subscript" ? -1 : 0;
  if (pugi::xml_node shd = rPr.child("w:shd")) {
    const std::string fill = shd.attribute("w:fill").value();
    // A fill of "auto", or no fill at all, leaves the run unshaded; otherwise a hex fill such as
    // "FFFF00" gives fillRgb 0xFFFF00.
    if (!fill.empty() && fill != "auto") {
      look.shaded = true;
      look.fillRgb = static_cast<std::uint32_t>(std::stoul(fill, nullptr, 16));
    }
  }
  // w:sz counts half-points, so 24 gives 12 pt; without it sizePt keeps its default.
  if (pugi::xml_attribute sz = rPr.child("w:sz").attribute("w:val"))
    look.sizePt = sz.as_double() / 2.0;
  return look;
}

bool SameLook(const RunLook& a, const RunLook& b) {
  // Positions are left out, so pieces compare on formatting alone.
  return a.bold == b.bold && a.italic == b.italic && a.vertical == b.vertical &&
         a.shaded == b.shaded && a.fillRgb == b.fillRgb && a.sizePt == b.sizePt;
}

// An extent cx of 914400 gives 72 pt.
constexpr double kEmuPerPoint = 12700.0;

void ReadRuns(docx::DocxDocument& doc, const docx::StoryIndex& ix, DocumentLooks& looks) {
  for (const docx::Piece& piece : ix.pieces()) {
    // Paragraph marks, cell ends and row ends are skipped.
    if (piece.kind != docx::Piece::Kind::Text && piece.kind != docx::Piece::Kind::Char) continue;
    // A picture is listed only for an inline drawing whose embedded relationship resolves to a
    // part. Pictures are appended in piece order, which keeps them sorted for PictureAt.
    if (docx::Is(piece.node, "w:drawing")) {
      pugi::xml_node inlined = piece.node.child("wp:inline");
      const char* id = inlined.select_node(".//a:blip").node().attribute("r:embed").value();
      const QString part = *id ? doc.PartOfRelationship(docx::ToQ(id)) : QString();
      if (!part.isEmpty()) {
        pugi::xml_node extent = inlined.child("wp:extent");
        looks.pictures.append({piece.start, extent.attribute("cx").as_double() / kEmuPerPoint,
                               extent.attribute("cy").as_double() / kEmuPerPoint, part});
      }
    }
    pugi::xml_node run = piece.node.parent();
    if (!docx::Is(run, "w:r")) continue;
    RunLook look = LookOfRun(run);
    look.start = piece.start;
    look.end = piece.start + piece.length;
    // Bold "ab" at 0-2 and bold "cd" at 2-4 merge into one run 0-4; a skipped paragraph mark
    // between them leaves a gap, so they stay apart.
    if (!looks.runs.isEmpty() && looks.runs.back().end == look.start &&
        SameLook(looks.runs.back(), look))
      looks.runs.back().end = look.end;
    else
      looks.runs.append(look);
  }
}

void ReadLabels(const docx::StoryIndex& ix, DocumentLooks& looks) {
  QHash<QString, int> ends;
  for (const docx::MarkerInfo& m : ix.markers())
    if (!m.isStart) ends.insert(m.id, m.position);
  for (const docx::MarkerInfo& m : ix.markers()) {
    if (!m.isStart || !ends.contains(m.id)) continue;
    const int end = ends.value(m.id);
    const RunLook* run = looks.RunAt(m.position);
    // Collapsed or reversed bookmarks, and those not starting in a shaded run, are left out; a
    // label takes the fill of the run at its start.
    if (end <= m.position || !run || !run->shaded) continue;
    looks.labels.append({m.name, m.position, end, run->fillRgb});
  }
  std::sort(looks.labels.begin(), looks.labels.end(),
            [](const LabelLook& a, const LabelLook& b) { return a.start < b.start; });
}

void ReadFields(const docx::StoryIndex& ix, DocumentLooks& looks) {
  using namespace docx;
  for (const FieldInfo& f : ix.fields()) {
    pugi::xml_node ff = f.begin.child("w:ffData");
    if (!ff) continue;
    FieldLook look;
    look.name = ToQ(ChildVal(ff, "w:name"));
    if (pugi::xml_node box = ff.child("w:checkBox")) {
      look.checkBox = true;
      // The state comes from w:checked when present, otherwise from whether w:default is "1"; a
      // checkbox covers no range, with start and end both at the field's begin.
      look.checked = box.child("w:checked")
                         ? OnOff(box, "w:checked")
                         : std::strcmp(ChildVal(box, "w:default", "0"), "1") == 0;
      look.start = look.end = f.position;
    } else if (ff.child("w:textInput")) {
      look.start = f.resultStart;
      look.end = f.resultEnd;
      // A text input covers the field's result, and maxLength is 0 when none is given; other form
      // fields such as drop-downs are skipped.
      look.maxLength = ff.child("w:textInput").child("w:maxLength").attribute("w:val").as_int(0);
    } else {
      continue;
    }
    looks.fields.append(look);
  }
  std::sort(looks.fields.begin(), looks.fields.end(),
            [](const FieldLook& a, const FieldLook& b) { return a.start < b.start; });
}

void ReadParagraphsAndCells(const docx::StoryIndex& ix, DocumentLooks& looks) {
  using namespace docx;
  for (const ParagraphInfo& p : ix.paragraphs()) {
    const std::string jc = ChildVal(p.node.child("w:pPr"), "w:jc");
    // Only jc center, right and end are recorded, keyed by the paragraph's start; other values add
    // nothing.
    if (jc == "center")
      looks.paragraphAlign.insert(p.start, TextAlign::Center);
    else if (jc == "right" || jc == "end")
      looks.paragraphAlign.insert(p.start, TextAlign::Right);
  }
  for (const CellInfo& c : ix.cells())
    if (std::strcmp(ChildVal(c.node.child("w:tcPr"), "w:vAlign"), "center") == 0)
      looks.cellCentered.insert(c.start, true);
}

}  // namespace

const RunLook* DocumentLooks::RunAt(int position) const { return Holding(runs, position); }
const PictureLook* DocumentLooks::PictureAt(int position) const {
  auto it = std::lower_bound(pictures.begin(), pictures.end(), position,
                             [](const PictureLook& p, int pos) { return p.position < pos; });
  // A picture is found only at its exact position.
  return it != pictures.end() && it->position == position ? &*it : nullptr;
}

const LabelLook* DocumentLooks::LabelAt(int position) const { return Holding(labels, position); }

const FieldLook* DocumentLooks::FieldAt(int position) const {
  // A linear scan over text inputs only, with an inclusive end, so the position right after a
  // result matches and so does an empty result.
  for (const FieldLook& f : fields)
    if (!f.checkBox && f.start <= position && position <= f.end) return &f;
  return nullptr;
}

DocumentLooks ReadLooks(Document& document) {
  auto* docx = dynamic_cast<docx::DocxDocument*>(&document);
  // Only a DocxDocument has a story index; any other document raises NotSupported. Only the main
  // story is read.
  if (!docx)
    throw NotSupported(QStringLiteral("the looks of the text are read from .docx documents only"));
  const docx::StoryIndex& ix = docx->main().index();
  DocumentLooks looks;
  ReadRuns(*docx, ix, looks);
  ReadLabels(ix, looks);
  ReadFields(ix, looks);
  ReadParagraphsAndCells(ix, looks);
  return looks;
}

}  // namespace qelm::word
