#include "dialogs/dialog_controls.h"

#include "host/ui_service.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace qelm {

QPushButton* NewButton(QWidget* form, const char* objectName, const QString& caption) {
  auto* button = new QPushButton(caption, form);
  button->setObjectName(QLatin1String(objectName));
  return button;
}

QDateEdit* NewDatePicker(QWidget* form, const char* objectName) {
  auto* picker = NewControl<QDateEdit>(form, objectName);
  picker->setDisplayFormat(QStringLiteral("yyyy年MM月dd日"));
  picker->setCalendarPopup(true);
  return picker;
}

QComboBox* NewListWithEdit(QWidget* form, const char* objectName) {
  auto* combo = NewControl<QComboBox>(form, objectName);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setMaxVisibleItems(20);
  return combo;
}

QLabel* NewNote(QWidget* form, const QString& text, bool bold) {
  auto* note = new QLabel(text, form);
  note->setStyleSheet(bold ? QStringLiteral("color: red; font-weight: bold;")
                           : QStringLiteral("color: red;"));
  return note;
}

void SetInfoTipLook(QLineEdit* edit, bool infoTip) {
  QPalette palette = edit->palette();
  const QPalette normal = QApplication::palette(edit);
  palette.setColor(QPalette::Base, normal.color(infoTip ? QPalette::ToolTipBase : QPalette::Base));
  edit->setPalette(palette);
}

QTreeWidget* NewListView(QWidget* form, const char* objectName,
                         std::initializer_list<std::pair<QString, int>> columns) {
  auto* listView = NewControl<QTreeWidget>(form, objectName);
  QStringList captions;
  for (const auto& column : columns) captions << column.first;
  listView->setHeaderLabels(captions);
  int c = 0;
  for (const auto& column : columns) {
    if (column.second > 0) listView->header()->resizeSection(c, column.second);
    ++c;
  }
  return listView;
}

void AddButtonRow(QBoxLayout* layout, std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (QPushButton* button : buttons) row->addWidget(button);
  layout->addLayout(row);
}

bool TextIsAnItem(const QComboBox* combo) {
  return combo->findText(combo->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
}

int FirstFailure(std::initializer_list<Requirement> requirements) {
  for (const Requirement& r : requirements) {
    if (!r.fails) continue;
    Ui().Message(QString::fromUtf8(r.message));
    return -1;
  }
  return 0;
}

}  // namespace qelm
