// The list dialogs as a person works with them, on the intellectual-property
// list of an FMJ nomination (tag 10) and the text dialog (tag 3): a selected
// row stays readable, an editor opens with the cursor in its first field, Tab
// moves from field to field (out of a memo too), and closing a list whose
// rows were changed but not saved asks first.
#include "dialog_fixture.h"
#include "dialogs/frm_intellectual_property.h"
#include "support/qt_printers.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <map>

namespace qelm::testing {
namespace {

// Opens the tag 10 list before each test and takes its tree view through ListView, not by object
// name.
class ListDialogBaseTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    CallMain(10);
    list_ = Window<TFrmIntellectualProperty>(QStringLiteral("FrmIntellectualProperty"));
    ASSERT_NE(list_, nullptr);
    lv_ = list_->ListView();
  }
  QWidget* Editor() { return Window(QStringLiteral("FrmIntellectualPropertyModify")); }
  // Clicks a named button of the given window with a real mouse event.
  void Click(QWidget* form, const char* button) {
    QTest::mouseClick(form->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
  }
  // Sets the text fields directly and takes the first item of each combo. Only the name and code
  // vary between calls.
  void AddRow(const QString& name, const QString& code) {
    Click(list_, "btnAdd");
    QWidget* editor = Editor();
    editor->findChild<QLineEdit*>(QStringLiteral("edtintellectualPropertyName"))->setText(name);
    editor->findChild<QComboBox*>(QStringLiteral("cbbintellectualPropertyType"))
        ->setCurrentIndex(0);
    editor->findChild<QComboBox*>(QStringLiteral("cbbintellectualPropertyCountry"))
        ->setCurrentIndex(0);
    editor->findChild<QLineEdit*>(QStringLiteral("edtintellectualPropertyCode"))->setText(code);
    Click(editor, "btnOk");
  }

  TFrmIntellectualProperty* list_ = nullptr;
  QTreeWidget* lv_ = nullptr;
};

// Perceived brightness from per-thousand weights 299, 587 and 114, ranging from 0 for black to 255
// for white. For example, white gives (299+587+114)*255/1000 = 255.
int Luminance(QRgb c) { return (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c)) / 1000; }

TEST_F(ListDialogBaseTest, SelectedRowIsMarkedAndItsTextStandsOut) {
  AddRow(QStringLiteral("WWWWWWWW"), QStringLiteral("ZL2010"));
  AddRow(QStringLiteral("MMMMMMMM"), QStringLiteral("ZL2011"));
  lv_->setCurrentItem(lv_->topLevelItem(0));
  Click(list_, "btnModify");  // the editor takes the focus: the list's row must still read well
  ASSERT_NE(Editor(), nullptr);

  // The viewport is grabbed and each colour within row 0 is counted. The most frequent colour is
  // taken as the row's background.
  const QImage image = lv_->viewport()->grab().toImage();
  const QRect row = lv_->visualItemRect(lv_->topLevelItem(0)).intersected(image.rect());
  std::map<QRgb, int> counts;
  for (int y = row.top(); y <= row.bottom(); ++y)
    for (int x = row.left(); x <= row.right(); ++x) ++counts[image.pixel(x, y)];
  const QRgb background = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                            return a.second < b.second;
                          })->first;
  // The largest brightness difference between any colour in the row and that background stands for
  // the text's contrast.
  int contrast = 0;
  for (const auto& [colour, n] : counts)
    contrast = std::max(contrast, std::abs(Luminance(colour) - Luminance(background)));
  EXPECT_LT(Luminance(background), 230) << "the selected row is marked, not near-white";
  EXPECT_GT(contrast, 120) << "its text stands out from the marking";
}

TEST_F(ListDialogBaseTest, EditorOpensWithTheCursorInItsFirstFieldEveryTime) {
  // Runs twice, so the focus rule is also checked for an editor opened a second time.
  for (int i = 0; i < 2; ++i) {
    Click(list_, "btnAdd");
    QWidget* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->focusWidget(),
              editor->findChild<QLineEdit*>(QStringLiteral("edtintellectualPropertyName")));
    QTest::keyClick(editor->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(editor->focusWidget(),
              editor->findChild<QComboBox*>(QStringLiteral("cbbintellectualPropertyType")));
    // Focus is put on Cancel before it is clicked, so the second pass starts from a different
    // focused control.
    editor->findChild<QPushButton*>(QStringLiteral("btnCancel"))->setFocus();
    Click(editor, "btnCancel");
  }
}

TEST_F(ListDialogBaseTest, TabLeavesAMemoWithoutTypingIntoIt) {
  // The list is saved and closed first, since no dialog of another class opens while it is open.
  Click(list_, "btnSave");
  CallMain(3);
  QWidget* text = Window(QStringLiteral("FrmTextArea"));
  ASSERT_NE(text, nullptr);
  auto* memo = text->findChild<QPlainTextEdit*>(QStringLiteral("mmoTextArea"));
  EXPECT_EQ(text->focusWidget(), memo);
  // Tab after typing must move the focus to OK and add no tab character to the memo.
  QTest::keyClicks(memo, QStringLiteral("abc"));
  QTest::keyClick(memo, Qt::Key_Tab);
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("abc"));
  EXPECT_EQ(text->focusWidget(), text->findChild<QPushButton*>(QStringLiteral("btnOk")));
}

TEST_F(ListDialogBaseTest, ClosingAskedFirstOnlyWhenRowsChangedSinceSaved) {
  const QString question = QStringLiteral(
      "列表中的信息已经修改，但还没有保存到推荐书中。关闭窗口将放弃这些修改，确定要关闭吗？");
  list_->close();  // nothing changed: closes without a word
  EXPECT_FALSE(list_->isVisible());
  EXPECT_TRUE(ui_->texts().isEmpty());

  CallMain(10);
  list_ = Window<TFrmIntellectualProperty>(QStringLiteral("FrmIntellectualProperty"));
  ASSERT_NE(list_, nullptr);
  lv_ = list_->ListView();
  AddRow(QStringLiteral("一种电机"), QStringLiteral("ZL1"));
  // The scripted answer is no, so Escape leaves the list open with its marker still set.
  ui_->ScriptAnswers({false});
  QTest::keyClick(list_, Qt::Key_Escape);
  EXPECT_EQ(ui_->texts(), QStringList({question}));
  EXPECT_TRUE(list_->isVisible()) << "no: the rows stay for saving";
  EXPECT_NE(GetTotalMutex(), 0);

  // Save stores the added row. The reopened list then has that row deleted, and the close question
  // is answered yes.
  Click(list_, "btnSave");
  ui_->Clear();
  CallMain(10);
  list_ = Window<TFrmIntellectualProperty>(QStringLiteral("FrmIntellectualProperty"));
  lv_ = list_->ListView();
  lv_->setCurrentItem(lv_->topLevelItem(0));
  Click(list_, "btnDelete");
  ui_->ScriptAnswers({true});
  list_->close();
  EXPECT_EQ(ui_->texts(), QStringList({question}));
  EXPECT_FALSE(list_->isVisible()) << "yes: the change is dropped";
  EXPECT_EQ(GetTotalMutex(), 0);
  // The saved row is still in the document, so answering yes dropped only the unsaved delete.
  EXPECT_EQ(
      ReadPart(QStringLiteral("intellectualProperty"), QStringLiteral("SingleTableUnFixedRows"))
          .value(QStringLiteral("intellectualPropertyName1")),
      QStringLiteral("一种电机"));
}

}  // namespace
}  // namespace qelm::testing
