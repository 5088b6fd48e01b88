// What an award type's nomination hands in clean: the labels that lose their
// silver background and their placeholder in the submitted copy, and the
// check boxes whose ticked state is frozen there.
#pragma once

#include <QString>
#include <QStringList>

namespace qelm {

struct SubmissionLook {
  QStringList labels{};  // in the order they are processed
  QStringList checkBoxes{};
  bool restoreInReverse = false;  // the restore walks the labels backwards
};

}  // namespace qelm
