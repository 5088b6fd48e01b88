// Writes .docx documents from calls: the nomination templates (through
// template_writer.h) and the tests' small documents. Paragraphs, page and
// section breaks, tables with widths, row heights and merged cells, bookmarks,
// text form fields, check boxes, labels, variables, footers, sections left
// editable under form-field protection, and the default fonts, in the schema's
// element order. The result opens in Word and LibreOffice.
//
//   DocxWriter b;
//   b.Paragraph("Title").Label("lbCreateKVXD", "单击进行检查保护", 0x0000FF);
//   b.BookmarkStart("btbAward");
//   auto t = b.Table({1800, 3600}, 13);        // column widths in twips, rows
//   t.Cell(1, 1).Text("序号");
//   b.BookmarkEnd("btbAward");
//   b.PageBreak();
//   b.Variable("AwardType", "FMJ");
//   b.Save(dir.filePath("doc.docx"));
#pragma once

#include <QString>
#include <QVector>

#include <cstdint>
#include <memory>

namespace pugi {
struct xml_node_struct;
}

namespace qelm::templates {

class DocxWriter;

// Adds inline content to one paragraph (of the body or of a table cell).
class ParagraphBuilder {
 public:
  ParagraphBuilder& Text(const QString& text);
  ParagraphBuilder& Bold(const QString& text);
  // Text raised (w:vertAlign superscript) or lowered (subscript).
  ParagraphBuilder& Raised(const QString& text, bool superscript = true);
  ParagraphBuilder& LineBreak();
  ParagraphBuilder& PageBreak();
  // A non-breaking hyphen; an inline picture (an empty drawing: what the text
  // of a range shows for a picture, without the image).
  ParagraphBuilder& NoBreakHyphen();
  ParagraphBuilder& InlinePicture();
  ParagraphBuilder& BookmarkStart(const QString& name);
  ParagraphBuilder& BookmarkEnd(const QString& name);
  // Text inside a bookmark of that name.
  ParagraphBuilder& Bookmarked(const QString& name, const QString& text);
  // A label: a bookmark named after it around a run shaded with the OLE
  // colour 0x00BBGGRR.
  ParagraphBuilder& Label(const QString& name, const QString& caption, std::uint32_t backColor);
  // A FORMTEXT field named `name` inside a bookmark of the same name.
  ParagraphBuilder& TextField(const QString& name, const QString& result);
  // A FORMCHECKBOX field named `name` inside a bookmark of the same name.
  ParagraphBuilder& CheckBox(const QString& name, bool checked, bool enabled = true);
  ParagraphBuilder& Centered();
  ParagraphBuilder& RightAligned();
  // Size of the paragraph's runs so far and of its mark.
  ParagraphBuilder& FontSize(double points);
  // Line spacing in lines (1 single, 2 double).
  ParagraphBuilder& LineSpacing(double lines);
  // Exact line spacing: every line of the paragraph is `points` high.
  ParagraphBuilder& ExactLineSpacing(double points);
  // The paragraph stays on the page of the first line of what follows it.
  ParagraphBuilder& KeepWithNext();
  // Space above the paragraph.
  ParagraphBuilder& SpaceBefore(double points);

 private:
  friend class DocxWriter;
  friend class TableBuilder;
  ParagraphBuilder(DocxWriter* builder, pugi::xml_node_struct* paragraph)
      : builder_(builder), paragraph_(paragraph) {}
  DocxWriter* builder_;
  pugi::xml_node_struct* paragraph_;  // the w:p node
};

struct RowHeight {
  enum class Rule { Auto, AtLeast, Exact };
  Rule rule = Rule::Auto;
  int twips = 0;
};

class TableBuilder {
 public:
  // The first paragraph of a cell (1-based), for its contents.
  ParagraphBuilder Cell(int row, int column);
  // Another paragraph in a cell.
  ParagraphBuilder AddParagraph(int row, int column);
  int RowCount() const { return rows_; }
  // The height of one row.
  void SetRowHeight(int row, RowHeight height);
  // Merges a cell with the `span` - 1 cells to its right into one cell that
  // spans their grid columns; the cells after it move left in Cell(row, ...).
  void MergeRight(int row, int column, int span);
  // The cell's contents centred between its top and bottom.
  void CenterVertically(int row, int column);
  // The cell and the one to its right drawn as one: no border between them,
  // and no left or right margin in the one to the right.
  void JoinWithNext(int row, int column);

 private:
  friend class DocxWriter;
  TableBuilder(DocxWriter* builder, pugi::xml_node_struct* table, int rows)
      : builder_(builder), table_(table), rows_(rows) {}
  DocxWriter* builder_;
  pugi::xml_node_struct* table_;  // the w:tbl node
  int rows_;
};

// How a new section starts and whether form-field protection covers it.
struct SectionOptions {
  bool continuous = false;  // goes on on the same page (else: on a new page)
  bool editable = false;    // left editable under form-field protection (w:formProt off)
};

struct PageSetup {
  int widthTwips = 11906;  // A4
  int heightTwips = 16838;
  int marginTopTwips = 1440;
  int marginBottomTwips = 1440;
  int marginLeftTwips = 1800;
  int marginRightTwips = 1800;
};

class DocxWriter {
 public:
  DocxWriter();
  ~DocxWriter();
  DocxWriter(const DocxWriter&) = delete;
  DocxWriter& operator=(const DocxWriter&) = delete;

  // A new body paragraph, with text when given.
  ParagraphBuilder Paragraph(const QString& text = QString());
  // A paragraph holding only a page break.
  void PageBreak();
  // Ends the current section; the next one gets `next` and `options`.
  void SectionBreak(const PageSetup& next = PageSetup(), SectionOptions options = SectionOptions());
  // Bookmark markers between blocks, e.g. around a table.
  void BookmarkStart(const QString& name);
  void BookmarkEnd(const QString& name);
  // A table with bordered cells of the given column widths and row count,
  // followed by nothing (add a paragraph after it as Word does).
  TableBuilder Table(const QVector<int>& columnWidthsTwips, int rows,
                     RowHeight height = RowHeight());
  // A custom document property.
  void Variable(const QString& name, const QString& value);
  // The primary footer of the current section.
  void Footer(const QString& text);
  // Page setup of the current section.
  void SetPageSetup(const PageSetup& setup);
  // The document's default fonts (Latin and East Asian text) and text size.
  void SetDefaultFont(const QString& latin, const QString& eastAsian, double points);
  // Every paragraph's lines `points` high unless it sets its own spacing
  // (without it, single spacing as the fonts make it).
  void SetDefaultExactLineSpacing(double points);

  // The package bytes; Save writes them to a file and returns its path.
  QByteArray Build() const;
  QString Save(const QString& path) const;

 private:
  friend class ParagraphBuilder;
  friend class TableBuilder;
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace qelm::templates
