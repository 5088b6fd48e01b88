// The editor's one history of changes to the nomination, for undo and redo:
// the document as it was before each change (a typing burst, a paste, a
// format, a picture, a dialog's OK, a form field, a check box), with where
// the caret was. A state is the document's file, so going back restores
// everything a change touched (text, tables, pictures) exactly.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

namespace qelm::editor {

struct DocumentState {
  QByteArray bytes;  // the document's file
  QString textPart;  // the part whose text was being typed, if any
  int caret = -1;    // and the caret's position in the document
};

class UndoHistory {
 public:
  // At most this many steps back, and this many bytes kept in all.
  static constexpr int kMaxSteps = 100;
  static constexpr qint64 kMaxBytes = 512LL * 1024 * 1024;

  // A change is made: `before` is what undoing it goes back to. Forgets
  // what could be redone.
  void Record(DocumentState before);
  bool CanUndo() const { return !undo_.isEmpty(); }
  bool CanRedo() const { return !redo_.isEmpty(); }
  // The state to go back to; `current` becomes what Redo goes forward to.
  DocumentState Undo(DocumentState current);
  // The state to go forward to; `current` becomes what Undo goes back to.
  DocumentState Redo(DocumentState current);
  void Clear();

 private:
  void Trim();
  QVector<DocumentState> undo_;
  QVector<DocumentState> redo_;
};

}  // namespace qelm::editor
