// The dialog of a new nomination (新建): the award type, the award year and
// the folder it goes in.
#pragma once

#include "editor/new_nomination_form.h"

#include <QDialog>

namespace qelm::editor {

class NewNominationDialog : public QDialog {
  Q_OBJECT
 public:
  explicit NewNominationDialog(QWidget* parent = nullptr);

  const NewNominationForm& form() const { return *form_; }

 private:
  void Accept();

  NewNominationForm* form_;
};

}  // namespace qelm::editor
