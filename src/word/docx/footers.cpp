// Sections of the main text and their footers; the view's seek into the
// current page footer.
#include "word/automation_error.h"
#include "word/docx/docx_range.h"
#include "word/docx/ooxml.h"
#include "word/wd_constants.h"

namespace qelm::word::docx {

namespace {

using DocPtr = std::shared_ptr<DocxDocument>;

// The properties node of one section and the half-open span of main text it covers.
struct SectionSpan {
  pugi::xml_node sectPr;
  int start;
  int end;
};

// Each paragraph outside tables that ends a section closes one span, and the body's own w:sectPr
// closes the last span, so there is always at least one section. A break at 40 in text of length
// 100 gives 0..40 and 40..100. The last node is null when the body has no w:sectPr.
QVector<SectionSpan> SectionSpans(Story& main) {
  QVector<SectionSpan> out;
  const StoryIndex& ix = main.index();
  int start = 0;
  for (const ParagraphInfo& p : ix.paragraphs()) {
    if (p.cell >= 0 || !p.endsSection) continue;
    out.append({p.node.child("w:pPr").child("w:sectPr"), start, p.end()});
    start = p.end();
  }
  out.append({main.root().child("w:sectPr"), start, ix.length()});
  return out;
}

// Maps the three footer constants to w:type values. Any other index throws.
const char* FooterType(int index) {
  switch (index) {
    case wdHeaderFooterPrimary:
      return "default";
    case wdHeaderFooterFirstPage:
      return "first";
    case wdHeaderFooterEvenPages:
      return "even";
    default:
      throw OutOfRange(QStringLiteral("there is no footer %1 (1 to 3)").arg(index));
  }
}

pugi::xml_node FooterReference(pugi::xml_node sectPr, const char* type) {
  for (pugi::xml_node ref : sectPr.children("w:footerReference")) {
    const char* t = ref.attribute("w:type").value();
    // A reference without w:type counts as the default type.
    if (std::strcmp(*t ? t : "default", type) == 0) return ref;
  }
  return {};
}

// The footer part a section shows for a type: its own, else the nearest
// earlier section's; empty when none has one.
QString ShownFooter(DocxDocument& doc, const QVector<SectionSpan>& sections, int section,
                    const char* type, bool* own) {
  // Walks back from this section towards the first. For example, if section 2 has no reference but
  // section 0 does, section 0's part is returned and *own is set to false.
  for (int i = section; i >= 0; --i) {
    pugi::xml_node ref = FooterReference(sections[i].sectPr, type);
    if (ref) {
      if (own) *own = i == section;
      return doc.FooterPartOfId(ToQ(ref.attribute("r:id").value()));
    }
  }
  if (own) *own = false;
  return QString();
}

// The range of a footer that no section has yet: empty, and made real by the
// first text written into it.
class MissingFooterRange : public word::Range {
 public:
  MissingFooterRange(DocPtr doc, int section, const char* type)
      : doc_(std::move(doc)), section_(section), type_(type) {}
  int Start() const override { return 0; }
  int End() const override { return 0; }
  void SetStart(int) override {}
  void SetEnd(int) override {}
  QString Text() const override { return QString(); }
  void SetText(const QString& text) override {
    // Writing an empty text leaves the footer uncreated.
    if (text.isEmpty()) return;
    // The sections are recomputed at write time, and section_ indexes that fresh list.
    const QVector<SectionSpan> sections = SectionSpans(doc_->main());
    // CreateFooter adds the part and this section's reference, then the text is written at the
    // start of the new footer.
    Story& story = doc_->FooterStory(doc_->CreateFooter(sections[section_].sectPr, type_));
    story.SetText(0, 0, text);
  }
  void Select() override { throw WrongState(QStringLiteral("the footer does not exist")); }
  void Copy() override {}
  void Delete() override {}
  std::shared_ptr<TableCollection> Tables() override {
    throw WrongState(QStringLiteral("the footer does not exist"));
  }
  // Information is answered as for the start of the main text.
  int Information(int type) const override { return doc_->Information(doc_->main(), 0, 0, type); }

 private:
  DocPtr doc_;
  int section_;
  const char* type_;
};

class DocxFooter : public HeaderFooter {
 public:
  DocxFooter(DocPtr doc, int section, const char* type)
      : doc_(std::move(doc)), section_(section), type_(type) {}
  // True only when this section has a reference of its own. An inherited footer does not count.
  bool Exists() const override {
    bool own = false;
    ShownFooter(*doc_, SectionSpans(doc_->main()), section_, type_, &own);
    return own;
  }
  RangePtr Range() override {
    const QString part = ShownFooter(*doc_, SectionSpans(doc_->main()), section_, type_, nullptr);
    // When no section up to this one has the footer, a MissingFooterRange is returned, and it
    // creates the footer on the first non-empty write.
    if (part.isEmpty()) return std::make_shared<MissingFooterRange>(doc_, section_, type_);
    Story& story = doc_->FooterStory(part);
    // The range spans the whole footer story.
    return std::make_shared<DocxRange>(doc_, &story, 0, story.length());
  }

 private:
  DocPtr doc_;
  int section_;
  const char* type_;
};

class DocxFooters : public FooterCollection {
 public:
  DocxFooters(DocPtr doc, int section) : doc_(std::move(doc)), section_(section) {}
  // Always three: primary, first page and even pages.
  int Count() const override { return 3; }
  std::shared_ptr<HeaderFooter> Item(int index) override {
    return std::make_shared<DocxFooter>(doc_, section_, FooterType(index));
  }

 private:
  DocPtr doc_;
  int section_;
};

class DocxSection : public Section {
 public:
  DocxSection(DocPtr doc, int section) : doc_(std::move(doc)), section_(section) {}
  RangePtr Range() override {
    // value() yields a span with a null node and 0..0 for an index past the end.
    const SectionSpan s = SectionSpans(doc_->main()).value(section_);
    return std::make_shared<DocxRange>(doc_, &doc_->main(), s.start, s.end);
  }
  std::shared_ptr<FooterCollection> Footers() override {
    return std::make_shared<DocxFooters>(doc_, section_);
  }

 private:
  DocPtr doc_;
  int section_;
};

class DocxSections : public SectionCollection {
 public:
  explicit DocxSections(DocPtr doc) : doc_(std::move(doc)) {}
  int Count() const override { return int(SectionSpans(doc_->main()).size()); }
  std::shared_ptr<Section> Item(int index) override {
    if (index < 1 || index > Count())
      throw OutOfRange(QStringLiteral("there is no section %1").arg(index));
    return std::make_shared<DocxSection>(doc_, index - 1);
  }

 private:
  DocPtr doc_;
};

}  // namespace

std::shared_ptr<SectionCollection> DocxDocument::Sections() {
  return std::make_shared<DocxSections>(shared_from_this());
}

Story& DocxDocument::FooterStory(const QString& partName) {
  // Each part name gets one Story, cached in footers_, so ranges handed out earlier keep pointing
  // at the same object.
  auto it = footers_.find(partName);
  if (it != footers_.end()) return *it->second;
  XmlPart* part = Part(partName);
  // Only a part whose root is w:ftr is accepted.
  if (!part || !Is(part->root(), "w:ftr"))
    throw AutomationError(QStringLiteral("the footer part %1 is missing").arg(partName));
  // The story is given the document's revision_ counter.
  auto story = std::make_unique<Story>(part, part->root(), &revision_);
  Story& ref = *story;
  footers_[partName] = std::move(story);
  return ref;
}

QString DocxDocument::CreateFooter(pugi::xml_node sectPr, const char* type) {
  // A missing section node is created at the end of the main story's root.
  if (!sectPr) sectPr = main_->root().append_child("w:sectPr");
  QString name;
  // Takes the first free name in the order footer1.xml, footer2.xml, and so on.
  for (int n = 1;; ++n) {
    name = QStringLiteral("word/footer%1.xml").arg(n);
    if (!Part(name)) break;
  }
  AddPart(name,
          QByteArray(
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:ftr xmlns:w=\"") +
              kNsWordMain + "\" xmlns:r=\"" + kNsRelationships + "\"><w:p/></w:ftr>",
          kCtFooter);
  // Only the file name is written into the relationship's target.
  const QString id = DocumentRelationships().Add(kRelFooter, name.mid(name.lastIndexOf(u'/') + 1));
  pugi::xml_node after;
  // The new reference goes after the last header or footer reference, or first in w:sectPr when
  // there is none. This keeps references ahead of the other section properties.
  for (pugi::xml_node n : sectPr.children())
    if (Is(n, "w:headerReference") || Is(n, "w:footerReference")) after = n;
  pugi::xml_node ref = after ? sectPr.insert_child_after("w:footerReference", after)
                             : sectPr.prepend_child("w:footerReference");
  ref.append_attribute("w:type") = type;
  ref.append_attribute("r:id") = ToUtf8(id).c_str();
  pugi::xml_node root = main_->part().root();
  // The r: prefix must be declared on the root for the r:id just written.
  if (!root.attribute("xmlns:r")) root.append_attribute("xmlns:r") = kNsRelationships;
  main_->Changed();
  return name;
}

void DocxDocument::SetSeekView(int view) {
  if (view == seekView_) return;
  // Returning to the main text restores the main selection saved when the footer was entered.
  if (view == wdSeekMainDocument) {
    selection_ = mainSelection_;
    seekView_ = view;
    return;
  }
  if (view != wdSeekCurrentPageFooter)
    throw NotSupported(QStringLiteral("SeekView %1 is not supported").arg(view));
  Story& main = *main_;
  // The section is chosen from the current selection if it is in the main text, otherwise from the
  // saved main selection.
  const int position = selection_.story == &main ? selection_.start : mainSelection_.start;
  const QVector<SectionSpan> sections = SectionSpans(main);
  int section = int(sections.size()) - 1;
  // Picks the first section whose end lies past the position, otherwise the last. With spans 0..40
  // and 40..100, position 40 gives the second.
  for (int i = 0; i < sections.size(); ++i)
    if (position < sections[i].end) {
      section = i;
      break;
    }
  QString part = ShownFooter(*this, sections, section, "default", nullptr);
  // A default footer is created when the section shows none, so the seek always lands in a footer.
  if (part.isEmpty()) part = CreateFooter(sections[section].sectPr, "default");
  // Saved before the selection moves into the footer, so that returning to the main view restores
  // it.
  if (selection_.story == &main) mainSelection_ = selection_;
  Story& footer = FooterStory(part);
  selection_ = {&footer, 0, 0};
  seekView_ = view;
}

}  // namespace qelm::word::docx
