/*
 * Reads a table cell of the main story into rich text and writes rich text back into one. The
 * reader keeps paragraphs with their centring, runs with bold, italic and vertical alignment
 * (merging neighbouring text of the same look), and inline pictures with their bytes and size;
 * anything it cannot represent raises NotSupported. The writer replaces the cell's paragraphs,
 * using the first old paragraph's remaining formatting as the base of every new paragraph and run,
 * and keeps the cell's bookmark markers. Both entry points find the cell by its exact start
 * position in the story index.
 */
#include "word/docx/cell_text.h"

#include "word/docx/property_order.h"

#include "word/automation_error.h"
#include "word/docx/ooxml.h"

#include <algorithm>
#include <cmath>

namespace qelm::word::docx {

namespace {

// Extents in EMU are divided by this on reading and multiplied by it on writing, so 100 pt is
// 1270000.
constexpr double kEmuPerPoint = 12700;
constexpr const char* kNsDrawingWord =
    "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
constexpr const char* kNsDrawingMain = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr const char* kNsPicture = "http://schemas.openxmlformats.org/drawingml/2006/picture";

// Bookmark markers are what a rewritten cell carries over from its old paragraphs.
bool IsMarkerNode(pugi::xml_node n) { return Is(n, "w:bookmarkStart") || Is(n, "w:bookmarkEnd"); }

// ---- reading ----

class CellReader {
 public:
  explicit CellReader(DocxDocument& doc) : doc_(doc) {}

  RichText Read(pugi::xml_node tc) {
    RichText text;
    // Only direct children are read: each w:p becomes one paragraph, and other children such as
    // the cell's properties are skipped.
    for (pugi::xml_node n : tc.children()) {
      // This check comes before the paragraph test, so a nested table raises instead of being
      // dropped.
      if (Is(n, "w:tbl")) throw NotSupported(QStringLiteral("the cell holds a table"));
      if (!Is(n, "w:p")) continue;
      RichParagraph p;
      // Centring is the only paragraph property read; any other alignment reads as not centred.
      p.centered = std::strcmp(ChildVal(n.child("w:pPr"), "w:jc"), "center") == 0;
      Inline(n, p);
      text.append(p);
    }
    return text;
  }

 private:
  // Runs inside hyperlinks, smart tags, insertions, simple fields and custom XML are read as if
  // they stood in the paragraph; any other wrapper is passed over with its text.
  void Inline(pugi::xml_node parent, RichParagraph& p) {
    for (pugi::xml_node n : parent.children()) {
      if (Is(n, "w:r"))
        Run(n, p);
      else if (Is(n, "w:hyperlink") || Is(n, "w:smartTag") || Is(n, "w:ins") ||
               Is(n, "w:fldSimple") || Is(n, "w:customXml"))
        Inline(n, p);
    }
  }

  void Run(pugi::xml_node r, RichParagraph& p) {
    pugi::xml_node rPr = r.child("w:rPr");
    // Only bold, italic and vertical alignment are read; other run formatting comes back only
    // through the writer's base.
    RichRun look;
    look.bold = OnOff(rPr, "w:b");
    look.italic = OnOff(rPr, "w:i");
    const std::string vert = ChildVal(rPr, "w:vertAlign");
    look.align = vert == "superscript" ? VerticalAlign::Superscript
                 : vert == "subscript" ? VerticalAlign::Subscript
                                       : VerticalAlign::Baseline;
    auto add = [&](const QString& s) {
      // Text joins the previous item when that item has the same look and is not a picture, so "a"
      // and "b" in two plain runs read as one run "ab".
      if (p.items.isEmpty() || p.items.back().isPicture || !SameLook(p.items.back().run, look)) {
        RichInline item;
        item.run = look;
        p.items.append(item);
      }
      p.items.back().run.text += s;
    };
    for (pugi::xml_node c : r.children()) {
      if (c.type() != pugi::node_element) continue;
      if (Is(c, "w:t")) {
        add(ToQ(c.text().get()));
      } else if (Is(c, "w:tab") || Is(c, "w:ptab")) {
        add(QStringLiteral("\t"));
      } else if (Is(c, "w:br")) {
        // A line break becomes \v, as w:cr does; a page break has no place in a cell's rich text.
        if (std::strcmp(c.attribute("w:type").value(), "page") == 0)
          throw NotSupported(QStringLiteral("the cell holds a page break"));
        add(QStringLiteral("\v"));
      } else if (Is(c, "w:cr")) {
        add(QStringLiteral("\v"));
      } else if (Is(c, "w:noBreakHyphen")) {
        add(QString(QChar(0x2011)));
      } else if (Is(c, "w:softHyphen")) {
        add(QString(QChar(0x00AD)));
      } else if (Is(c, "w:sym")) {
        // w:char is hexadecimal. Codes from F000 up are shifted down by F000, so "F041" gives
        // 0x41, and an unreadable or zero code gives '?'.
        const uint code = QString::fromUtf8(c.attribute("w:char").value()).toUInt(nullptr, 16);
        add(QString(QChar(code >= 0xF000 ? code - 0xF000 : code ? code : u'?')));
      } else if (Is(c, "w:drawing")) {
        Picture(c, p);
      } else if (Is(c, "w:pict") || Is(c, "w:object") || Is(c, "mc:AlternateContent")) {
        throw NotSupported(QStringLiteral("the cell holds an object other than a picture"));
      }
    }
  }

  static bool SameLook(const RichRun& a, const RichRun& b) {
    return a.bold == b.bold && a.italic == b.italic && a.align == b.align;
  }

  void Picture(pugi::xml_node drawing, RichParagraph& p) {
    // Only an inline drawing whose blip names an existing part is read; an anchored drawing or a
    // broken relationship raises.
    pugi::xml_node inlined = drawing.child("wp:inline");
    pugi::xml_node blip = inlined.select_node(".//a:blip").node();
    const QString id = ToQ(blip.attribute("r:embed").value());
    const QString part = id.isEmpty() ? QString() : doc_.PartOfRelationship(id);
    if (!inlined || part.isEmpty())
      throw NotSupported(QStringLiteral("the cell holds a picture that is not an inline image"));
    RichInline item;
    item.isPicture = true;
    // The relationship id is kept so that writing the cell back can reuse the stored image instead
    // of adding a copy.
    item.picture.source = id;
    item.picture.bytes = doc_.PartBytes(part);
    const QString suffix = part.section(u'.', -1).toLower();
    // The extension comes from the part's name, lower-cased, with jpg read as jpeg.
    item.picture.extension = suffix == QLatin1String("jpg") ? QStringLiteral("jpeg") : suffix;
    pugi::xml_node extent = inlined.child("wp:extent");
    // For example, cx 1270000 gives 100 pt.
    item.picture.widthPt = extent.attribute("cx").as_double() / kEmuPerPoint;
    item.picture.heightPt = extent.attribute("cy").as_double() / kEmuPerPoint;
    p.items.append(item);
  }

  DocxDocument& doc_;
};

// ---- writing ----

class CellWriter {
 public:
  CellWriter(DocxDocument& doc, pugi::xml_node tc) : doc_(doc), tc_(tc) {}

  void Write(const RichText& text) {
    // The base must be taken before the old paragraphs are removed, because it is copied from the
    // first of them.
    TakeBase();
    // Markers are copied into a document of their own because their source nodes are deleted
    // below. Only markers that are direct children of a paragraph are kept, and all of them go
    // into the first new paragraph.
    std::vector<pugi::xml_node> markers;
    for (pugi::xml_node p : tc_.children("w:p"))
      for (pugi::xml_node n : p.children())
        if (IsMarkerNode(n)) markers.push_back(n);
    pugi::xml_document keptMarkers;
    for (pugi::xml_node m : markers) keptMarkers.append_copy(m);
    // Only w:p children are removed, so the cell's own properties stay.
    for (pugi::xml_node p = tc_.child("w:p"); p;) {
      pugi::xml_node next = p.next_sibling("w:p");
      tc_.remove_child(p);
      p = next;
    }
    // Empty rich text still writes one empty paragraph, since a cell must hold at least one
    // paragraph.
    const RichText paragraphs = text.isEmpty() ? RichText{RichParagraph{}} : text;
    bool first = true;
    for (const RichParagraph& para : paragraphs) {
      pugi::xml_node p = tc_.append_child("w:p");
      Properties(p, para);
      if (first)
        for (pugi::xml_node m : keptMarkers.children()) p.append_copy(m);
      first = false;
      for (const RichInline& item : para.items) {
        // Runs with empty text are skipped, while pictures are always written.
        if (item.isPicture)
          Picture(p, item.picture);
        else if (!item.run.text.isEmpty())
          Run(p, item.run);
      }
    }
  }

 private:
  // The paragraph and run properties of the cell's first paragraph, without
  // what the rich text decides itself.
  void TakeBase() {
    // With no first paragraph or no pPr there is no paragraph base, and each paragraph then gets
    // properties only when it needs them.
    pugi::xml_node first = tc_.child("w:p");
    if (pugi::xml_node pPr = first.child("w:pPr")) {
      pugi::xml_node copy = base_.append_copy(pPr);
      copy.remove_child("w:jc");
      copy.remove_child("w:pageBreakBefore");
      copy.remove_child("w:sectPr");
      copy.remove_child("w:pPrChange");
      basePPr_ = copy;
    }
    // The run base is the first run's properties found anywhere in the paragraph, else the
    // paragraph mark's.
    pugi::xml_node rPr = first.select_node(".//w:r/w:rPr").node();
    if (!rPr) rPr = first.child("w:pPr").child("w:rPr");
    if (rPr) {
      pugi::xml_node copy = base_.append_copy(rPr);
      copy.set_name("w:rPr");
      // Everything the rich text sets itself is dropped, along with shading, highlighting, the
      // character style and tracked changes, so the first run's emphasis is not copied onto every
      // run.
      for (const char* drop : {"w:b", "w:bCs", "w:i", "w:iCs", "w:vertAlign", "w:shd",
                               "w:highlight", "w:rStyle", "w:rPrChange"})
        copy.remove_child(drop);
      baseRPr_ = copy;
    }
  }

  void Properties(pugi::xml_node p, const RichParagraph& para) {
    const bool picture = std::any_of(para.items.begin(), para.items.end(),
                                     [](const RichInline& i) { return i.isPicture; });
    // A paragraph with no base, no centring and no picture is written without w:pPr.
    if (!basePPr_ && !para.centered && !picture) return;
    pugi::xml_node pPr = basePPr_ ? p.append_copy(basePPr_) : p.append_child("w:pPr");
    if (picture) {
      // A picture's line grows with it: exactly spaced lines would clip it.
      pugi::xml_node spacing = OrderedProperty(pPr, "w:spacing", ParagraphPropertyOrder());
      spacing.remove_attribute("w:line");
      spacing.remove_attribute("w:lineRule");
      spacing.append_attribute("w:line") = "240";
      spacing.append_attribute("w:lineRule") = "auto";
    }
    if (para.centered)
      OrderedProperty(pPr, "w:jc", ParagraphPropertyOrder()).append_attribute("w:val") = "center";
    // A base that held only the removed properties leaves an empty w:pPr, which is dropped here.
    if (!pPr.first_child()) p.remove_child(pPr);
  }

  pugi::xml_node RunWith(pugi::xml_node p, bool bold, bool italic, VerticalAlign align) {
    pugi::xml_node r = p.append_child("w:r");
    pugi::xml_node rPr = baseRPr_ ? r.append_copy(baseRPr_) : r.append_child("w:rPr");
    if (bold) {
      // Bold and italic are each set twice, for ordinary and for complex-script text.
      OrderedProperty(rPr, "w:b", RunPropertyOrder());
      OrderedProperty(rPr, "w:bCs", RunPropertyOrder());
    }
    if (italic) {
      OrderedProperty(rPr, "w:i", RunPropertyOrder());
      OrderedProperty(rPr, "w:iCs", RunPropertyOrder());
    }
    if (align != VerticalAlign::Baseline)
      OrderedProperty(rPr, "w:vertAlign", RunPropertyOrder()).append_attribute("w:val") =
          align == VerticalAlign::Superscript ? "superscript" : "subscript";
    // Likewise, an empty w:rPr is not kept.
    if (!rPr.first_child()) r.remove_child(rPr);
    return r;
  }

  void Run(pugi::xml_node p, const RichRun& run) {
    pugi::xml_node r = RunWith(p, run.bold, run.italic, run.align);
    AppendRunText(r, run.text);
  }

  void Picture(pugi::xml_node p, const RichPicture& picture) {
    QString id = picture.source;
    // A picture that was read from this document keeps its relationship while that relationship
    // still names a part; otherwise its bytes are added as a new image.
    if (id.isEmpty() || doc_.PartOfRelationship(id).isEmpty())
      id = doc_.AddImage(picture.bytes, picture.extension);
    // Points are converted to EMU and rounded, so 100 pt gives 1270000.
    const long long cx = std::llround(picture.widthPt * kEmuPerPoint);
    const long long cy = std::llround(picture.heightPt * kEmuPerPoint);
    // The largest id is looked up once per writer, and later pictures in the same write take the
    // following ids: with 4 as the largest, three pictures get 5, 6 and 7.
    if (nextDrawingId_ == 0) nextDrawingId_ = NextDrawingId();
    const int docPr = nextDrawingId_++;
    const std::string name = "图片 " + std::to_string(docPr);
    pugi::xml_node r = RunWith(p, false, false, VerticalAlign::Baseline);
    pugi::xml_node inl = r.append_child("w:drawing").append_child("wp:inline");
    inl.append_attribute("xmlns:wp") = kNsDrawingWord;
    for (const char* d : {"distT", "distB", "distL", "distR"}) inl.append_attribute(d) = "0";
    pugi::xml_node extent = inl.append_child("wp:extent");
    extent.append_attribute("cx") = cx;
    extent.append_attribute("cy") = cy;
    pugi::xml_node effect = inl.append_child("wp:effectExtent");
    for (const char* e : {"l", "t", "r", "b"}) effect.append_attribute(e) = "0";
    pugi::xml_node pr = inl.append_child("wp:docPr");
    pr.append_attribute("id") = docPr;
    pr.append_attribute("name") = name.c_str();
    pugi::xml_node locks =
        inl.append_child("wp:cNvGraphicFramePr").append_child("a:graphicFrameLocks");
    locks.append_attribute("xmlns:a") = kNsDrawingMain;
    locks.append_attribute("noChangeAspect") = "1";
    pugi::xml_node graphic = inl.append_child("a:graphic");
    graphic.append_attribute("xmlns:a") = kNsDrawingMain;
    pugi::xml_node data = graphic.append_child("a:graphicData");
    data.append_attribute("uri") = kNsPicture;
    pugi::xml_node pic = data.append_child("pic:pic");
    pic.append_attribute("xmlns:pic") = kNsPicture;
    pugi::xml_node nv = pic.append_child("pic:nvPicPr");
    pugi::xml_node cNvPr = nv.append_child("pic:cNvPr");
    cNvPr.append_attribute("id") = 0;
    cNvPr.append_attribute("name") = name.c_str();
    nv.append_child("pic:cNvPicPr");
    pugi::xml_node fill = pic.append_child("pic:blipFill");
    pugi::xml_node blip = fill.append_child("a:blip");
    blip.append_attribute("xmlns:r") = kNsRelationships;
    // The blip's r:embed is what ties the drawing to its image part.
    blip.append_attribute("r:embed") = ToUtf8(id).c_str();
    fill.append_child("a:stretch").append_child("a:fillRect");
    pugi::xml_node sp = pic.append_child("pic:spPr");
    pugi::xml_node xfrm = sp.append_child("a:xfrm");
    pugi::xml_node off = xfrm.append_child("a:off");
    off.append_attribute("x") = 0;
    off.append_attribute("y") = 0;
    pugi::xml_node ext = xfrm.append_child("a:ext");
    ext.append_attribute("cx") = cx;
    ext.append_attribute("cy") = cy;
    pugi::xml_node geometry = sp.append_child("a:prstGeom");
    geometry.append_attribute("prst") = "rect";
    geometry.append_child("a:avLst");
  }

  // Drawing ids are unique in the document: one past the largest in use.
  int NextDrawingId() const {
    // With no drawings in the main part, ids start at 1.
    int largest = 0;
    for (pugi::xpath_node d : doc_.main().root().select_nodes(".//wp:docPr"))
      largest = std::max(largest, d.node().attribute("id").as_int());
    return largest + 1;
  }

  DocxDocument& doc_;
  pugi::xml_node tc_;
  // basePPr_ and baseRPr_ point into base_, which owns the copies for as long as the writer lives.
  pugi::xml_document base_;
  pugi::xml_node basePPr_, baseRPr_;
  int nextDrawingId_ = 0;  // worked out at the first picture
};

pugi::xml_node CellAt(DocxDocument& doc, int cellStart) {
  const StoryIndex& ix = doc.main().index();
  // Only a position where a cell begins is accepted; any other position raises.
  const int c = ix.CellAt(cellStart);
  if (c < 0 || ix.cells()[c].start != cellStart)
    throw AutomationError(QStringLiteral("no table cell begins at position %1").arg(cellStart));
  return ix.cells()[c].node;
}

}  // namespace

RichText ReadCellText(DocxDocument& document, int cellStart) {
  return CellReader(document).Read(CellAt(document, cellStart));
}

void WriteCellText(DocxDocument& document, int cellStart, const RichText& text) {
  pugi::xml_node tc = CellAt(document, cellStart);
  CellWriter(document, tc).Write(text);
  // The main story is told of the change once, after the whole cell has been rewritten.
  document.main().Changed();
}

}  // namespace qelm::word::docx
