// Builders for the controls of the entry dialogs: every control carries the
// name the system knows it by, and labelled fields are laid out in a grid
// whose tab order follows the reading order.
#pragma once

#include <QString>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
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
// A list with an edit field: typing finds the entries that contain the text,
// and a typed text never becomes an entry of its own.
QComboBox* NewSearchableList(QWidget* form, const char* name);
// A group box of that caption holding the memo (the box is named, so the
// memo stays reachable by the form value exchange).
QGroupBox* NewMemoGroup(QWidget* form, const char* name, const QString& title,
                        QPlainTextEdit* memo);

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
