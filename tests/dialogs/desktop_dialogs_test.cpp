// The dialogs as desktop dialogs: they belong to the host's window (a record
// editor to its list), so they stay above it; the parts of a date are typed;
// a reopened editor shows its cursor in the first field only; a message box
// is wide enough for its whole title.
#include "dialog_fixture.h"
#include "dialogs/qt_ui_service.h"

#include <QDateEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

namespace qelm::testing {
namespace {

class DesktopDialogsTest : public DialogFixture {
 protected:
  void TearDown() override {
    DialogFixture::TearDown();
    Ctx().HostWindow.clear();
  }
};

// Whether the window manager is told to keep `dialog` above `owner`.
void ExpectKeptAbove(QWidget* dialog, QWidget* owner) {
  EXPECT_TRUE(dialog->isWindow());
  EXPECT_EQ(dialog->windowType(), Qt::Dialog);
  EXPECT_EQ(dialog->parentWidget(), owner);
  ASSERT_NE(dialog->windowHandle(), nullptr);
  EXPECT_EQ(dialog->windowHandle()->transientParent(), owner->windowHandle());
}

TEST_F(DesktopDialogsTest, DialogsStayAboveTheHostWindowAndEditorsAboveTheirList) {
  QMainWindow host;
  host.show();
  Ctx().HostWindow = &host;
  CallMain(10);
  QWidget* list = Window(QStringLiteral("FrmIntellectualProperty"));
  ASSERT_NE(list, nullptr);
  ExpectKeptAbove(list, &host);
  Click(list, "btnAdd");
  QWidget* editor = Window(QStringLiteral("FrmIntellectualPropertyModify"));
  ASSERT_NE(editor, nullptr);
  ExpectKeptAbove(editor, list);
  Click(editor, "btnCancel");

  // A list of another dispatch takes the same editor over.
  Click(list, "btnSave");
  CallMain(10);
  QWidget* again = Window(QStringLiteral("FrmIntellectualProperty"));
  ASSERT_NE(again, nullptr);
  Click(again, "btnAdd");
  ASSERT_NE(Window(QStringLiteral("FrmIntellectualPropertyModify")), nullptr);
  ExpectKeptAbove(Window(QStringLiteral("FrmIntellectualPropertyModify")), again);
}

// Clicks a date picker on the middle of the character at `index` of its text.
void ClickDatePart(QDateEdit* date, int index) {
  auto* text = date->findChild<QLineEdit*>();
  const QFontMetrics metrics = text->fontMetrics();
  const int x = text->contentsRect().left() + text->textMargins().left() + 2 +
                metrics.horizontalAdvance(text->text().left(index)) +
                metrics.horizontalAdvance(text->text().at(index)) / 2;
  QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(x, text->height() / 2));
}

TEST_F(DesktopDialogsTest, TheYearMonthAndDayOfADateAreTyped) {
  CallMain(1);  // the project's basic information, with its two dates
  QWidget* form = Window(QStringLiteral("FrmRecommend"));
  ASSERT_NE(form, nullptr);
  auto* date = Control<QDateEdit>(form, "DTPStartDate");
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));  // so that Tab moves the focus
  struct Case {
    int index;  // the character clicked in "2020年05月20日"
    const char* typed;
    QDate expected;
  } cases[] = {
      {1, "1982", QDate(1982, 5, 20)},  // inside the year
      {3, "1999", QDate(1999, 5, 20)},  // the year's last digit
      {6, "07", QDate(2020, 7, 20)},    // the month
      {9, "3", QDate(2020, 5, 3)},      // the day, one digit
      {8, "15", QDate(2020, 5, 15)},
  };
  for (const Case& c : cases) {
    date->setDate(QDate(2020, 5, 20));
    date->setFocus();
    ClickDatePart(date, c.index);
    QTest::keyClicks(date, QLatin1String(c.typed));
    QTest::keyClick(date, Qt::Key_Tab);  // leaving the box settles the date
    EXPECT_EQ(date->date(), c.expected) << c.index << " " << c.typed;
  }

  // The cursor moved into a complete part by keys: a digit starts the part anew.
  date->setDate(QDate(2020, 5, 20));
  date->setFocus();
  auto* text = date->findChild<QLineEdit*>();
  text->deselect();
  text->setCursorPosition(2);
  QTest::keyClicks(date, QStringLiteral("2011"));
  QTest::keyClick(date, Qt::Key_Tab);
  EXPECT_EQ(date->date(), QDate(2011, 5, 20));
}

// Counts the focus-in events a widget receives.
class FocusInCounter : public QObject {
 public:
  int count = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) ++count;
    return false;
  }
};

TEST_F(DesktopDialogsTest, AReopenedEditorShowsItsCursorInTheFirstFieldOnly) {
  CallMain(10);
  QWidget* list = Window(QStringLiteral("FrmIntellectualProperty"));
  ASSERT_NE(list, nullptr);
  Click(list, "btnAdd");
  QWidget* editor = Window(QStringLiteral("FrmIntellectualPropertyModify"));
  ASSERT_NE(editor, nullptr);
  auto* last = Control<QLineEdit>(editor, "edtintellectualPropertyCode");
  last->setFocus();
  QTest::keyClick(last, Qt::Key_Escape);  // closed with the cursor in its last field
  ASSERT_FALSE(editor->isVisible());

  FocusInCounter counter;
  last->installEventFilter(&counter);
  Click(list, "btnAdd");
  ASSERT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->focusWidget(), Control<QLineEdit>(editor, "edtintellectualPropertyName"));
  EXPECT_EQ(counter.count, 0) << "no caret left in the field of the last time";
}

TEST(QtUiServiceBoxes, AMessageBoxShowsItsWholeTitle) {
  QtUiService ui;
  struct Seen {
    QString title;
    int width = 0;
  } seen;
  const auto look = [&seen] {
    QTimer::singleShot(0, [&seen] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      seen = {box->windowTitle(), box->width()};
      box->done(0);
    });
  };
  const auto titleRoom = [](const QString& title) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    // The text, the window's icon and its three buttons.
    return QFontMetrics(bold).horizontalAdvance(title) + 4 * 24;
  };
  look();
  ui.Message(QStringLiteral("好"));
  EXPECT_EQ(seen.title, QStringLiteral("推荐书填写"));
  EXPECT_GE(seen.width, titleRoom(seen.title));
  look();
  ui.Question(QStringLiteral("是否继续？"), QStringLiteral("当前没有填写学科代码的快捷填写提示"));
  EXPECT_EQ(seen.title, QStringLiteral("当前没有填写学科代码的快捷填写提示"));
  EXPECT_GE(seen.width, titleRoom(seen.title));
}

}  // namespace
}  // namespace qelm::testing
