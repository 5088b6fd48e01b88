/*
 * Builds a Word package in memory from a sequence of calls. DocxWriter keeps a pugixml document
 * whose body grows with each Paragraph, Table, bookmark and section break. The ParagraphBuilder
 * and TableBuilder it hands out edit nodes of that document and reach the shared state through the
 * writer. Page setup, footer and section options belong to the section being written until
 * SectionBreak closes it. Build copies the document, closes the last section and zips it with
 * styles, settings, footers and custom properties through word::docx::Package; Save writes that
 * zip to a file.
 */
#include "templates/docx_writer.h"

#include "word/docx/ooxml.h"
#include "word/docx/package.h"
#include "word/docx/property_order.h"

#include <QFile>

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace qelm::templates {

using word::docx::ToUtf8;

namespace {

// The head of the content types is left open: Build appends an Override for each footer and for
// the custom properties, then the closing </Types>.
constexpr const char* kContentTypesHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/"
    "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "<Override PartName=\"/word/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
    "<Override PartName=\"/word/settings.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml\"/>";

// toHtmlEscaped turns <, >, & and the double quote into entities, which keeps names and texts
// valid both as element text and inside double-quoted attributes.
QByteArray Escape(const QString& text) { return text.toHtmlEscaped().toUtf8(); }

// These are the defaults written into the docDefaults of styles.xml, changed by SetDefaultFont and
// SetDefaultExactLineSpacing. Sizes are in half points, so 21 is 10.5 pt.
struct DefaultFont {
  QString latin = QStringLiteral("Times New Roman");
  QString eastAsian = QStringLiteral("Noto Serif CJK SC");
  int halfPoints = 21;
  int exactLineTwips = 0;  // 0: single line spacing, as the fonts make it
};

// A line of 240 with rule auto is single spacing; with an exact value, 18 pt stored as 360 twips,
// every line is that tall. Space after paragraphs is zero, and tables get 108-twip left and right
// cell margins.
QByteArray Styles(const DefaultFont& font) {
  const QByteArray size = QByteArray::number(font.halfPoints);
  const QByteArray line =
      font.exactLineTwips > 0
          ? "w:line=\"" + QByteArray::number(font.exactLineTwips) + "\" w:lineRule=\"exact\""
          : QByteArray("w:line=\"240\" w:lineRule=\"auto\"");
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
         "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"" +
         Escape(font.latin) + "\" w:hAnsi=\"" + Escape(font.latin) + "\" w:eastAsia=\"" +
         Escape(font.eastAsian) + "\"/><w:sz w:val=\"" + size + "\"/><w:szCs w:val=\"" + size +
         "\"/><w:lang w:val=\"en-US\" "
         "w:eastAsia=\"zh-CN\"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr>"
         "<w:spacing w:after=\"0\" " +
         line +
         "/></w:pPr></w:pPrDefault></w:docDefaults>"
         "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name "
         "w:val=\"Normal\"/></w:style>"
         "<w:style w:type=\"table\" w:default=\"1\" w:styleId=\"TableNormal\"><w:name "
         "w:val=\"Normal Table\"/>"
         "<w:tblPr><w:tblCellMar><w:left w:w=\"108\" w:type=\"dxa\"/><w:right w:w=\"108\" "
         "w:type=\"dxa\"/>"
         "</w:tblCellMar></w:tblPr></w:style>"
         "</w:styles>";
}

// Schema order of the children of the property elements the builder writes.
const std::vector<const char*> kCellProperties = {
    "w:cnfStyle", "w:tcW",   "w:gridSpan",      "w:hMerge",    "w:vMerge", "w:tcBorders", "w:shd",
    "w:noWrap",   "w:tcMar", "w:textDirection", "w:tcFitText", "w:vAlign", "w:hideMark"};
// FillSectPr adds w:type and w:formProt after w:pgSz and w:pgMar already exist, yet w:type belongs
// before them, so they are placed by this order through OrderedProperty.
const std::vector<const char*> kSectionProperties = {"w:headerReference",
                                                     "w:footerReference",
                                                     "w:footnotePr",
                                                     "w:endnotePr",
                                                     "w:type",
                                                     "w:pgSz",
                                                     "w:pgMar",
                                                     "w:paperSrc",
                                                     "w:pgBorders",
                                                     "w:lnNumType",
                                                     "w:pgNumType",
                                                     "w:cols",
                                                     "w:formProt",
                                                     "w:vAlign",
                                                     "w:noEndnote",
                                                     "w:titlePg",
                                                     "w:textDirection",
                                                     "w:bidi",
                                                     "w:rtlGutter",
                                                     "w:docGrid",
                                                     "w:printerSettings"};

// This is a fixed settings part; it carries no document protection element.
constexpr const char* kSettings =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:zoom w:percent=\"100\"/><w:defaultTabStop w:val=\"420\"/><w:characterSpacingControl "
    "w:val=\"compressPunctuation\"/>"
    "<w:compat><w:compatSetting w:name=\"compatibilityMode\" "
    "w:uri=\"http://schemas.microsoft.com/office/word\" "
    "w:val=\"15\"/></w:compat></w:settings>";

// Every text gets xml:space="preserve" so leading, trailing and repeated spaces survive, including
// the en-space filler of an empty text field.
void AddText(pugi::xml_node run, const QString& text) {
  pugi::xml_node t = run.append_child("w:t");
  t.append_attribute("xml:space") = "preserve";
  t.text().set(word::docx::ToUtf8(text).c_str());
}

}  // namespace

// This state is shared by the writer and its builders. It holds the live document and body node,
// and the page setup, options and index of the section being written. It also holds the footers
// keyed by section index, the variables in order of adding, and the bookmark id counter with the
// names still open.
struct DocxWriter::Impl {
  pugi::xml_document doc;
  pugi::xml_node body;
  PageSetup setup;
  SectionOptions options;  // of the current section
  DefaultFont font;
  // This is the index of the section now being written, counted from 0; SectionBreak raises it.
  int section = 0;
  std::map<int, QString> footers;  // section -> footer text
  QVector<QPair<QString, QString>> variables;
  int nextBookmarkId = 0;
  std::map<QString, int> openBookmarks;

  // Each start takes a fresh id from the counter, so ids run 0, 1, 2 in order of starts. Starting
  // a name that is still open replaces its id in the map.
  int OpenBookmark(const QString& name) {
    const int id = nextBookmarkId++;
    openBookmarks[name] = id;
    return id;
  }
  // Returns the id of the open start of that name and forgets it, or -1 when no start of that name
  // is open, so an end has to follow its start.
  int CloseBookmark(const QString& name) {
    auto it = openBookmarks.find(name);
    const int id = it == openBookmarks.end() ? -1 : it->second;
    if (it != openBookmarks.end()) openBookmarks.erase(it);
    return id;
  }

  // The footer reference id rIdFooterN uses N = sectionIndex + 1, the same number Build gives the
  // footer's relationship and file: section 0 refers to rIdFooter1 and footer1.xml. Header and
  // footer distances are fixed at 851 and 992 twips.
  void FillSectPr(pugi::xml_node sectPr, int sectionIndex, const PageSetup& s,
                  const SectionOptions& o) {
    if (footers.count(sectionIndex)) {
      pugi::xml_node ref = sectPr.append_child("w:footerReference");
      ref.append_attribute("w:type") = "default";
      ref.append_attribute("r:id") =
          QStringLiteral("rIdFooter%1").arg(sectionIndex + 1).toUtf8().constData();
    }
    pugi::xml_node size = sectPr.append_child("w:pgSz");
    size.append_attribute("w:w") = s.widthTwips;
    size.append_attribute("w:h") = s.heightTwips;
    pugi::xml_node margins = sectPr.append_child("w:pgMar");
    margins.append_attribute("w:top") = s.marginTopTwips;
    margins.append_attribute("w:right") = s.marginRightTwips;
    margins.append_attribute("w:bottom") = s.marginBottomTwips;
    margins.append_attribute("w:left") = s.marginLeftTwips;
    margins.append_attribute("w:header") = 851;
    margins.append_attribute("w:footer") = 992;
    margins.append_attribute("w:gutter") = 0;
    if (o.continuous)
      word::docx::OrderedProperty(sectPr, "w:type", kSectionProperties).append_attribute("w:val") =
          "continuous";
    // A w:formProt of false leaves this section editable while the document is protected for form
    // fields.
    if (o.editable)
      word::docx::OrderedProperty(sectPr, "w:formProt", kSectionProperties)
          .append_attribute("w:val") = "false";
  }

  pugi::xml_node NewParagraph(pugi::xml_node container) { return container.append_child("w:p"); }
};

// ---- paragraphs ----------------------------------------------------------

ParagraphBuilder& ParagraphBuilder::Text(const QString& text) {
  // Empty text adds no run, so Paragraph() without text yields an empty paragraph.
  if (!text.isEmpty()) AddText(pugi::xml_node(paragraph_).append_child("w:r"), text);
  return *this;
}

// Bold and Raised always add a run and a w:t, even for empty text, unlike Text.
ParagraphBuilder& ParagraphBuilder::Bold(const QString& text) {
  pugi::xml_node run = pugi::xml_node(paragraph_).append_child("w:r");
  run.append_child("w:rPr").append_child("w:b");
  AddText(run, text);
  return *this;
}

ParagraphBuilder& ParagraphBuilder::Raised(const QString& text, bool superscript) {
  pugi::xml_node run = pugi::xml_node(paragraph_).append_child("w:r");
  run.append_child("w:rPr").append_child("w:vertAlign").append_attribute("w:val") =
      superscript ? "superscript" : "subscript";
  AddText(run, text);
  return *this;
}

ParagraphBuilder& ParagraphBuilder::LineBreak() {
  pugi::xml_node(paragraph_).append_child("w:r").append_child("w:br");
  return *this;
}

ParagraphBuilder& ParagraphBuilder::PageBreak() {
  pugi::xml_node(paragraph_).append_child("w:r").append_child("w:br").append_attribute("w:type") =
      "page";
  return *this;
}

ParagraphBuilder& ParagraphBuilder::NoBreakHyphen() {
  pugi::xml_node(paragraph_).append_child("w:r").append_child("w:noBreakHyphen");
  return *this;
}

ParagraphBuilder& ParagraphBuilder::InlinePicture() {
  pugi::xml_node(paragraph_).append_child("w:r").append_child("w:drawing");
  return *this;
}

// Bookmark marks inside a paragraph take their ids from the same counter as body-level ones, so
// ids stay unique across the document.
ParagraphBuilder& ParagraphBuilder::BookmarkStart(const QString& name) {
  pugi::xml_node b = pugi::xml_node(paragraph_).append_child("w:bookmarkStart");
  b.append_attribute("w:id") = builder_->d_->OpenBookmark(name);
  b.append_attribute("w:name") = word::docx::ToUtf8(name).c_str();
  return *this;
}

ParagraphBuilder& ParagraphBuilder::BookmarkEnd(const QString& name) {
  pugi::xml_node(paragraph_).append_child("w:bookmarkEnd").append_attribute("w:id") =
      builder_->d_->CloseBookmark(name);
  return *this;
}

ParagraphBuilder& ParagraphBuilder::Bookmarked(const QString& name, const QString& text) {
  return BookmarkStart(name).Text(text).BookmarkEnd(name);
}

// The caption is shaded on its run only, not on the paragraph, and is wrapped in a bookmark of the
// given name.
ParagraphBuilder& ParagraphBuilder::Label(const QString& name, const QString& caption,
                                          std::uint32_t backColor) {
  BookmarkStart(name);
  pugi::xml_node run = pugi::xml_node(paragraph_).append_child("w:r");
  pugi::xml_node shd = run.append_child("w:rPr").append_child("w:shd");
  shd.append_attribute("w:val") = "clear";
  shd.append_attribute("w:color") = "auto";
  // backColor holds red in its low byte, then green, then blue, while w:fill wants RRGGBB, so
  // 0x00FFCC99 becomes "99CCFF".
  const QString fill = QStringLiteral("%1%2%3")
                           .arg(backColor & 0xFF, 2, 16, QChar(u'0'))
                           .arg((backColor >> 8) & 0xFF, 2, 16, QChar(u'0'))
                           .arg((backColor >> 16) & 0xFF, 2, 16, QChar(u'0'))
                           .toUpper();
  shd.append_attribute("w:fill") = word::docx::ToUtf8(fill).c_str();
  AddText(run, caption);
  return BookmarkEnd(name);
}

namespace {
// Opens a form field whose begin mark carries ffData: the field's name, whether it takes input
// (w:enabled without a value means on, "0" means off), and no calculation on exit. Returns ffData
// so the caller appends w:textInput or w:checkBox after those children.
pugi::xml_node FieldBegin(pugi::xml_node paragraph, const QString& name, bool enabled) {
  pugi::xml_node begin = paragraph.append_child("w:r").append_child("w:fldChar");
  begin.append_attribute("w:fldCharType") = "begin";
  pugi::xml_node ff = begin.append_child("w:ffData");
  ff.append_child("w:name").append_attribute("w:val") = word::docx::ToUtf8(name).c_str();
  pugi::xml_node en = ff.append_child("w:enabled");
  if (!enabled) en.append_attribute("w:val") = "0";
  ff.append_child("w:calcOnExit").append_attribute("w:val") = "0";
  return ff;
}
void FieldCode(pugi::xml_node paragraph, const char* code) {
  pugi::xml_node instr = paragraph.append_child("w:r").append_child("w:instrText");
  instr.append_attribute("xml:space") = "preserve";
  instr.text().set(code);
}
void FieldChar(pugi::xml_node paragraph, const char* type) {
  paragraph.append_child("w:r").append_child("w:fldChar").append_attribute("w:fldCharType") = type;
}
}  // namespace

// A text form field runs begin, FORMTEXT code, separate, result, end, all inside a bookmark of the
// field's name. An empty result becomes five en spaces, so the blank field still has width on the
// page.
ParagraphBuilder& ParagraphBuilder::TextField(const QString& name, const QString& result) {
  pugi::xml_node p(paragraph_);
  BookmarkStart(name);
  FieldBegin(p, name, true).append_child("w:textInput");
  FieldCode(p, " FORMTEXT ");
  FieldChar(p, "separate");
  AddText(p.append_child("w:r"),
          result.isEmpty() ? QStringLiteral("\u2002\u2002\u2002\u2002\u2002") : result);
  FieldChar(p, "end");
  return BookmarkEnd(name);
}

// A check box has no result part: begin, FORMCHECKBOX code, end. Its default is unchecked, and an
// added w:checked marks the current state as checked.
ParagraphBuilder& ParagraphBuilder::CheckBox(const QString& name, bool checked, bool enabled) {
  pugi::xml_node p(paragraph_);
  BookmarkStart(name);
  pugi::xml_node box = FieldBegin(p, name, enabled).append_child("w:checkBox");
  box.append_child("w:sizeAuto");
  box.append_child("w:default").append_attribute("w:val") = "0";
  if (checked) box.append_child("w:checked");
  FieldCode(p, " FORMCHECKBOX ");
  FieldChar(p, "end");
  return BookmarkEnd(name);
}

namespace {
// w:pPr is prepended because it must be the paragraph's first child. The attributes are cleared so
// a second call replaces the alignment instead of adding to it.
void Justify(pugi::xml_node paragraph, const char* value) {
  pugi::xml_node jc = word::docx::OrderedProperty(word::docx::ChildOrPrepend(paragraph, "w:pPr"),
                                                  "w:jc", word::docx::ParagraphPropertyOrder());
  jc.remove_attributes();
  jc.append_attribute("w:val") = value;
}
void SetSize(pugi::xml_node rPr, int halfPoints) {
  for (const char* name : {"w:sz", "w:szCs"}) {
    pugi::xml_node sz = word::docx::OrderedProperty(rPr, name, word::docx::RunPropertyOrder());
    sz.remove_attributes();
    sz.append_attribute("w:val") = halfPoints;
  }
}
}  // namespace

ParagraphBuilder& ParagraphBuilder::Centered() {
  Justify(pugi::xml_node(paragraph_), "center");
  return *this;
}

ParagraphBuilder& ParagraphBuilder::RightAligned() {
  Justify(pugi::xml_node(paragraph_), "right");
  return *this;
}

// Points become half points, rounded: 10.5 gives 21, 12 gives 24. Only runs already in the
// paragraph and the paragraph mark get the size, so runs added after this call keep the default;
// call it after the text.
ParagraphBuilder& ParagraphBuilder::FontSize(double points) {
  const int halfPoints = int(points * 2 + 0.5);
  for (pugi::xml_node run : pugi::xml_node(paragraph_).children("w:r"))
    SetSize(word::docx::ChildOrPrepend(run, "w:rPr"), halfPoints);
  SetSize(
      word::docx::OrderedProperty(word::docx::ChildOrPrepend(pugi::xml_node(paragraph_), "w:pPr"),
                                  "w:rPr", word::docx::ParagraphPropertyOrder()),
      halfPoints);
  return *this;
}

namespace {
// Every spacing attribute is cleared before the line is written, so a w:before set earlier by
// SpaceBefore is lost; call SpaceBefore after LineSpacing or ExactLineSpacing.
void SetLineSpacing(pugi::xml_node paragraph, int line, const char* rule) {
  pugi::xml_node spacing =
      word::docx::OrderedProperty(word::docx::ChildOrPrepend(paragraph, "w:pPr"), "w:spacing",
                                  word::docx::ParagraphPropertyOrder());
  spacing.remove_attributes();
  spacing.append_attribute("w:line") = line;
  spacing.append_attribute("w:lineRule") = rule;
}
}  // namespace

// Lines are counted in 240ths: 1.5 lines gives 360 with rule auto.
ParagraphBuilder& ParagraphBuilder::LineSpacing(double lines) {
  SetLineSpacing(pugi::xml_node(paragraph_), int(lines * 240 + 0.5), "auto");
  return *this;
}

// Points become twips: 18 pt gives 360 with rule exact.
ParagraphBuilder& ParagraphBuilder::ExactLineSpacing(double points) {
  SetLineSpacing(pugi::xml_node(paragraph_), int(points * 20 + 0.5), "exact");
  return *this;
}

ParagraphBuilder& ParagraphBuilder::KeepWithNext() {
  word::docx::OrderedProperty(word::docx::ChildOrPrepend(pugi::xml_node(paragraph_), "w:pPr"),
                              "w:keepNext", word::docx::ParagraphPropertyOrder());
  return *this;
}

// Only w:before is replaced (6 pt gives 120 twips); the line attributes already set are kept.
ParagraphBuilder& ParagraphBuilder::SpaceBefore(double points) {
  pugi::xml_node spacing =
      word::docx::OrderedProperty(word::docx::ChildOrPrepend(pugi::xml_node(paragraph_), "w:pPr"),
                                  "w:spacing", word::docx::ParagraphPropertyOrder());
  spacing.remove_attribute("w:before");
  spacing.prepend_attribute("w:before") = int(points * 20 + 0.5);
  return *this;
}

// ---- tables --------------------------------------------------------------

ParagraphBuilder TableBuilder::Cell(int row, int column) {
  // Rows and columns count from 1, because each counter is raised before it is compared. Columns
  // count the w:tc elements left in the row, so after MergeRight(1, 1, 2) on a three-cell row the
  // former third cell is Cell(1, 2). The builder works on the cell's first paragraph, which Table
  // gives every cell.
  pugi::xml_node tr = pugi::xml_node(table_).find_child(
      [&, n = 0](pugi::xml_node c) mutable { return word::docx::Is(c, "w:tr") && ++n == row; });
  pugi::xml_node tc = tr.find_child(
      [&, n = 0](pugi::xml_node c) mutable { return word::docx::Is(c, "w:tc") && ++n == column; });
  return ParagraphBuilder(builder_, tc.child("w:p").internal_object());
}

// The extra paragraph goes after everything already in the cell, found through the parent of the
// cell's first paragraph.
ParagraphBuilder TableBuilder::AddParagraph(int row, int column) {
  pugi::xml_node first(Cell(row, column).paragraph_);
  return ParagraphBuilder(builder_, first.parent().append_child("w:p").internal_object());
}

void TableBuilder::SetRowHeight(int row, RowHeight height) {
  // The row is reached through its first cell's paragraph and cell, and its w:trPr is prepended as
  // the row's first child. The old height is removed in every case, so Auto leaves the row to grow
  // with its content.
  pugi::xml_node first(Cell(row, 1).paragraph_);
  pugi::xml_node tr = first.parent().parent();
  pugi::xml_node trPr = word::docx::ChildOrPrepend(tr, "w:trPr");
  trPr.remove_child("w:trHeight");
  if (height.rule == RowHeight::Rule::Auto) return;
  pugi::xml_node h = trPr.append_child("w:trHeight");
  h.append_attribute("w:val") = height.twips;
  h.append_attribute("w:hRule") = height.rule == RowHeight::Rule::Exact ? "exact" : "atLeast";
}

// Folds the next span-1 cells of the row into this one: their widths and grid spans are added
// here, and the cells are removed with their content. With widths 2000, 3000 and 1500 and no
// spans, MergeRight(r, 1, 3) leaves one cell of 6500 twips spanning 3 grid columns. The loop stops
// early at the row's end.
void TableBuilder::MergeRight(int row, int column, int span) {
  pugi::xml_node tc = pugi::xml_node(Cell(row, column).paragraph_).parent();
  pugi::xml_node tcPr = tc.child("w:tcPr");
  pugi::xml_node tcW = word::docx::OrderedProperty(tcPr, "w:tcW", kCellProperties);
  int width = tcW.attribute("w:w").as_int();
  int columns = std::max(1, tcPr.child("w:gridSpan").attribute("w:val").as_int(1));
  for (int i = 1; i < span; ++i) {
    pugi::xml_node next = tc.next_sibling("w:tc");
    if (!next) break;
    width += next.child("w:tcPr").child("w:tcW").attribute("w:w").as_int();
    columns += std::max(1, next.child("w:tcPr").child("w:gridSpan").attribute("w:val").as_int(1));
    tc.parent().remove_child(next);
  }
  tcW.attribute("w:w") = width;
  pugi::xml_node gridSpan = word::docx::OrderedProperty(tcPr, "w:gridSpan", kCellProperties);
  gridSpan.remove_attributes();
  gridSpan.append_attribute("w:val") = columns;
}

// Any earlier w:vAlign value is replaced by center.
void TableBuilder::CenterVertically(int row, int column) {
  pugi::xml_node tcPr = pugi::xml_node(Cell(row, column).paragraph_).parent().child("w:tcPr");
  pugi::xml_node vAlign = word::docx::OrderedProperty(tcPr, "w:vAlign", kCellProperties);
  vAlign.remove_attributes();
  vAlign.append_attribute("w:val") = "center";
}

// Makes two neighbouring cells read as one. This cell loses its right border and the next its left
// border. The next cell's left and right margins become zero, so its text continues this cell's.
// The next cell is the next remaining w:tc, as in Cell.
void TableBuilder::JoinWithNext(int row, int column) {
  auto properties = [&](int c) {
    return pugi::xml_node(Cell(row, c).paragraph_).parent().child("w:tcPr");
  };
  auto noBorder = [](pugi::xml_node tcPr, const char* side) {
    pugi::xml_node border =
        word::docx::OrderedProperty(tcPr, "w:tcBorders", kCellProperties).append_child(side);
    border.append_attribute("w:val") = "nil";
  };
  noBorder(properties(column), "w:right");
  pugi::xml_node next = properties(column + 1);
  noBorder(next, "w:left");
  pugi::xml_node margins = word::docx::OrderedProperty(next, "w:tcMar", kCellProperties);
  margins.remove_children();
  for (const char* side : {"w:left", "w:right"}) {
    pugi::xml_node m = margins.append_child(side);
    m.append_attribute("w:w") = 0;
    m.append_attribute("w:type") = "dxa";
  }
}

// ---- the document ----------------------------------------------------------

DocxWriter::DocxWriter() : d_(std::make_unique<Impl>()) {
  // The w14 namespace is declared and marked ignorable through mc:Ignorable, so readers that do
  // not know it may skip its content.
  pugi::xml_node root = d_->doc.append_child("w:document");
  root.append_attribute("xmlns:w") = word::docx::kNsWordMain;
  root.append_attribute("xmlns:r") = word::docx::kNsRelationships;
  root.append_attribute("xmlns:mc") = "http://schemas.openxmlformats.org/markup-compatibility/2006";
  root.append_attribute("xmlns:w14") = "http://schemas.microsoft.com/office/word/2010/wordml";
  root.append_attribute("mc:Ignorable") = "w14";
  d_->body = root.append_child("w:body");
}

DocxWriter::~DocxWriter() = default;

ParagraphBuilder DocxWriter::Paragraph(const QString& text) {
  ParagraphBuilder p(this, d_->NewParagraph(d_->body).internal_object());
  p.Text(text);
  return p;
}

// A page break is a paragraph of its own holding a break run, not a break added to the previous
// paragraph.
void DocxWriter::PageBreak() { Paragraph().PageBreak(); }

// The sectPr goes into the pPr of a new paragraph, which ends the current section with the setup,
// options and footer in force so far. Only afterwards does the next setup apply, so Footer and
// SetPageSetup for a section must come before its break.
void DocxWriter::SectionBreak(const PageSetup& next, SectionOptions options) {
  pugi::xml_node p = d_->NewParagraph(d_->body);
  d_->FillSectPr(p.append_child("w:pPr").append_child("w:sectPr"), d_->section, d_->setup,
                 d_->options);
  ++d_->section;
  d_->setup = next;
  d_->options = options;
}

// These bookmark marks sit straight in the body between paragraphs and tables; Build walks back
// over them when it looks for the last block.
void DocxWriter::BookmarkStart(const QString& name) {
  pugi::xml_node b = d_->body.append_child("w:bookmarkStart");
  b.append_attribute("w:id") = d_->OpenBookmark(name);
  b.append_attribute("w:name") = word::docx::ToUtf8(name).c_str();
}

void DocxWriter::BookmarkEnd(const QString& name) {
  d_->body.append_child("w:bookmarkEnd").append_attribute("w:id") = d_->CloseBookmark(name);
}

// The layout is fixed: the grid and every cell's width come from columnWidthsTwips, and the table
// width is their sum (2000 and 3000 give 5000). Borders are single lines of size 4, in eighths of
// a point. Each cell gets one empty paragraph, which Cell relies on to find it.
TableBuilder DocxWriter::Table(const QVector<int>& columnWidthsTwips, int rows, RowHeight height) {
  pugi::xml_node tbl = d_->body.append_child("w:tbl");
  pugi::xml_node pr = tbl.append_child("w:tblPr");
  int total = 0;
  for (int w : columnWidthsTwips) total += w;
  pugi::xml_node width = pr.append_child("w:tblW");
  width.append_attribute("w:w") = total;
  width.append_attribute("w:type") = "dxa";
  pugi::xml_node borders = pr.append_child("w:tblBorders");
  for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
    pugi::xml_node b = borders.append_child(side);
    b.append_attribute("w:val") = "single";
    b.append_attribute("w:sz") = 4;
    b.append_attribute("w:space") = 0;
    b.append_attribute("w:color") = "auto";
  }
  pr.append_child("w:tblLayout").append_attribute("w:type") = "fixed";
  pugi::xml_node grid = tbl.append_child("w:tblGrid");
  for (int w : columnWidthsTwips) grid.append_child("w:gridCol").append_attribute("w:w") = w;
  for (int r = 0; r < rows; ++r) {
    pugi::xml_node tr = tbl.append_child("w:tr");
    if (height.rule != RowHeight::Rule::Auto) {
      pugi::xml_node h = tr.append_child("w:trPr").append_child("w:trHeight");
      h.append_attribute("w:val") = height.twips;
      h.append_attribute("w:hRule") = height.rule == RowHeight::Rule::Exact ? "exact" : "atLeast";
    }
    for (int w : columnWidthsTwips) {
      pugi::xml_node tc = tr.append_child("w:tc");
      pugi::xml_node tcW = tc.append_child("w:tcPr").append_child("w:tcW");
      tcW.append_attribute("w:w") = w;
      tcW.append_attribute("w:type") = "dxa";
      tc.append_child("w:p");
    }
  }
  return TableBuilder(this, tbl.internal_object(), rows);
}

// Variables are kept in order of calls and written by Build as custom document properties; a name
// given twice is written twice.
void DocxWriter::Variable(const QString& name, const QString& value) {
  d_->variables.append({name, value});
}

// The footer belongs to the section now being written; a second call for the same section replaces
// its text.
void DocxWriter::Footer(const QString& text) { d_->footers[d_->section] = text; }

void DocxWriter::SetPageSetup(const PageSetup& setup) { d_->setup = setup; }

// Points become half points as in FontSize: 10.5 gives 21.
void DocxWriter::SetDefaultFont(const QString& latin, const QString& eastAsian, double points) {
  d_->font.latin = latin;
  d_->font.eastAsian = eastAsian;
  d_->font.halfPoints = int(points * 2 + 0.5);
}

void DocxWriter::SetDefaultExactLineSpacing(double points) {
  d_->font.exactLineTwips = int(points * 20 + 0.5);
}

// Build works on a copy, so it can run more than once, and each run adds the closing paragraph and
// final sectPr afresh rather than to the writer's own document.
QByteArray DocxWriter::Build() const {
  // The body ends with a paragraph and the last section's properties.
  pugi::xml_document doc;
  doc.append_copy(d_->doc.document_element());
  pugi::xml_node body = doc.document_element().child("w:body");
  // A body has to end with a paragraph before its last sectPr. The search walks back over
  // body-level bookmark marks, and an empty paragraph is added when the last block is a table or
  // there is none.
  pugi::xml_node last = body.last_child();
  while (last && !word::docx::Is(last, "w:p") && !word::docx::Is(last, "w:tbl"))
    last = last.previous_sibling();
  if (!last || word::docx::Is(last, "w:tbl")) body.append_child("w:p");
  // The last section's properties are a direct child of the body, not of a paragraph, and use the
  // setup, options and footer of the section still open.
  d_->FillSectPr(body.append_child("w:sectPr"), d_->section, d_->setup, d_->options);

  struct Writer : pugi::xml_writer {
    QByteArray out;
    void write(const void* data, size_t size) override {
      out.append(static_cast<const char*>(data), qsizetype(size));
    }
  } writer;
  doc.save(writer, "", pugi::format_raw, pugi::encoding_utf8);

  QByteArray types = kContentTypesHead;
  QByteArray documentRels =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rIdStyles\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
      "Target=\"styles.xml\"/>"
      "<Relationship Id=\"rIdSettings\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings\" "
      "Target=\"settings.xml\"/>";
  QByteArray packageRels =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
      "Target=\"word/document.xml\"/>";

  // The content types and both relationship parts are put empty here and filled at the end, after
  // the footer and variable loops have added their entries.
  word::docx::Package package;
  package.Put(QStringLiteral("[Content_Types].xml"), QByteArray());
  package.Put(QStringLiteral("_rels/.rels"), QByteArray());
  package.Put(QStringLiteral("word/document.xml"), writer.out);
  package.Put(QStringLiteral("word/_rels/document.xml.rels"), QByteArray());
  package.Put(QStringLiteral("word/styles.xml"), Styles(d_->font));
  package.Put(QStringLiteral("word/settings.xml"), kSettings);
  // Each footer becomes word/footerN.xml with N = section index + 1, holding one centered
  // paragraph of its text. It also gets a content type override and a document relationship
  // rIdFooterN, which the section's sectPr refers to.
  for (const auto& [section, text] : d_->footers) {
    const QString file = QStringLiteral("footer%1.xml").arg(section + 1);
    package.Put(
        QStringLiteral("word/") + file,
        QByteArray(
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:ftr xmlns:w=\"") +
            word::docx::kNsWordMain +
            "\"><w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:t xml:space=\"preserve\">" +
            Escape(text) + "</w:t></w:r></w:p></w:ftr>");
    types += "<Override PartName=\"/word/" + file.toUtf8() + "\" ContentType=\"" +
             word::docx::kCtFooter + "\"/>";
    documentRels += "<Relationship Id=\"rIdFooter" + QByteArray::number(section + 1) +
                    "\" Type=\"" + word::docx::kRelFooter + "\" Target=\"" + file.toUtf8() + "\"/>";
  }
  if (!d_->variables.isEmpty()) {
    QByteArray custom =
        QByteArray(
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Properties xmlns=\"") +
        word::docx::kNsCustomProperties + "\" xmlns:vt=\"" + word::docx::kNsDocPropsVTypes + "\">";
    // Property ids count from 2 up, one per variable in order of adding.
    int pid = 2;
    for (const auto& [name, value] : d_->variables)
      custom += "<property fmtid=\"{D5CDD505-2E9C-101B-9397-08002B2CF9AE}\" pid=\"" +
                QByteArray::number(pid++) + "\" name=\"" + Escape(name) + "\"><vt:lpwstr>" +
                Escape(value) + "</vt:lpwstr></property>";
    custom += "</Properties>";
    package.Put(QStringLiteral("docProps/custom.xml"), custom);
    types += QByteArray("<Override PartName=\"/docProps/custom.xml\" ContentType=\"") +
             word::docx::kCtCustomProperties + "\"/>";
    // The custom properties are attached through the package relationships as rId2, beside rId1
    // for the main document.
    packageRels += QByteArray("<Relationship Id=\"rId2\" Type=\"") +
                   word::docx::kRelCustomProperties + "\" Target=\"docProps/custom.xml\"/>";
  }
  package.Put(QStringLiteral("[Content_Types].xml"), types + "</Types>");
  package.Put(QStringLiteral("_rels/.rels"), packageRels + "</Relationships>");
  package.Put(QStringLiteral("word/_rels/document.xml.rels"), documentRels + "</Relationships>");
  return package.Zip();
}

// Writes the built package to path, replacing any file there. Returns path, or an empty string
// when the file cannot be opened or the write fails.
QString DocxWriter::Save(const QString& path) const {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(Build()) < 0) return QString();
  return path;
}

}  // namespace qelm::templates
