// Builders for the controls of the entry dialogs: every control carries the
// name the system knows it by, and labelled fields are laid out in a grid
// whose tab order follows the reading order.
#pragma once

#include <QString>

#include <initializer_list>

class QBoxLayout;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace qelm {

// A control of the form named `name`.
template <class Control>
Control* NewControl(QWidget* form, const char* name) {
  auto* control = new Control(form);
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

QPushButton* NewButton(QWidget* form, const char* name, const QString& caption);
// A date picker in the long format (2011年05月20日) with a calendar to pick from.
QDateEdit* NewDatePicker(QWidget* form, const char* name);
// The same format and typing given to a picker laid out in a .ui file.
void MakeDatePicker(QDateEdit* date);
// A list with an edit field: typing finds the entries that contain the text,
// and a typed text never becomes an entry of its own.
QComboBox* NewSearchableList(QWidget* form, const char* name);
// The same behaviour given to a list laid out in a .ui file.
void MakeSearchable(QComboBox* combo);
// A group box of that caption holding the memo (the box is named, so the
// memo stays reachable by the form value exchange).
QGroupBox* NewMemoGroup(QWidget* form, const char* name, const QString& title,
                        QPlainTextEdit* memo);
// A red note; bold when asked.
QLabel* NewNote(QWidget* form, const QString& text, bool bold = false);

// The info-tip background of fields the user does not type into (or the
// normal one again).
void SetInfoTipLook(QLineEdit* edit, bool infoTip);
// The row of buttons at the foot of a dialog, pushed to the right.
void AddButtonRow(QBoxLayout* layout, std::initializer_list<QPushButton*> buttons);

// Label and field pairs, `pairsPerRow` to a row, placed in the order added.
class FieldGrid {
 public:
  FieldGrid(QGridLayout* grid, int pairsPerRow);
  // A field that takes `span` pairs' room (a full row at most); its label.
  QLabel* Add(const QString& label, QWidget* field, int span = 1);

 private:
  QGridLayout* grid_;
  int pairsPerRow_;
  int row_ = 0;
  int pair_ = 0;
};

}  // namespace qelm
