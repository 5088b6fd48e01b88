#include "templates/template_writer.h"

#include "templates/docx_writer.h"
#include "word/application.h"
#include "word/automation_error.h"
#include "word/docx/atomic_file.h"
#include "word/protection/document_protection.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace qelm::templates {

namespace {

using templates::PageSetup;
using templates::ParagraphBuilder;
using templates::RowHeight;
using templates::SectionOptions;
using templates::TableBuilder;

const QString kPlaceholder = QStringLiteral("[单击录入修改]");
// Rows at least this tall hold running text: their values start at the top.
constexpr double kTallRowMm = 20;
// The width of the spacer column of a table with rows of the "spacer" rule (1 mm).
constexpr int kSpacerTwips = 57;

int Twips(double mm) { return int(std::lround(mm * 1440.0 / 25.4)); }

ParagraphBuilder& Aligned(ParagraphBuilder& p, Align align) {
  if (align == Align::Center) p.Centered();
  if (align == Align::Right) p.RightAligned();
  return p;
}

class Writer {
 public:
  Writer(const Layout& layout, const QString& awardYear) : layout_(layout) {
    setup_.marginTopTwips = Twips(layout.page.topMm);
    setup_.marginBottomTwips = Twips(layout.page.bottomMm);
    setup_.marginLeftTwips = Twips(layout.page.leftMm);
    setup_.marginRightTwips = Twips(layout.page.rightMm);
    b_.SetDefaultFont(QString::fromUtf8(kLatinFont), QString::fromUtf8(kChineseFont), kBodySize);
    b_.SetDefaultExactLineSpacing(kBodyLineHeight);
    b_.SetPageSetup(setup_);
    b_.Footer(layout.footer);
    b_.Variable(QStringLiteral("AwardType"), layout.award);
    b_.Variable(QStringLiteral("AwardYear"), awardYear);
  }

  QByteArray Build() {
    titlePage_ = true;
    for (const Block& block : layout_.titlePage) Add(block);
    titlePage_ = false;
    b_.PageBreak();
    for (const Block& block : layout_.blocks) Add(block);
    // The document ends with an empty paragraph of its own: LibreOffice drops
    // the last paragraph when it opens a .docx, with any bookmark in it.
    b_.Paragraph();
    return b_.Build();
  }

 private:
  void Add(const Block& block) {
    switch (block.kind) {
      case Block::Kind::PageBreak:
        b_.PageBreak();
        break;
      case Block::Kind::Section: {
        SectionOptions next;
        next.continuous = block.continuous;
        next.editable = block.editable;
        b_.SectionBreak(setup_, next);
        b_.Footer(layout_.footer);
        break;
      }
      case Block::Kind::Heading:
      case Block::Kind::Paragraph:
        AddParagraph(block.paragraph,
                     block.kind == Block::Kind::Heading ? kHeadingSize : kBodySize);
        break;
      case Block::Kind::Bookmark: {
        ParagraphBuilder p = b_.Paragraph();
        if (block.keepWithNext) p.KeepWithNext();
        p.BookmarkStart(block.name).BookmarkEnd(block.name);
        break;
      }
      case Block::Kind::Label: {
        ParagraphBuilder p = b_.Paragraph();
        p.Label(block.label.name, block.label.text, block.label.color).Centered();
        if (titlePage_)
          p.FontSize(kTitlePageLabelSize)
              .ExactLineSpacing(kTitlePageLines * ExactLineHeight(kTitlePageLabelSize));
        break;
      }
      case Block::Kind::Table:
        AddTable(block.table);
        break;
    }
  }

  void AddParagraph(const ParagraphSpec& paragraph, double defaultSize) {
    ParagraphBuilder p = b_.Paragraph();
    if (paragraph.bold)
      p.Bold(paragraph.text);
    else
      p.Text(paragraph.text);
    Aligned(p, paragraph.align);
    const double size = paragraph.size > 0 ? paragraph.size : defaultSize;
    if (size != kBodySize) p.FontSize(size);
    const double line = ExactLineHeight(size);
    if (titlePage_)
      p.ExactLineSpacing(kTitlePageLines * line);
    else if (line != kBodyLineHeight)
      p.ExactLineSpacing(line);
  }

  void AddTable(const TableSpec& table) {
    QVector<int> widths;
    for (double mm : table.columnsMm) widths.append(Twips(mm));
    // A spacer column is taken off the last column's width.
    const bool spacer = std::any_of(table.rows.begin(), table.rows.end(),
                                    [](const RowSpec& r) { return r.spacer; });
    if (spacer) {
      widths.last() -= kSpacerTwips;
      widths.append(kSpacerTwips);
    }
    TableBuilder t = b_.Table(widths, table.RowCount());
    int row = 0;
    for (const RowSpec& rowSpec : table.rows) {
      for (int copy = 0; copy < rowSpec.repeat; ++copy) {
        ++row;
        if (rowSpec.spacer)
          t.SetRowHeight(row, {RowHeight::Rule::Auto, 0});
        else
          t.SetRowHeight(row, {rowSpec.exact ? RowHeight::Rule::Exact : RowHeight::Rule::AtLeast,
                               Twips(rowSpec.heightMm)});
        const bool tall = rowSpec.heightMm >= kTallRowMm;
        const int cells = int(rowSpec.cells.size());
        for (int c = 0; c < cells; ++c) {
          const CellSpec& cell = rowSpec.cells[c];
          const int column = c + 1;  // Word counts the cells of a row after merging
          // The last cell of a row without a spacer spans the spacer column too.
          const int span = cell.span + (spacer && !rowSpec.spacer && column == cells ? 1 : 0);
          if (span > 1) t.MergeRight(row, column, span);
          const bool caption = !cell.text.isEmpty();
          if (caption || !tall) t.CenterVertically(row, column);
          // Running text in a row of a least height of its own keeps single
          // spacing; in a spacer row its lines are exact like every other line.
          FillCell(t, row, column, cell, copy == 0, tall && !caption && !rowSpec.spacer);
        }
        if (rowSpec.spacer) {
          // The spacer's empty line (exactly one body line high) and the
          // space above it come to the row's least height.
          t.JoinWithNext(row, cells);
          t.Cell(row, cells + 1).SpaceBefore(rowSpec.heightMm * 72 / 25.4 - kBodyLineHeight);
        }
      }
    }
  }

  // `runningText`: the cell of a tall row with a least height of its own
  // that holds running text. Its lines keep single spacing, which the
  // paragraphs typed into it take over: LibreOffice loses lines of exactly
  // spaced text in a row with a least height that runs over a page.
  void FillCell(TableBuilder& t, int row, int column, const CellSpec& cell, bool firstOfRepeat,
                bool runningText) {
    ParagraphBuilder p = t.Cell(row, column);
    if (runningText) p.LineSpacing(1);
    Aligned(p, cell.align);
    if (!cell.bookmark.isEmpty()) p.BookmarkStart(cell.bookmark).BookmarkEnd(cell.bookmark);
    if (!cell.text.isEmpty()) {
      if (cell.bold)
        p.Bold(cell.text);
      else
        p.Text(cell.text);
    }
    if (!cell.field.isEmpty()) p.TextField(cell.field, QString());
    // A list's label stands in its first row only; the other rows are plain cells.
    if (!cell.label.isEmpty() && firstOfRepeat) p.Label(cell.label, kPlaceholder, kSilver);
    for (int i = 0; i < cell.checkBoxes.size(); ++i) {
      const CheckBoxSpec& box = cell.checkBoxes[i];
      if (i > 0) p.Text(QStringLiteral("    "));
      p.CheckBox(box.name, false, true).Text(QStringLiteral(" ") + box.text);
    }
    for (int i = 0; i < cell.paragraphs; ++i) {
      ParagraphBuilder more = t.AddParagraph(row, column);
      if (runningText) more.LineSpacing(1);
    }
  }

  const Layout& layout_;
  DocxWriter b_;
  PageSetup setup_;
  bool titlePage_ = false;
};

}  // namespace

double ExactLineHeight(double size) {
  return std::round(size * kBodyLineHeight / kBodySize * 2) / 2;
}

QByteArray BuildUnprotectedTemplate(const Layout& layout, const QString& awardYear) {
  return Writer(layout, awardYear).Build();
}

void WriteTemplate(const Layout& layout, const QString& awardYear, const QString& path) {
  const QByteArray bytes = BuildUnprotectedTemplate(layout, awardYear);
  word::docx::WriteFileAtomically(path, bytes);
  // The protection goes on through the back end, as the system itself applies it.
  word::DocumentPtr doc = word::RunningWord().Documents()->Open(QFileInfo(path).absoluteFilePath());
  try {
    word::DocumentProtection(doc).SetFormFieldProtection(1);
    doc->Save();
  } catch (...) {
    doc->Close();
    throw;
  }
  doc->Close();
}

}  // namespace qelm::templates
