/*
 * Wraps a NewNominationForm in a dialog whose 确定 button goes through Accept. Accept shows the
 * form's Problem and keeps the dialog open until the folder is usable. So form() after an accepted
 * dialog gives a folder that had no nomination file when it was checked.
 */
#include "editor/new_nomination_dialog.h"

#include "host/ui_service.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace qelm::editor {

NewNominationDialog::NewNominationDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("newNominationDialog"));
  setWindowTitle(QStringLiteral("新建推荐书"));
  auto* layout = new QVBoxLayout(this);
  form_ = new NewNominationForm(this);
  layout->addWidget(form_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
  connect(buttons, &QDialogButtonBox::accepted, this, &NewNominationDialog::Accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  // The width is 460 points and the height is the layout's own, so the form is not stretched
  // vertically.
  resize(460, sizeHint().height());
}

void NewNominationDialog::Accept() {
  if (const QString problem = form_->Problem(); !problem.isEmpty()) {
    Ui().Message(problem);
    return;
  }
  accept();
}

}  // namespace qelm::editor
