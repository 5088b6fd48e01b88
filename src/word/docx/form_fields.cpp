// Legacy form fields (FORMTEXT, FORMCHECKBOX) and the embedded controls that
// stand on them: a label is a bookmark around a shaded run, a check box a
// FORMCHECKBOX field named after it (or inside a bookmark of its name).
#include "word/automation_error.h"
#include "word/docx/docx_range.h"
#include "word/docx/ooxml.h"
#include "word/wd_constants.h"

#include <algorithm>

namespace qelm::word::docx {

namespace {

using DocPtr = std::shared_ptr<DocxDocument>;

// Form field data sits under the field's begin w:fldChar.
pugi::xml_node FfData(const FieldInfo& f) { return f.begin.child("w:ffData"); }

// Only text inputs and check boxes count. A w:ffData holding neither does not.
bool IsFormField(const FieldInfo& f) {
  pugi::xml_node ff = FfData(f);
  return ff && (ff.child("w:textInput") || ff.child("w:checkBox"));
}

// A bookmark's marker nodes and positions. Nodes stay null and positions stay -1 when absent; only
// the end is missing when there is no end marker.
struct Marked {
  pugi::xml_node start, end;
  int startPos = -1, endPos = -1;
  QString name;
};

Marked FindBookmark(const StoryIndex& ix, const QString& name) {
  Marked out;
  const int k = ix.BookmarkNamed(name);
  // A bookmark with no start marker is reported as not found.
  if (k < 0 || ix.bookmarks()[k].startMarker < 0) return out;
  const BookmarkInfo& b = ix.bookmarks()[k];
  const MarkerInfo& start = ix.markers()[b.startMarker];
  out.start = start.node;
  out.startPos = start.position;
  out.name = start.name;
  if (b.endMarker >= 0) {
    out.end = ix.markers()[b.endMarker].node;
    out.endPos = ix.markers()[b.endMarker].position;
  }
  return out;
}

// The form field named `name` (its own name first, then the bookmark around
// it), of the kind wanted (textInput/checkBox, or any when null); -1 if none.
int FindFormField(const StoryIndex& ix, const QString& name, const char* kind) {
  auto fits = [&](const FieldInfo& f) {
    return IsFormField(f) && (!kind || FfData(f).child(kind));
  };
  // The fields' own w:name values are searched first, across all fields, ignoring case.
  for (int i = 0; i < ix.fields().size(); ++i) {
    const FieldInfo& f = ix.fields()[i];
    if (fits(f) && ToQ(ChildVal(FfData(f), "w:name")).compare(name, Qt::CaseInsensitive) == 0)
      return i;
  }
  const Marked b = FindBookmark(ix, name);
  if (!b.start) return -1;
  for (int i = 0; i < ix.fields().size(); ++i) {
    const FieldInfo& f = ix.fields()[i];
    // Then the first fitting field whose begin lies in the bookmark, both ends included. For
    // bookmark 10..25, a field at 10 or 25 matches. Without an end marker (endPos -1), max leaves
    // only the start position.
    if (fits(f) && b.startPos <= f.position && f.position <= std::max(b.startPos, b.endPos))
      return i;
  }
  return -1;
}

// The next node in document order: the first child, else the next sibling of the nearest ancestor
// that has one. It is null after the last node.
pugi::xml_node NextInOrder(pugi::xml_node n) {
  if (n.first_child()) return n.first_child();
  while (n && !n.next_sibling()) n = n.parent();
  return n ? n.next_sibling() : n;
}

// Runs holding field characters or field instructions are not counted as text runs.
bool IsTextRun(pugi::xml_node r) {
  for (pugi::xml_node c : r.children())
    if (Is(c, "w:fldChar") || Is(c, "w:instrText")) return false;
  return true;
}

// The text-bearing runs between a bookmark's markers.
QVector<pugi::xml_node> RunsBetween(pugi::xml_node start, pugi::xml_node end) {
  QVector<pugi::xml_node> runs;
  if (!start || !end) return runs;
  // Walks every node after start in document order, so runs in later paragraphs are included. If
  // end is never met, the walk goes on to the end of the document.
  for (pugi::xml_node n = NextInOrder(start); n && n != end; n = NextInOrder(n))
    if (Is(n, "w:r") && IsTextRun(n)) runs.append(n);
  return runs;
}

// The place of w:shd in w:rPr: before the properties that follow it.
void SetShading(pugi::xml_node run, std::uint32_t oleColor) {
  pugi::xml_node rPr = ChildOrPrepend(run, "w:rPr");
  pugi::xml_node shd = rPr.child("w:shd");
  if (!shd) {
    pugi::xml_node after;
    for (const char* later : {"w:fitText", "w:vertAlign", "w:rtl", "w:cs", "w:em", "w:lang",
                              "w:eastAsianLayout", "w:specVanish", "w:oMath", "w:rPrChange"})
      if ((after = rPr.child(later))) break;
    shd = after ? rPr.insert_child_before("w:shd", after) : rPr.append_child("w:shd");
  }
  // oleColor keeps red in the low byte and blue in the third, while fill is written as RRGGBB. For
  // example, 0x00FF8000 gives "0080FF".
  const QString fill = QStringLiteral("%1%2%3")
                           .arg(oleColor & 0xFF, 2, 16, QChar(u'0'))
                           .arg((oleColor >> 8) & 0xFF, 2, 16, QChar(u'0'))
                           .arg((oleColor >> 16) & 0xFF, 2, 16, QChar(u'0'))
                           .toUpper();
  // Existing attributes are dropped, so the result is always a clear pattern with automatic color
  // and this fill.
  shd.remove_attributes();
  shd.append_attribute("w:val") = "clear";
  shd.append_attribute("w:color") = "auto";
  shd.append_attribute("w:fill") = ToUtf8(fill).c_str();
}

std::uint32_t Shading(pugi::xml_node run) {
  const QString fill = ToQ(run.child("w:rPr").child("w:shd").attribute("w:fill").value());
  bool ok = false;
  const std::uint32_t rgb = fill.toUInt(&ok, 16);
  // A missing, non-hex or not six-digit fill reads as white 0xFFFFFF. Otherwise RRGGBB is turned
  // back into low-red order, so "0080FF" gives 0xFF8000.
  if (!ok || fill.size() != 6) return 0xFFFFFF;
  return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

bool CheckBoxValue(pugi::xml_node checkBox) {
  // An explicit w:checked wins. Otherwise w:default decides, and it reads as off when missing.
  if (checkBox.child("w:checked")) return OnOff(checkBox, "w:checked");
  const std::string d = ChildVal(checkBox, "w:default", "0");
  return d == "1" || d == "true" || d == "on";
}

void SetCheckBoxValue(pugi::xml_node checkBox, bool checked) {
  // Writes w:checked with an explicit 1 or 0 and leaves w:default as it was.
  pugi::xml_node node = ChildOrAppend(checkBox, "w:checked");
  node.remove_attributes();
  node.append_attribute("w:val") = checked ? "1" : "0";
}

// The field's result runs are replaced by one run holding `text`.
void SetFieldResult(Story& story, const FieldInfo& f, const QString& text) {
  pugi::xml_node beginRun = f.begin.parent();
  pugi::xml_node endRun = f.end.parent();
  // Both field characters must sit in runs of the same parent. A missing end, or one in another
  // paragraph, is refused before anything is changed.
  if (!f.end || endRun.parent() != beginRun.parent())
    throw AutomationError(QStringLiteral("the form field %1 spans paragraphs and cannot be written")
                              .arg(ToQ(ChildVal(FfData(f), "w:name"))));
  pugi::xml_node separateRun = f.separate ? f.separate.parent() : pugi::xml_node();
  // A field without a separator gets one just before the end run, formatted like the begin run, so
  // there is a result area to write into.
  if (!separateRun) {
    separateRun = beginRun.parent().insert_child_before("w:r", endRun);
    if (pugi::xml_node rPr = beginRun.child("w:rPr")) separateRun.append_copy(rPr);
    separateRun.append_child("w:fldChar").append_attribute("w:fldCharType") = "separate";
  }
  pugi::xml_node properties;
  // The result takes the formatting of the first old result run that has any, else that of the
  // begin run.
  for (pugi::xml_node n = separateRun.next_sibling(); n && n != endRun; n = n.next_sibling())
    if (Is(n, "w:r") && n.child("w:rPr")) {
      properties = n.child("w:rPr");
      break;
    }
  if (!properties) properties = beginRun.child("w:rPr");
  // The new run is inserted before the end run, then every run between the separator and it is
  // removed. Non-run nodes such as bookmark markers stay.
  pugi::xml_node run = beginRun.parent().insert_child_before("w:r", endRun);
  if (properties) run.append_copy(properties);
  for (pugi::xml_node n = separateRun.next_sibling(); n && n != run;) {
    pugi::xml_node next = n.next_sibling();
    if (Is(n, "w:r")) n.parent().remove_child(n);
    n = next;
  }
  QString oneParagraph = text;
  // Line breaks become \v so the result stays in one paragraph. \r\n is replaced first so it
  // yields one \v, not two: "a\r\nb" becomes "a\vb".
  oneParagraph.replace(QStringLiteral("\r\n"), QStringLiteral("\v"))
      .replace(u'\r', u'\v')
      .replace(u'\n', u'\v');
  AppendRunText(run, oneParagraph);
  story.Changed();
}

// Keeps the begin node and finds the matching FieldInfo in the main text's index on every call.
class DocxFormField : public FormField {
 public:
  DocxFormField(DocPtr doc, pugi::xml_node begin) : doc_(std::move(doc)), begin_(begin) {}
  QString Name() const override { return ToQ(ChildVal(field().begin.child("w:ffData"), "w:name")); }
  int Type() const override {
    return FfData(field()).child("w:checkBox") ? wdFieldFormCheckBox : wdFieldFormTextInput;
  }
  QString Result() const override {
    const FieldInfo& f = field();
    if (pugi::xml_node cb = FfData(f).child("w:checkBox"))
      return CheckBoxValue(cb) ? QStringLiteral("1") : QStringLiteral("0");
    return doc_->main().Text(f.resultStart, f.resultEnd);
  }
  void SetResult(const QString& text) override {
    const FieldInfo f = field();
    if (pugi::xml_node cb = FfData(f).child("w:checkBox")) {
      // Only "1" or "true" (in any case, outer blanks ignored) checks the box. Any other text,
      // such as "yes", unchecks it.
      SetCheckBoxValue(
          cb, text.trimmed() == QStringLiteral("1") ||
                  text.trimmed().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0);
      doc_->main().Changed();
      return;
    }
    SetFieldResult(doc_->main(), f, text);
  }

 private:
  const FieldInfo& field() const {
    doc_->RequireLive(doc_->main(), begin_, "form field");
    for (const FieldInfo& f : doc_->main().index().fields())
      if (f.begin == begin_) return f;
    // Thrown when no indexed field begins at the kept node.
    throw WrongState(QStringLiteral("the form field has been deleted"));
  }
  DocPtr doc_;
  pugi::xml_node begin_;
};

class DocxFormFields : public FormFieldCollection {
 public:
  explicit DocxFormFields(DocPtr doc) : doc_(std::move(doc)) {}
  int Count() const override { return int(All().size()); }
  std::shared_ptr<FormField> Item(const QString& name) override {
    // Lookup by name accepts either kind, matched by the field's own name or by an enclosing
    // bookmark.
    const int i = FindFormField(doc_->main().index(), name, nullptr);
    if (i < 0) throw MissingControl(QStringLiteral("no form field named %1").arg(name));
    return std::make_shared<DocxFormField>(doc_, doc_->main().index().fields()[i].begin);
  }
  std::shared_ptr<FormField> Item(int index) override {
    const QVector<pugi::xml_node> all = All();
    if (index < 1 || index > all.size())
      throw OutOfRange(QStringLiteral("there is no form field %1").arg(index));
    return std::make_shared<DocxFormField>(doc_, all[index - 1]);
  }

 private:
  // The main text's text inputs and check boxes in index order. Item(int) numbers them from 1.
  QVector<pugi::xml_node> All() const {
    QVector<pugi::xml_node> out;
    for (const FieldInfo& f : doc_->main().index().fields())
      if (IsFormField(f)) out.append(f.begin);
    return out;
  }
  DocPtr doc_;
};

// A label found by bookmark name. Its caption is the text between the markers, and its back color
// is the shading of the text runs there.
class LabelControl : public word::Control {
 public:
  LabelControl(DocPtr doc, QString name) : doc_(std::move(doc)), name_(std::move(name)) {}
  QString Name() const override { return name_; }
  Kind ControlKind() const override { return Kind::Label; }
  QString Caption() const override {
    const Marked b = bookmark();
    // max keeps the span from going negative when the end position lies before the start.
    return doc_->main().Text(b.startPos, std::max(b.startPos, b.endPos));
  }
  void SetCaption(const QString& caption) override {
    const Marked b = bookmark();
    QVector<pugi::xml_node> runs = RunsBetween(b.start, b.end);
    pugi::xml_node run;
    if (runs.isEmpty()) {
      // With no text run in the bookmark, a new run is placed right after the start marker. It
      // takes the formatting of the nearest earlier sibling run that has any.
      run = b.start.parent().insert_child_after("w:r", b.start);
      for (pugi::xml_node n = b.start.previous_sibling(); n; n = n.previous_sibling())
        if (Is(n, "w:r") && n.child("w:rPr")) {
          run.append_copy(n.child("w:rPr"));
          break;
        }
    } else {
      // Otherwise the first run keeps only its formatting, and every other run in the bookmark is
      // removed, even in later paragraphs, so the caption ends up in one run.
      run = runs.takeFirst();
      for (pugi::xml_node n = run.first_child(); n;) {
        pugi::xml_node next = n.next_sibling();
        if (!Is(n, "w:rPr")) run.remove_child(n);
        n = next;
      }
      for (pugi::xml_node other : runs) other.parent().remove_child(other);
    }
    AppendRunText(run, caption);
    doc_->main().Changed();
  }
  std::uint32_t BackColor() const override {
    const Marked b = bookmark();
    // The first shaded run decides and unshaded runs are skipped. When no run is shaded, the color
    // reads as white.
    for (pugi::xml_node run : RunsBetween(b.start, b.end))
      if (run.child("w:rPr").child("w:shd")) return Shading(run);
    return 0xFFFFFF;
  }
  void SetBackColor(std::uint32_t oleColor) override {
    const Marked b = bookmark();
    QVector<pugi::xml_node> runs = RunsBetween(b.start, b.end);
    if (runs.isEmpty()) {
      // An empty label first gets an empty run, so that there is a run to shade.
      SetCaption(QString());
      runs = RunsBetween(b.start, b.end);
    }
    for (pugi::xml_node run : runs) SetShading(run, oleColor);
    doc_->main().Changed();
  }
  bool Value() const override { throw Missing("Value"); }
  void SetValue(bool) override { throw Missing("Value"); }
  bool Enabled() const override { throw Missing("Enabled"); }
  void SetEnabled(bool) override { throw Missing("Enabled"); }

 private:
  NotSupported Missing(const char* member) const {
    return NotSupported(
        QStringLiteral("the label %1 has no member %2").arg(name_, QString::fromUtf8(member)));
  }
  Marked bookmark() const {
    Marked b = FindBookmark(doc_->main().index(), name_);
    // A label needs both markers. A bookmark missing either counts as no control.
    if (!b.start || !b.end) throw MissingControl(QStringLiteral("no control named %1").arg(name_));
    return b;
  }
  DocPtr doc_;
  QString name_;
};

// Looks its field up by name on every call, among check boxes only. Caption reads as empty, and
// setting the caption or reading or setting the back color throws.
class CheckBoxControl : public word::Control {
 public:
  CheckBoxControl(DocPtr doc, QString name) : doc_(std::move(doc)), name_(std::move(name)) {}
  QString Name() const override { return name_; }
  Kind ControlKind() const override { return Kind::CheckBox; }
  QString Caption() const override { return QString(); }
  void SetCaption(const QString&) override { throw Missing("Caption"); }
  std::uint32_t BackColor() const override { throw Missing("BackColor"); }
  void SetBackColor(std::uint32_t) override { throw Missing("BackColor"); }
  bool Value() const override { return CheckBoxValue(ffData().child("w:checkBox")); }
  void SetValue(bool checked) override {
    SetCheckBoxValue(ffData().child("w:checkBox"), checked);
    doc_->main().Changed();
  }
  bool Enabled() const override {
    pugi::xml_node ff = ffData();
    // A missing w:enabled means enabled.
    return !ff.child("w:enabled") || OnOff(ff, "w:enabled");
  }
  void SetEnabled(bool enabled) override {
    pugi::xml_node ff = ffData();
    pugi::xml_node node = ff.child("w:enabled");
    if (!node) {
      pugi::xml_node name = ff.child("w:name");
      // A new w:enabled goes right after w:name, or first in w:ffData when there is no name.
      node = name ? ff.insert_child_after("w:enabled", name) : ff.prepend_child("w:enabled");
    }
    node.remove_attributes();
    // Enabled is written as a bare w:enabled; disabled adds w:val 0.
    if (!enabled) node.append_attribute("w:val") = "0";
    doc_->main().Changed();
  }

 private:
  NotSupported Missing(const char* member) const {
    return NotSupported(
        QStringLiteral("the check box %1 has no member %2").arg(name_, QString::fromUtf8(member)));
  }
  pugi::xml_node ffData() const {
    const StoryIndex& ix = doc_->main().index();
    const int i = FindFormField(ix, name_, "w:checkBox");
    if (i < 0) throw MissingControl(QStringLiteral("no control named %1").arg(name_));
    return FfData(ix.fields()[i]);
  }
  DocPtr doc_;
  QString name_;
};

}  // namespace

std::shared_ptr<FormFieldCollection> DocxDocument::FormFields() {
  return std::make_shared<DocxFormFields>(shared_from_this());
}

std::shared_ptr<word::Control> DocxDocument::Control(const QString& name) {
  const StoryIndex& ix = main_->index();
  // A check box field of that name is tried before any bookmark, so a bookmark around a check box
  // yields the check box, not a label.
  if (FindFormField(ix, name, "w:checkBox") >= 0)
    return std::make_shared<CheckBoxControl>(shared_from_this(), name);
  if (FindBookmark(ix, name).start) return std::make_shared<LabelControl>(shared_from_this(), name);
  throw MissingControl(QStringLiteral("no control named %1").arg(name));
}

}  // namespace qelm::word::docx
