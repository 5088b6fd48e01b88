// The form value exchange between a dialog's controls and a part list, keyed
// by the profile keys of the part (ControlMappingTable for controls,
// LVMappingTable for list columns), and the row helpers of the list views.
//
// Controls are visited in component order: the named children of the form,
// depth first, in the order they were created. Controls: QLineEdit (edit),
// QPlainTextEdit (memo), QComboBox (drop-down list), QDateEdit (date picker),
// QTreeWidget (list view; column 0 is the row caption). Line breaks travel
// in part lists as CR LF.
#pragma once

#include "document/part_list.h"

#include <QList>
#include <QString>
#include <QStringList>

class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace qelm {

// The controls of a form in component order (Qt's own inner widgets left out).
QList<QWidget*> FormComponents(QWidget* form);

// Collects every mapped control into the list; an empty value leaves no line.
// A list view gives, per row i (1-based) and column c, stem(c) + i. Returns
// the row count of the last list view met, 0 when there is none. Throws when
// the profile cannot be read.
int GetStringListFromFrm(QWidget* form, PartList& list, const QString& partName);
// The inverse: edits take their value (an unmapped edit is cleared), memos
// their value line by line, drop-down lists select the item equal to the
// trimmed value, date pickers ParseProfileDate of the value, list views are
// refilled with `count` rows; a negative count means as many rows as the
// highest row number that any column's numbered key carries. Returns 0.
int SetFrmWithStringList(QWidget* form, const PartList& list, const QString& partName, int count);

// Lines of a text split at CR LF, CR or LF; a final line break starts no line.
QStringList SplitLines(const QString& text);
// A memo's text with CR LF line breaks; and the memo given a value.
QString MemoText(const QPlainTextEdit* memo);
void SetMemoText(QPlainTextEdit* memo, const QString& value);

// The selected row of a list view (the first when several are), or null.
QTreeWidgetItem* SelectedRow(const QTreeWidget* listView);
// Makes the row the only selected and the current one.
void SelectRow(QTreeWidget* listView, QTreeWidgetItem* row);

// Row helpers, keyed by the LVMappingTable stems of the part.
// Index of the first column whose caption is the text exactly; -1 if none.
int GetLVColumnIndex(const QTreeWidget* listView, const QString& caption);
// Clears the list and sets stem(c) := the row's text in column c.
void GetStringListFromLVRow(PartList& list, const QTreeWidgetItem* row, const QString& partName,
                            const QTreeWidget* listView);
// Sets every column of the row from the value named by its stem (empty when absent).
void SetLVRowWithStringList(QTreeWidgetItem* row, const PartList& list, const QTreeWidget* listView,
                            const QString& partName);
// Moves the selected row one place up (-1) or down (+1) with the system's
// messages when there is no selection or nowhere to go.
void MoveListViewItem(QTreeWidget* listView, int direction);

}  // namespace qelm
