#include "dialogs/dialog_controls.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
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

namespace {

// Year, month and day of a date picker are typed as in a desktop date box:
// a click selects the part under it, and a digit typed into a part that is
// already complete starts it afresh. (Left alone, the picker inserts the
// digit beside the complete part, which makes no date, and drops it.)
class DatePartTyping : public QObject {
 public:
  explicit DatePartTyping(QDateEdit* date)
      : QObject(date), date_(date), text_(date->findChild<QLineEdit*>()) {
    date->installEventFilter(this);
    if (text_) text_->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!text_) return false;
    if (event->type() == QEvent::MouseButtonRelease && watched == text_ &&
        !text_->hasSelectedText())
      date_->setSelectedSection(date_->currentSection());
    if (event->type() == QEvent::KeyPress && watched == date_) {
      const QString typed = static_cast<QKeyEvent*>(event)->text();
      const QDateTimeEdit::Section part = date_->currentSection();
      if (typed.size() == 1 && typed.front().isDigit() && !text_->hasSelectedText() &&
          date_->sectionText(part).size() >= Width(part))
        date_->setSelectedSection(part);
    }
    return false;
  }

 private:
  // The digits of a complete part of the picker's format (yyyy, MM, dd).
  static int Width(QDateTimeEdit::Section part) {
    return part == QDateTimeEdit::YearSection ? 4 : 2;
  }

  QDateEdit* date_;
  QLineEdit* text_;  // the picker's own text field
};

}  // namespace

QDateEdit* NewDatePicker(QWidget* form, const char* name) {
  auto* date = NewControl<QDateEdit>(form, name);
  MakeDatePicker(date);
  return date;
}

void MakeDatePicker(QDateEdit* date) {
  date->setCalendarPopup(true);
  date->setDisplayFormat(QStringLiteral("yyyy年MM月dd日"));
  new DatePartTyping(date);
}

QComboBox* NewSearchableList(QWidget* form, const char* name) {
  auto* combo = NewControl<QComboBox>(form, name);
  MakeSearchable(combo);
  return combo;
}

void MakeSearchable(QComboBox* combo) {
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->completer()->setFilterMode(Qt::MatchContains);
  combo->completer()->setCompletionMode(QCompleter::PopupCompletion);
  combo->setMaxVisibleItems(15);
}

QGroupBox* NewMemoGroup(QWidget* form, const char* name, const QString& title,
                        QPlainTextEdit* memo) {
  auto* group = NewControl<QGroupBox>(form, name);
  group->setTitle(title);
  memo->setParent(group);
  (new QVBoxLayout(group))->addWidget(memo);
  return group;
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

void AddButtonRow(QBoxLayout* layout, std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (QPushButton* button : buttons) row->addWidget(button);
  layout->addLayout(row);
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
