// The parts of the nomination beside the pages: each part with its Chinese
// caption and its state from the last check (complete; incomplete, with its
// help line; over its page limit, with "n / MaxPages 页"). A click on a part
// asks for it to be shown and opened.
#pragma once

#include "editor/nomination.h"

#include <QTreeWidget>

#include <optional>

namespace qelm::editor {

class PartsPanel : public QTreeWidget {
  Q_OBJECT
 public:
  explicit PartsPanel(QWidget* parent = nullptr);

  void SetParts(const PartMap& parts);
  // The states by checked part name; parts without one show no state.
  void SetStates(const QHash<QString, PartState>& states);

  // The state text shown for a part (by its row), for tests and tooltips.
  QString StateText(int row) const;

  // The text of a state as the panel shows it.
  static QString Describe(const PartState& state);

 Q_SIGNALS:
  // A click on a part: its row in the part map.
  void partActivated(int row);

 private:
  std::optional<PartMap> map_;
};

}  // namespace qelm::editor
