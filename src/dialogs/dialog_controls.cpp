#include "dialogs/dialog_controls.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace qelm {

QPushButton* NewButton(QWidget* form, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, form);
  button->setObjectName(QString::fromLatin1(name));
  return button;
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
