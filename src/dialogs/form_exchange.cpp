/*
 * Moves values between a form's named controls and a part list. Each value is named by the part
 * profile's key for its control, or, for a list cell, by its column's stem followed by a 1-based
 * row number. FormComponents fixes the visiting order and ColumnStems maps header captions to
 * stems; GetStringListFromFrm and SetFrmWithStringList then walk the same controls in opposite
 * directions. SplitLines normalises line breaks so that memos hold LF while the list carries CR
 * LF. The row helpers read, write, select and move single rows of a list view.
 */
#include "dialogs/form_exchange.h"

#include "dialogs/part_profile.h"
#include "dialogs/profile_dates.h"
#include "host/host_context.h"
#include "host/ui_service.h"
#include "profile/text_rules.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTreeWidget>

namespace qelm {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Visits direct children depth first, in creation order. Separate windows, unnamed widgets and
// Qt's internal "qt_" widgets are skipped. Compound controls are not descended into, so a combo
// box's own line edit, for example, is never taken for an edit of the form.
void CollectNamed(QWidget* parent, QList<QWidget*>& out) {
  for (QObject* child : parent->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (!widget || widget->isWindow()) continue;
    const QString name = widget->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
    out << widget;
    // The inner widgets of a control are the control's own business.
    if (qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
        qobject_cast<QAbstractItemView*>(widget) || qobject_cast<QPlainTextEdit*>(widget))
      continue;
    CollectNamed(widget, out);
  }
}

// One stem per column, found from the column's header caption; an empty stem marks a column that
// is not stored.
QStringList ColumnStems(const QTreeWidget* listView, const PartProfile& profile) {
  QStringList stems;
  for (int c = 0; c < listView->columnCount(); ++c)
    stems << profile.ColumnStem(listView->headerItem()->text(c));
  return stems;
}

// The highest row number that a numbered key of one of the stems carries.
int HighestRowNumber(const PartList& list, const QStringList& stems) {
  int highest = 0;
  for (const PartList::Entry& e : list.entries()) {
    for (const QString& stem : stems) {
      // The stem matches case-insensitively and the rest of the name must be a number starting
      // with a digit. With stem "Name", the key "name12" gives 12, while "NameX" fails toInt and
      // "Name-3" starts with '-', so both are ignored.
      if (stem.isEmpty() || !e.name.startsWith(stem, Qt::CaseInsensitive)) continue;
      const QStringView digits = QStringView(e.name).mid(stem.size());
      bool ok = false;
      const int n = digits.toInt(&ok, 10);
      if (ok && !digits.isEmpty() && digits.front().isDigit()) highest = std::max(highest, n);
    }
  }
  return highest;
}

}  // namespace

QTreeWidgetItem* SelectedRow(const QTreeWidget* listView) {
  const QList<QTreeWidgetItem*> selected = listView->selectedItems();
  return selected.isEmpty() ? nullptr : selected.first();
}

void SelectRow(QTreeWidget* listView, QTreeWidgetItem* row) {
  listView->clearSelection();
  listView->setCurrentItem(row);
  row->setSelected(true);
}

QList<QWidget*> FormComponents(QWidget* form) {
  QList<QWidget*> out;
  CollectNamed(form, out);
  return out;
}

QStringList SplitLines(const QString& text) {
  static const QRegularExpression kBreak(QStringLiteral("\r\n|\r|\n"));
  QStringList lines = text.split(kBreak);
  // A trailing break leaves an empty last piece, which is dropped: "a\r\nb\r\n" gives ["a","b"],
  // and empty text gives no lines. An empty line in the middle, as in "a\n\nb", is kept.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

QString MemoText(const QPlainTextEdit* memo) { return SplitLines(memo->toPlainText()).join(kCrLf); }

void SetMemoText(QPlainTextEdit* memo, const QString& value) {
  memo->setPlainText(SplitLines(value).join(u'\n'));
}

int GetStringListFromFrm(QWidget* form, PartList& list, const QString& partName) {
  const PartProfile profile(Ctx().ProfileInfoStr, partName);
  int rows = 0;
  for (QWidget* w : FormComponents(form)) {
    if (auto* listView = qobject_cast<QTreeWidget*>(w)) {
      const QStringList stems = ColumnStems(listView, profile);
      // Overwritten by each list view, so the result is the row count of the last list view
      // visited.
      rows = listView->topLevelItemCount();
      for (int i = 0; i < rows; ++i)
        for (int c = 0; c < stems.size(); ++c)
          if (!stems[c].isEmpty())
            list.setValue(stems[c] + QString::number(i + 1), listView->topLevelItem(i)->text(c));
      continue;
    }
    const QString key = profile.ControlKey(w->objectName());
    // Controls with no profile key are not stored.
    if (key.isEmpty()) continue;
    if (auto* edit = qobject_cast<QLineEdit*>(w))
      list.setValue(key, edit->text());
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
      list.setValue(key, MemoText(memo));
    else if (auto* combo = qobject_cast<QComboBox*>(w))
      list.setValue(key, combo->currentText());
    else if (auto* date = qobject_cast<QDateEdit*>(w))
      list.setValue(key, FormatProfileDate(date->date()));
  }
  return rows;
}

int SetFrmWithStringList(QWidget* form, const PartList& list, const QString& partName, int count) {
  const PartProfile profile(Ctx().ProfileInfoStr, partName);
  for (QWidget* w : FormComponents(form)) {
    if (auto* listView = qobject_cast<QTreeWidget*>(w)) {
      const QStringList stems = ColumnStems(listView, profile);
      listView->clear();
      // An empty list leaves the view empty even when count is positive.
      if (list.isEmpty()) continue;
      // With stems Name and Age and keys Name1, Name3 and Age2, a negative count gives 3 rows, and
      // row 2 has an empty name.
      const int rows = count < 0 ? HighestRowNumber(list, stems) : count;
      for (int i = 1; i <= rows; ++i) {
        auto* row = new QTreeWidgetItem(listView);
        for (int c = 0; c < stems.size(); ++c) {
          const QString value =
              stems[c].isEmpty() ? QString() : list.value(stems[c] + QString::number(i));
          // Column 0 is the row caption and takes the value as it is; the other cells get their
          // line breaks normalised to CR LF.
          row->setText(c, c == 0 ? value : SplitLines(value).join(kCrLf));
        }
      }
      continue;
    }
    const QString key = profile.ControlKey(w->objectName());
    // An unmapped control gets an empty value, so edits and memos are cleared rather than left as
    // they were.
    const QString value = key.isEmpty() ? QString() : list.value(key);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
      edit->setText(value);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
      SetMemoText(memo, value);
    else if (auto* combo = qobject_cast<QComboBox*>(w))
      combo->setCurrentIndex(
          combo->findText(TrimBlank(value), Qt::MatchExactly | Qt::MatchCaseSensitive));
    else if (auto* date = qobject_cast<QDateEdit*>(w))
      date->setDate(ParseProfileDate(value));
  }
  return 0;
}

int GetLVColumnIndex(const QTreeWidget* listView, const QString& caption) {
  for (int c = 0; c < listView->columnCount(); ++c)
    if (listView->headerItem()->text(c) == caption) return c;
  return -1;
}

void GetStringListFromLVRow(PartList& list, const QTreeWidgetItem* row, const QString& partName,
                            const QTreeWidget* listView) {
  // The list is cleared first, so it holds only this row's values, named by bare stems with no row
  // number.
  list.clear();
  const PartProfile profile(Ctx().ProfileInfoStr, partName);
  const QStringList stems = ColumnStems(listView, profile);
  for (int c = 0; c < stems.size(); ++c)
    if (!stems[c].isEmpty()) list.setValue(stems[c], row->text(c));
}

void SetLVRowWithStringList(QTreeWidgetItem* row, const PartList& list, const QTreeWidget* listView,
                            const QString& partName) {
  const PartProfile profile(Ctx().ProfileInfoStr, partName);
  const QStringList stems = ColumnStems(listView, profile);
  for (int c = 0; c < stems.size(); ++c)
    row->setText(c, stems[c].isEmpty() ? QString() : list.value(stems[c]));
}

void MoveListViewItem(QTreeWidget* listView, int direction) {
  QTreeWidgetItem* selected = SelectedRow(listView);
  if (!selected) {
    Ui().Message(QStringLiteral("请先选择要移动的项"));
    return;
  }
  const int index = listView->indexOfTopLevelItem(selected);
  // The boundary cases return here, so the insert index below stays within 0 and count - 1.
  if (direction < 0 && index == 0) {
    Ui().Message(QStringLiteral("已经是第一项，不需要移动了"));
    return;
  }
  if (direction > 0 && index == listView->topLevelItemCount() - 1) {
    Ui().Message(QStringLiteral("已经是最后一项，不需要移动了"));
    return;
  }
  // The row is taken out and reinserted one place up or down, then made the only selected and
  // current row again.
  QTreeWidgetItem* row = listView->takeTopLevelItem(index);
  listView->insertTopLevelItem(index + direction, row);
  SelectRow(listView, row);
}

}  // namespace qelm
