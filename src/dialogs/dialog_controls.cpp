#include "dialogs/dialog_controls.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>

namespace qelm {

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

void MakeDatePicker(QDateEdit* date) {
  date->setCalendarPopup(true);
  date->setDisplayFormat(QStringLiteral("yyyy年MM月dd日"));
  new DatePartTyping(date);
}

void MakeSearchable(QComboBox* combo) {
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->completer()->setFilterMode(Qt::MatchContains);
  combo->completer()->setCompletionMode(QCompleter::PopupCompletion);
  combo->setMaxVisibleItems(15);
}

void SetInfoTipLook(QLineEdit* edit, bool infoTip) {
  QPalette palette = edit->palette();
  const QPalette normal = QApplication::palette(edit);
  palette.setColor(QPalette::Base, normal.color(infoTip ? QPalette::ToolTipBase : QPalette::Base));
  edit->setPalette(palette);
}

}  // namespace qelm
