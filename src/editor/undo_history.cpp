/*
 * Keeps two stacks of whole document states. Record pushes onto undo and empties redo; Undo and
 * Redo move the current state onto the opposite stack and pop the last element, so callers check
 * CanUndo or CanRedo first.
 */
#include "editor/undo_history.h"

#include <utility>

namespace qelm::editor {

void UndoHistory::Record(DocumentState before) {
  undo_.append(std::move(before));
  redo_.clear();
  Trim();
}

DocumentState UndoHistory::Undo(DocumentState current) {
  DocumentState back = undo_.takeLast();
  redo_.append(std::move(current));
  return back;
}

DocumentState UndoHistory::Redo(DocumentState current) {
  DocumentState forward = redo_.takeLast();
  undo_.append(std::move(current));
  Trim();
  return forward;
}

void UndoHistory::Clear() {
  undo_.clear();
  redo_.clear();
}

void UndoHistory::Trim() {
  qint64 bytes = 0;
  for (const DocumentState& s : undo_) bytes += s.bytes.size();
  for (const DocumentState& s : redo_) bytes += s.bytes.size();
  // The oldest undo steps go first; redo states count toward the byte total but are never dropped
  // here.
  while (!undo_.isEmpty() && (undo_.size() > kMaxSteps || bytes > kMaxBytes)) {
    bytes -= undo_.first().bytes.size();
    undo_.removeFirst();
  }
}

}  // namespace qelm::editor
