// The nomination the editor has open: the add-in started on it (initiaMain
// with its folder, file, award type and year), the document held open in the
// process's document service between dialogs (parsed once), what the view
// paints of it, the edits made in place, and the live check of its parts.
#pragma once

#include "editor/part_map.h"
#include "word/document.h"
#include "word/page_layout.h"
#include "word/rich_text.h"
#include "word/text_looks.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>
#include <vector>

namespace qelm::editor {

// A nomination that cannot be opened; the message is one line for the user.
class OpenError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the view paints: the pages, the looks of the text, the footer of
// each section and where each bookmark begins.
struct DocumentPicture {
  word::PageLayout pages;
  word::DocumentLooks looks;
  QStringList footers;  // by section
  QHash<QString, int> bookmarks;
  QHash<QString, QImage> images;  // the pictures' images by image part
};

struct PartState {
  enum class Kind { Complete, Incomplete, OverPageLimit };
  Kind kind = Kind::Complete;
  QString help;                         // the part's help line when it fails
  std::vector<rules::Refusal> reasons;  // why it fails (entry, key, what is wrong)
  int pages = 0;                        // a page-limited part: its pages
  int maxPages = 0;                     // and its limit (0: none)
};

class Nomination {
 public:
  // Opens the nomination and starts the add-in on it. Raises OpenError.
  static std::unique_ptr<Nomination> Open(const QString& path);
  ~Nomination();

  const QString& path() const { return path_; }
  const QString& awardType() const { return awardType_; }
  int awardYear() const { return awardYear_; }
  const PartMap& parts() const { return *parts_; }
  word::DocumentPtr document() const;
  // The nomination cannot be written (the file or its folder is read-only, or
  // the medium): it is shown and checked, never changed.
  bool readOnly() const { return readOnly_; }

  DocumentPicture Picture() const;

  bool IsProtected() const;
  // Sets a form field's text as a user types it into the document and saves.
  void SetFieldText(const QString& fieldName, const QString& text);
  // Checks or clears a check box of the document and saves. Checking one of
  // the boxes of a value (the recommended grade: 同意评审结果, 一等奖, 二等奖)
  // clears the others.
  void SetCheckBox(const QString& name, bool checked);
  // The length limit of a form field: its own, else the profile's
  // CharLimitation of the value kept in it; 0 for none.
  int FieldLimit(const QString& fieldName, int ownLimit) const;
  // What the rulebook makes of text typed into a form field.
  rules::Verdict JudgeField(const QString& fieldName, const QString& text) const;

  // ---- page-limited parts typed in place ----
  // The first position of the cell that holds the text of `place`.
  int TextCellStart(const TextPlace& place) const;
  // The text of that cell. Raises AutomationError when the cell holds what
  // cannot be edited in place.
  word::RichText ReadText(const TextPlace& place) const;
  // Replaces the text of that cell in the open document (saved by Save).
  void WriteText(const TextPlace& place, const word::RichText& text);
  // The state of a page-limited part from the pages as they stand: over its
  // limit, incomplete without text, else complete (what the check gives it).
  PartState TextState(const EditorPart& part) const;
  // Writes what changed in the open document to its file, under the file's write lock.
  void Save();

  // ---- the states undo and redo go back and forth between ----
  // The document as its file holds it, after saving what changed.
  QByteArray StateBytes();
  // Puts `bytes` back as the document's file and reads it again.
  void RestoreState(const QByteArray& bytes);

  // The check of every part, by checked part name (writes nothing but what
  // the check itself saves).
  QHash<QString, PartState> Check() const;

 private:
  Nomination() = default;
  QString path_;
  QString awardType_;
  int awardYear_ = 0;
  bool readOnly_ = false;
  std::unique_ptr<PartMap> parts_;
  mutable QHash<QString, QImage> images_;  // decoded once; an image part never changes
};

}  // namespace qelm::editor
