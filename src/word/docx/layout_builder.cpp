/*
 * Turns the indexed main story into a layout model: paragraph and table blocks in story order,
 * grouped into sections, with spacing, indents, line spacing, font size, inline pictures and
 * raised or lowered runs worked out for each paragraph. StyleSheet indexes the styles part once
 * and, for a paragraph or run, returns the property elements from nearest to farthest; Lookup and
 * its siblings take the first value found along such a chain. Builder walks the index's paragraphs
 * in order and emits each top-level table when the next body paragraph starts after it. It closes
 * a section at every paragraph that ends one, and BuildLayout runs one Builder.
 */
#include "word/docx/layout_builder.h"

#include "word/docx/ooxml.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace qelm::word::docx {

namespace {

// WordprocessingML lengths are in twentieths of a point, so w:before="240" becomes 12 pt.
constexpr double kTwipsPerPoint = 20.0;
// Drawing extents are in EMU; 12700 per point makes cx="914400" a 72 pt wide picture.
constexpr double kEmuPerPoint = 12700.0;

// Resolves style references by w:styleId and builds the inheritance chains that the free lookup
// helpers search from the nearest level to the farthest.
class StyleSheet {
 public:
  explicit StyleSheet(pugi::xml_node styles) {
    // A later style with the same id replaces an earlier one in byId_, and the last paragraph
    // style marked default wins.
    for (pugi::xml_node s : styles.children("w:style")) {
      byId_[s.attribute("w:styleId").value()] = s;
      if (std::strcmp(s.attribute("w:type").value(), "paragraph") == 0 &&
          OnOffAttr(s.attribute("w:default")))
        defaultParagraph_ = s;
    }
    // When the styles part is null, these and every chain entry are null pugixml nodes, whose
    // children and attributes are null too, so lookups simply find nothing.
    pugi::xml_node defaults = styles.child("w:docDefaults");
    defaultRPr_ = defaults.child("w:rPrDefault").child("w:rPr");
    defaultPPr_ = defaults.child("w:pPrDefault").child("w:pPr");
  }

  // The property elements that apply, nearest first: direct, the style
  // chain, the document defaults.
  QVector<pugi::xml_node> ParagraphChain(pugi::xml_node pPr) const {
    QVector<pugi::xml_node> chain{pPr};
    // A paragraph with no w:pStyle, or one naming an unknown id, inherits from the default
    // paragraph style.
    pugi::xml_node style = StyleOf(pPr.child("w:pStyle"), defaultParagraph_);
    // The depth bound of 20 stops a w:basedOn cycle (A based on B based on A) from looping
    // forever.
    for (int depth = 0; style && depth < 20; ++depth) {
      chain.append(style.child("w:pPr"));
      style = Based(style);
    }
    chain.append(defaultPPr_);
    return chain;
  }

  // Run properties resolve in this order: direct run properties, the character style chain, the
  // rPr of the paragraph style chain, then the document's run defaults.
  QVector<pugi::xml_node> RunChain(pugi::xml_node rPr, pugi::xml_node pPr) const {
    QVector<pugi::xml_node> chain{rPr};
    // Unlike paragraphs, a run without w:rStyle falls back to no character style at all.
    pugi::xml_node style = StyleOf(rPr.child("w:rStyle"), pugi::xml_node());
    for (int depth = 0; style && depth < 20; ++depth) {
      chain.append(style.child("w:rPr"));
      style = Based(style);
    }
    style = StyleOf(pPr.child("w:pStyle"), defaultParagraph_);
    for (int depth = 0; style && depth < 20; ++depth) {
      chain.append(style.child("w:rPr"));
      style = Based(style);
    }
    chain.append(defaultRPr_);
    return chain;
  }

 private:
  // Unlike OnOff, a missing attribute counts as off here, so only w:default="1", "true" or "on"
  // marks the default style.
  static bool OnOffAttr(pugi::xml_attribute a) {
    const std::string v = a.value();
    return v == "1" || v == "true" || v == "on";
  }
  pugi::xml_node StyleOf(pugi::xml_node ref, pugi::xml_node fallback) const {
    if (!ref) return fallback;
    auto it = byId_.find(ref.attribute("w:val").value());
    return it == byId_.end() ? fallback : it->second;
  }
  // Returns a null node when the style has no w:basedOn or names an unknown id, which ends the
  // chain loops.
  pugi::xml_node Based(pugi::xml_node style) const {
    pugi::xml_node based = style.child("w:basedOn");
    if (!based) return {};
    auto it = byId_.find(based.attribute("w:val").value());
    return it == byId_.end() ? pugi::xml_node() : it->second;
  }

  std::unordered_map<std::string, pugi::xml_node> byId_;
  pugi::xml_node defaultParagraph_, defaultRPr_, defaultPPr_;
};

// The first value of element/attribute along a chain; null when none has it.
pugi::xml_attribute Lookup(const QVector<pugi::xml_node>& chain, const char* element,
                           const char* attribute) {
  // A level that has the element but not this attribute does not stop the search, so w:spacing
  // with only w:after still lets w:before come from a style.
  for (pugi::xml_node level : chain) {
    pugi::xml_attribute a = level.child(element).attribute(attribute);
    if (a) return a;
  }
  return {};
}

// The nearest w:spacing along a chain that sets the line spacing.
pugi::xml_node LineSpacingElement(const QVector<pugi::xml_node>& chain) {
  for (pugi::xml_node level : chain)
    if (pugi::xml_node spacing = level.child("w:spacing"); spacing.attribute("w:line"))
      return spacing;
  return {};
}

// The first level that has the element decides, so a direct w:keepNext w:val="0" turns off a
// style's keepNext; with no level having it the answer is false.
bool LookupOnOff(const QVector<pugi::xml_node>& chain, const char* element) {
  for (pugi::xml_node level : chain)
    if (level.child(element)) return OnOff(level, element);
  return false;
}

// An absent attribute gives `fallback`, which FillSection uses to keep a section's preset value.
double Twips(pugi::xml_attribute a, double fallback = 0) {
  return a ? a.as_double() / kTwipsPerPoint : fallback;
}

class Builder {
 public:
  Builder(const Story& main, pugi::xml_node styles)
      : ix_(main.index()), styles_(styles), main_(main) {}

  DocumentLayout Build() {
    DocumentLayout layout;
    layout.storyLength = ix_.length();
    // `t` indexes the top-level tables in `tops`, which flushTablesBefore consumes in order as
    // paragraphs pass their start.
    QVector<int> tops = ix_.TopTables();
    int t = 0;
    SectionLayout section;
    section.firstBlock = 0;
    auto flushTablesBefore = [&](int position) {
      while (t < tops.size() && ix_.tables()[tops[t]].start < position)
        layout.blocks.append(Table(tops[t++]));
    };
    for (int p = 0; p < ix_.paragraphs().size(); ++p) {
      const ParagraphInfo& info = ix_.paragraphs()[p];
      // Paragraphs inside table cells are skipped here because Table emits them within their
      // cells.
      if (info.cell >= 0) continue;
      flushTablesBefore(info.start);
      layout.blocks.append(Paragraph(p));
      if (info.endsSection) {
        // The paragraph that ends a section carries that section's w:sectPr; the section covers
        // the blocks from firstBlock up to but not including endBlock.
        FillSection(section, info.node.child("w:pPr").child("w:sectPr"));
        section.endBlock = int(layout.blocks.size());
        layout.sections.append(section);
        section = SectionLayout();
        section.firstBlock = int(layout.blocks.size());
      }
    }
    // A position past the story's length flushes every table still waiting, such as one that ends
    // the document.
    flushTablesBefore(ix_.length() + 1);
    // The last section takes its properties from the body's own w:sectPr.
    FillSection(section, main_.root().child("w:sectPr"));
    section.endBlock = int(layout.blocks.size());
    layout.sections.append(section);
    return layout;
  }

 private:
  ParagraphLayout Paragraph(int index) {
    const ParagraphInfo& info = ix_.paragraphs()[index];
    pugi::xml_node pPr = info.node.child("w:pPr");
    const QVector<pugi::xml_node> chain = styles_.ParagraphChain(pPr);
    ParagraphLayout p;
    p.start = info.start;
    p.end = info.end();
    // The text runs up to the paragraph mark, while `end` also takes in the mark.
    p.text = ix_.Text(info.start, info.mark);
    Pictures(index, p);
    ScriptRuns(index, pPr, p);
    p.endsSection = info.endsSection;
    p.pageBreakBefore = LookupOnOff(chain, "w:pageBreakBefore");
    p.keepWithNext = LookupOnOff(chain, "w:keepNext");
    p.spaceBeforePt = Twips(Lookup(chain, "w:spacing", "w:before"));
    p.spaceAfterPt = Twips(Lookup(chain, "w:spacing", "w:after"));
    // The rule belongs to the line value beside it: a w:line without a
    // w:lineRule is in 240ths of a line, whatever the styles below it say.
    if (pugi::xml_node spacing = LineSpacingElement(chain)) {
      const pugi::xml_attribute line = spacing.attribute("w:line");
      const std::string rule = spacing.attribute("w:lineRule").value();
      if (rule == "exact")
        p.lineSpacing = {LineSpacing::Rule::Exact, Twips(line)};
      else if (rule == "atLeast")
        p.lineSpacing = {LineSpacing::Rule::AtLeast, Twips(line)};
      else
        p.lineSpacing = {LineSpacing::Rule::Auto, line.as_double() / 240.0};
    }
    pugi::xml_attribute left = Lookup(chain, "w:ind", "w:left");
    // When w:left is missing, w:start is tried as the same indent.
    if (!left) left = Lookup(chain, "w:ind", "w:start");
    pugi::xml_attribute right = Lookup(chain, "w:ind", "w:right");
    if (!right) right = Lookup(chain, "w:ind", "w:end");
    p.indentLeftPt = Twips(left);
    p.indentRightPt = Twips(right);
    // A hanging indent wins over w:firstLine and is stored negative: w:hanging="360" gives -18 pt.
    if (pugi::xml_attribute hanging = Lookup(chain, "w:ind", "w:hanging"))
      p.firstLineIndentPt = -Twips(hanging);
    else
      p.firstLineIndentPt = Twips(Lookup(chain, "w:ind", "w:firstLine"));
    p.fontSizePt = FontSize(info, pPr);
    return p;
  }

  void Pictures(int index, ParagraphLayout& p) const {
    const ParagraphInfo& info = ix_.paragraphs()[index];
    // Starts at the piece that holds the paragraph's start and stops at the first piece of another
    // paragraph or at the mark.
    for (int i = ix_.PieceAt(info.start); i >= 0 && i < ix_.pieces().size(); ++i) {
      const Piece& piece = ix_.pieces()[i];
      if (piece.paragraph != index || piece.start >= info.mark) break;
      if (piece.kind != Piece::Kind::Char || !Is(piece.node, "w:drawing")) continue;
      pugi::xml_node extent = piece.node.child("wp:inline").child("wp:extent");
      if (!extent) continue;  // an anchored drawing floats beside the text
      // The offset is counted from the paragraph's start, and the extent size is converted from
      // EMU to points.
      p.pictures.append({piece.start - info.start,
                         extent.attribute("cx").as_double() / kEmuPerPoint,
                         extent.attribute("cy").as_double() / kEmuPerPoint});
    }
  }

  // The superscript and subscript runs of the paragraph, at their drawn size.
  void ScriptRuns(int index, pugi::xml_node pPr, ParagraphLayout& p) {
    const ParagraphInfo& info = ix_.paragraphs()[index];
    for (int i = ix_.PieceAt(info.start); i >= 0 && i < ix_.pieces().size(); ++i) {
      const Piece& piece = ix_.pieces()[i];
      if (piece.paragraph != index || piece.start >= info.mark) break;
      if (piece.kind != Piece::Kind::Text && piece.kind != Piece::Kind::Char) continue;
      // Run properties sit on the run, the parent of the text or drawing piece.
      pugi::xml_node rPr = piece.node.parent().child("w:rPr");
      // Only a run that says so, or whose character style may, is raised or lowered.
      if (!rPr.child("w:vertAlign") && !rPr.child("w:rStyle")) continue;
      const QVector<pugi::xml_node> chain = styles_.RunChain(rPr, pPr);
      const std::string align = Lookup(chain, "w:vertAlign", "w:val").value();
      if (align != "superscript" && align != "subscript") continue;
      const double size = ScriptSizePt(SizeOf(rPr, pPr));
      const int offset = piece.start - info.start;
      // A piece that directly follows the last scaled span at the same size extends it: spans at
      // offset 3 of length 2 and offset 5 of length 1 become one span of length 3.
      if (!p.scaled.isEmpty() && p.scaled.back().offset + p.scaled.back().length == offset &&
          p.scaled.back().sizePt == size)
        p.scaled.back().length += piece.length;
      else
        p.scaled.append({offset, piece.length, size});
    }
  }

  // The largest font size among the paragraph's runs (the mark's when it has none).
  double FontSize(const ParagraphInfo& info, pugi::xml_node pPr) {
    double largest = 0;
    // Searches the whole subtree of the paragraph, so runs nested in hyperlinks or fields count as
    // well.
    for (pugi::xpath_node r : info.node.select_nodes(".//w:r")) {
      bool inTextBox = false;  // runs of text boxes do not set the paragraph's lines
      // Walks up from the run to the paragraph, marking the run when any ancestor on the way is
      // text box content.
      for (pugi::xml_node up = r.node().parent(); up && up != info.node; up = up.parent())
        inTextBox = inTextBox || Is(up, "w:txbxContent");
      if (!inTextBox) largest = std::max(largest, SizeOf(r.node().child("w:rPr"), pPr));
    }
    // With no runs, or none outside text boxes, the paragraph mark's run properties give the size.
    return largest > 0 ? largest : SizeOf(pPr.child("w:rPr"), pPr);
  }

  double SizeOf(pugi::xml_node rPr, pugi::xml_node pPr) {
    const QVector<pugi::xml_node> chain = styles_.RunChain(rPr, pPr);
    pugi::xml_attribute east = Lookup(chain, "w:szCs", "w:val");
    pugi::xml_attribute sz = Lookup(chain, "w:sz", "w:val");
    // Sizes are in half-points (w:sz="24" is 12 pt); w:sz is preferred to w:szCs at any depth of
    // the chain.
    if (sz) return sz.as_double() / 2.0;
    if (east) return east.as_double() / 2.0;
    return 10.0;  // Word's size when nothing sets one
  }

  TableLayout Table(int t) {
    const TableInfo& info = ix_.tables()[t];
    TableLayout table;
    table.start = info.start;
    table.end = info.end;
    for (int r : info.rows) {
      const RowInfo& row = ix_.rows()[r];
      RowLayout out;
      out.start = row.start;
      out.end = row.end;
      pugi::xml_node trPr = row.node.child("w:trPr");
      if (pugi::xml_node h = trPr.child("w:trHeight")) {
        // A row height with no w:hRule, or an unknown one, is treated as at least that height.
        out.heightPt = Twips(h.attribute("w:val"));
        const std::string rule = h.attribute("w:hRule").value();
        out.heightRule = rule == "exact"  ? RowLayout::HeightRule::Exact
                         : rule == "auto" ? RowLayout::HeightRule::Auto
                                          : RowLayout::HeightRule::AtLeast;
      }
      out.cantSplit = OnOff(trPr, "w:cantSplit");
      out.repeatsAsHeader = OnOff(trPr, "w:tblHeader");
      for (int c : row.cells) {
        const CellInfo& cell = ix_.cells()[c];
        pugi::xml_node tcPr = cell.node.child("w:tcPr");
        CellLayout cl;
        pugi::xml_node w = tcPr.child("w:tcW");
        // Percentage widths are not in twips, so such a cell keeps the default width.
        if (std::strcmp(w.attribute("w:type").value(), "pct") != 0)
          cl.widthPt = Twips(w.attribute("w:w"));
        // A missing, zero or negative w:gridSpan counts as spanning one grid column.
        cl.gridSpan = std::max(1, tcPr.child("w:gridSpan").attribute("w:val").as_int(1));
        // A w:vMerge without w:val, or with any value but "restart", continues the merge from the
        // cell above.
        if (pugi::xml_node v = tcPr.child("w:vMerge"))
          cl.continuesVerticalMerge = std::strcmp(v.attribute("w:val").value(), "restart") != 0;
        // Scans every paragraph of the index to collect those belonging to this cell, in story
        // order.
        for (int p = 0; p < ix_.paragraphs().size(); ++p)
          if (ix_.paragraphs()[p].cell == c) cl.paragraphs.append(Paragraph(p));
        out.cells.append(cl);
      }
      table.rows.append(out);
    }
    return table;
  }

  static void FillSection(SectionLayout& s, pugi::xml_node sectPr) {
    // Without a w:sectPr the section keeps the values SectionLayout starts with.
    if (!sectPr) return;
    pugi::xml_node size = sectPr.child("w:pgSz");
    s.pageWidthPt = Twips(size.attribute("w:w"), s.pageWidthPt);
    s.pageHeightPt = Twips(size.attribute("w:h"), s.pageHeightPt);
    pugi::xml_node margins = sectPr.child("w:pgMar");
    // Top and bottom margins lose their sign, so w:top="-1440" gives a 72 pt margin like "1440".
    s.marginTopPt = std::abs(Twips(margins.attribute("w:top"), s.marginTopPt));
    s.marginBottomPt = std::abs(Twips(margins.attribute("w:bottom"), s.marginBottomPt));
    s.marginLeftPt = Twips(margins.attribute("w:left"), s.marginLeftPt);
    s.marginRightPt = Twips(margins.attribute("w:right"), s.marginRightPt);
    pugi::xml_node grid = sectPr.child("w:docGrid");
    const std::string gridType = grid.attribute("w:type").value();
    // The line pitch counts only when the document grid snaps lines; otherwise it is zero.
    s.linePitchPt = gridType == "lines" || gridType == "linesAndChars"
                        ? Twips(grid.attribute("w:linePitch"))
                        : 0;
    // A missing w:type means the section starts on a new page; a "nextColumn" start is laid out as
    // continuous.
    const std::string type = ChildVal(sectPr, "w:type", "nextPage");
    s.start = type == "continuous" || type == "nextColumn" ? SectionLayout::Start::Continuous
              : type == "evenPage"                         ? SectionLayout::Start::EvenPage
              : type == "oddPage"                          ? SectionLayout::Start::OddPage
                                                           : SectionLayout::Start::NextPage;
  }

  const StoryIndex& ix_;
  StyleSheet styles_;
  const Story& main_;
};

}  // namespace

DocumentLayout BuildLayout(const Story& main, pugi::xml_node styles) {
  return Builder(main, styles).Build();
}

}  // namespace qelm::word::docx
