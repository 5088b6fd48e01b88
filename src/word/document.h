// A document of the running Word: its main text, bookmarks, tables, form
// fields, embedded controls, variables, sections with their footers, the
// protection, and saving. Names (bookmarks, controls, form fields, variables)
// match without regard to case.
#pragma once

#include "word/range.h"
#include "word/table.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace qelm::word {

class Selection;

class Bookmark {
 public:
  virtual ~Bookmark() = default;
  virtual QString Name() const = 0;
  virtual RangePtr Range() = 0;
};

class BookmarkCollection {
 public:
  virtual ~BookmarkCollection() = default;
  virtual int Count() const = 0;
  virtual bool Exists(const QString& name) const = 0;
  // In document order; by name raises "no bookmark named NAME" when missing.
  virtual std::shared_ptr<Bookmark> Item(int index) = 0;
  virtual std::shared_ptr<Bookmark> Item(const QString& name) = 0;
};

// A legacy form field: a text field (FORMTEXT) or a check box (FORMCHECKBOX).
class FormField {
 public:
  virtual ~FormField() = default;
  virtual QString Name() const = 0;
  virtual int Type() const = 0;  // WdFieldType
  // A text field's shown text; a check box's result is "1" or "0".
  virtual QString Result() const = 0;
  virtual void SetResult(const QString& text) = 0;
};

class FormFieldCollection {
 public:
  virtual ~FormFieldCollection() = default;
  virtual int Count() const = 0;
  // By the field's own name, else by the bookmark that holds it; raises
  // "no form field named NAME" when neither exists.
  virtual std::shared_ptr<FormField> Item(const QString& name) = 0;
  virtual std::shared_ptr<FormField> Item(int index) = 0;
};

// An embedded control reached by its name: a label (Caption, BackColor) or a
// check box (Value, Enabled, and Caption as its text). A member the control
// does not have raises.
class Control {
 public:
  enum class Kind { Label, CheckBox };
  virtual ~Control() = default;
  virtual QString Name() const = 0;
  virtual Kind ControlKind() const = 0;
  virtual QString Caption() const = 0;
  virtual void SetCaption(const QString& caption) = 0;
  // OLE colour 0x00BBGGRR of the label's background (white when unshaded).
  virtual std::uint32_t BackColor() const = 0;
  virtual void SetBackColor(std::uint32_t oleColor) = 0;
  virtual bool Value() const = 0;
  virtual void SetValue(bool checked) = 0;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
};

// A document variable: a named text stored with the document.
class Variable {
 public:
  virtual ~Variable() = default;
  virtual QString Name() const = 0;
  virtual QString Value() const = 0;
  virtual void SetValue(const QString& value) = 0;
  virtual void Delete() = 0;
};

class VariableCollection {
 public:
  virtual ~VariableCollection() = default;
  virtual int Count() const = 0;
  virtual std::shared_ptr<Variable> Item(int index) = 0;
  // Raises "no variable named NAME" when missing.
  virtual std::shared_ptr<Variable> Item(const QString& name) = 0;
  // Raises when a variable of that name exists already, as Word does.
  virtual std::shared_ptr<Variable> Add(const QString& name, const QString& value) = 0;
};

// A header or footer of a section.
class HeaderFooter {
 public:
  virtual ~HeaderFooter() = default;
  // False when the section has no footer of its own of this kind (its range is
  // then the one it shows, inherited from an earlier section, or empty).
  virtual bool Exists() const = 0;
  // The footer's story. Text put creates the footer when it does not exist.
  virtual RangePtr Range() = 0;
};

class FooterCollection {
 public:
  virtual ~FooterCollection() = default;
  virtual int Count() const = 0;  // always 3: primary, first page, even pages
  virtual std::shared_ptr<HeaderFooter> Item(int index) = 0;  // WdHeaderFooterIndex
};

class Section {
 public:
  virtual ~Section() = default;
  virtual RangePtr Range() = 0;
  virtual std::shared_ptr<FooterCollection> Footers() = 0;
};

class SectionCollection {
 public:
  virtual ~SectionCollection() = default;
  virtual int Count() const = 0;
  virtual std::shared_ptr<Section> Item(int index) = 0;
};

class Document {
 public:
  virtual ~Document() = default;

  // The absolute path of the document's file.
  virtual QString FullName() const = 0;
  // Writes the whole document atomically when its content changed since it
  // was opened or last saved (a document only read keeps its file untouched);
  // raises when it cannot, leaving the file on disk as it was.
  virtual void Save() = 0;
  // Releases the document from the running Word without saving.
  virtual void Close() = 0;

  // The whole main text; a range of it.
  virtual RangePtr Content() = 0;
  virtual RangePtr Range(int start, int end) = 0;
  // The selection of this document's window.
  virtual std::shared_ptr<word::Selection> Selection() = 0;
  // The active pane's View.SeekView: wdSeekMainDocument or
  // wdSeekCurrentPageFooter (the selection moves into the primary footer of
  // the section that holds it, created when missing).
  virtual int SeekView() const = 0;
  virtual void SetSeekView(int view) = 0;

  virtual std::shared_ptr<BookmarkCollection> Bookmarks() = 0;
  virtual std::shared_ptr<TableCollection> Tables() = 0;
  virtual std::shared_ptr<FormFieldCollection> FormFields() = 0;
  virtual std::shared_ptr<VariableCollection> Variables() = 0;
  virtual std::shared_ptr<SectionCollection> Sections() = 0;
  // The embedded control of that name; raises "no control named NAME".
  virtual std::shared_ptr<word::Control> Control(const QString& name) = 0;

  // WdProtectionType.
  virtual int ProtectionType() const = 0;
  // Raises when the document is protected already or the type is unknown.
  virtual void Protect(int type, bool noReset, const QString& password, bool useIRM,
                       bool enforceStyleLock) = 0;
  // Raises "The password is incorrect." for a wrong password and when the
  // document is not protected.
  virtual void Unprotect(const QString& password) = 0;
  // Lifts the protection for work in memory, checking the password only when
  // that matters: Protect with the same type and password puts back the very
  // protection (same salt and hash) without hashing anything; protecting
  // otherwise, or saving while it is lifted, checks the password first and
  // raises "The password is incorrect." for a wrong one, with the protection
  // back in place. Raises when the document is not protected.
  virtual void LiftProtection(const QString& password) = 0;
};

using DocumentPtr = std::shared_ptr<Document>;

}  // namespace qelm::word
