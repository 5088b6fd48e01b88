#include "dialogs/dialog_controls.h"

#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qelm {

QPushButton* NewButton(QWidget* form, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, form);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

QDateEdit* NewDatePicker(QWidget* form, const char* name) {
  auto* date = NewControl<QDateEdit>(form, name);
  date->setCalendarPopup(true);
  date->setDisplayFormat(QStringLiteral("yyyy年MM月dd日"));
  return date;
}

QComboBox* NewSearchableList(QWidget* form, const char* name) {
  auto* combo = NewControl<QComboBox>(form, name);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->completer()->setFilterMode(Qt::MatchContains);
  combo->completer()->setCompletionMode(QCompleter::PopupCompletion);
  combo->setMaxVisibleItems(15);
  return combo;
}

QGroupBox* NewMemoGroup(QWidget* form, const char* name, const QString& title,
                        QPlainTextEdit* memo) {
  auto* group = NewControl<QGroupBox>(form, name);
  group->setTitle(title);
  memo->setParent(group);
  (new QVBoxLayout(group))->addWidget(memo);
  return group;
}

FieldGrid::FieldGrid(QGridLayout* grid, int pairsPerRow) : grid_(grid), pairsPerRow_(pairsPerRow) {
  for (int p = 0; p < pairsPerRow; ++p) grid->setColumnStretch(2 * p + 1, 1);
}

QLabel* FieldGrid::Add(const QString& label, QWidget* field, int span) {
  span = std::clamp(span, 1, pairsPerRow_);
  if (pair_ + span > pairsPerRow_) {
    ++row_;
    pair_ = 0;
  }
  auto* caption = new QLabel(label, field->parentWidget());
  caption->setBuddy(field);
  grid_->addWidget(caption, row_, 2 * pair_, Qt::AlignRight | Qt::AlignVCenter);
  grid_->addWidget(field, row_, 2 * pair_ + 1, 1, 2 * span - 1);
  pair_ += span;
  if (pair_ == pairsPerRow_) {
    ++row_;
    pair_ = 0;
  }
  return caption;
}

}  // namespace qelm
