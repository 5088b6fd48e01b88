// Small pieces the entry dialogs build their forms from: controls created
// under the system's names, the red notes, the info-tip look of read-only
// fields, the date pickers, the OK/Cancel row, and the first-failure rule of
// the validations.
#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

class QBoxLayout;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace qelm {

// A control of the form with its object name.
template <class Control>
Control* NewControl(QWidget* form, const char* objectName) {
  auto* control = new Control(form);
  control->setObjectName(QLatin1String(objectName));
  return control;
}

QPushButton* NewButton(QWidget* form, const char* objectName, const QString& caption);
// A date picker showing dates as 2011年05月20日, with a calendar to pick from.
QDateEdit* NewDatePicker(QWidget* form, const char* objectName);
// A drop-down list that also takes typed text; its list stays in view.
QComboBox* NewListWithEdit(QWidget* form, const char* objectName);
// A red note; bold when asked.
QLabel* NewNote(QWidget* form, const QString& text, bool bold = false);

// The info-tip background of fields the user does not type into (or the
// normal one again).
void SetInfoTipLook(QLineEdit* edit, bool infoTip);

// A report-style list view with its column captions and widths (a width of 0
// leaves the column as it comes).
QTreeWidget* NewListView(QWidget* form, const char* objectName,
                         std::initializer_list<std::pair<QString, int>> columns);

// The row of buttons at the foot of a dialog, pushed to the right.
void AddButtonRow(QBoxLayout* layout, std::initializer_list<QPushButton*> buttons);

// True when the combo box's text is one of its items.
bool TextIsAnItem(const QComboBox* combo);

// One test of a validation: when `fails`, `message` is shown.
struct Requirement {
  bool fails;
  const char* message;
};
// Shows the message of the first failing requirement and answers -1; 0 when
// all hold.
int FirstFailure(std::initializer_list<Requirement> requirements);

}  // namespace qelm
