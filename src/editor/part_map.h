// The parts of a nomination as the editor shows them: the parts a dialog
// opens (by tag, in tag order) and the parts typed straight into the
// document, each with its Chinese caption, the part the check judges it by,
// and the place in the document it begins. Built from the award profile.
#pragma once

#include "profile/value_rules.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <vector>

namespace qelm::editor {

// Where a page-limited part's text is typed: a cell of a table of the
// document, between two bookmarks whose pages measure the part.
struct TextPlace {
  int table = 0;  // 1-based index among the document's tables; 0: not a text part
  int row = 0;
  int column = 0;
  int maxPages = 0;
  QString startBookmark;
  QString endBookmark;
  bool valid() const { return table > 0 && row > 0 && column > 0; }
};

struct EditorPart {
  int tag = 0;             // the FormsToShowIndex key; 0 for a part typed into the document
  QString partName;        // the profile part the dialog edits (or the checked part)
  QString checkedPart;     // the FormsToGetInfo part whose check gives its state (may be empty)
  QString caption;         // Chinese
  QString anchorBookmark;  // where it begins in the document
  QStringList labels;      // label controls that open it
  QStringList keys;        // the checked part's keys this part fills (a dialog's part)
  TextPlace text;          // a page-limited part typed in place
};

class PartMap {
 public:
  // From the award profile text.
  explicit PartMap(const QString& profileText);

  const QVector<EditorPart>& parts() const { return parts_; }
  // The parts the check judges, in its order.
  const QStringList& CheckedParts() const { return checked_; }
  // The tag a click on the label control `name` at `position` opens, 0 for
  // none: the part that names the label, else the part whose bookmark is
  // the last one before it (`bookmarkPosition` answers -1 for a bookmark
  // the document lacks). The red button of the title page answers
  // kSubmitTag.
  int TagOfLabel(const QString& name, int position,
                 const std::function<int(const QString&)>& bookmarkPosition) const;
  // The reasons of a checked part's failure that concern the part at `row`:
  // a dialog's part sharing its checked part with others (the basic
  // information and the subject categories) is concerned by the reasons of
  // its own keys (the first of them also by those no such part claims: the
  // values typed in place); any other part by all.
  std::vector<rules::Refusal> ReasonsOf(int row, const std::vector<rules::Refusal>& reasons) const;
  // The part of a tag, or null.
  const EditorPart* PartOfTag(int tag) const;
  // The part of a part name, or null.
  const EditorPart* PartNamed(const QString& partName) const;

  // What the red button of the title page opens: the check, protection and submission.
  static constexpr int kSubmitTag = -1000;

 private:
  QVector<EditorPart> parts_;
  QStringList checked_;
};

// The Chinese caption of a profile part ("fmjProjectSummary" -> "项目简介").
QString PartCaption(const QString& partName);

}  // namespace qelm::editor
