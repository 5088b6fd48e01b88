// The services of the dialog base: date texts, the money-field filters, the
// length limit of edits, the form value exchange with part lists, and the
// information box.
#include "dialog_fixture.h"
#include "dialogs/form_exchange.h"
#include "dialogs/frm_inform.h"
#include "dialogs/frm_intellectual_property.h"
#include "dialogs/profile_dates.h"
#include "support/qt_printers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

namespace qelm::testing {
namespace {

TEST(ProfileDates, ParseBothFormsAndRefuseOthers) {
  EXPECT_EQ(ParseProfileDate(QStringLiteral("2011-05-20")), QDate(2011, 5, 20));
  EXPECT_EQ(ParseProfileDate(QStringLiteral("2011年05月20日")), QDate(2011, 5, 20));
  EXPECT_EQ(ParseProfileDate(QStringLiteral(" \t")), QDate::currentDate());
  for (const char* bad : {"2011-5-20", "20110520", "2011-02-30", "abcd-05-20"})
    EXPECT_THROW(ParseProfileDate(QString::fromUtf8(bad)), DateConversionError) << bad;

  const QDate date(2009, 3, 7);
  EXPECT_EQ(GetYYMMDDDateStr(date, QStringLiteral("-")), QStringLiteral("2009-03-07"));
  EXPECT_EQ(GetYYMMDDDateStr(date, QStringLiteral(" ")), QStringLiteral("2009-03-07"));
  EXPECT_EQ(GetYYMMDDDateStr(date, QStringLiteral("/")), QStringLiteral("2009/03/07"));
  EXPECT_EQ(GetYYMMDDDateStr(date), QStringLiteral("2009年03月07日"));
}

class DialogBaseTest : public DialogFixture {
 protected:
  // A list dialog of the intellectual-property part, its editor prepared.
  void SetUp() override {
    DialogFixture::SetUp();
    CallMain(10);
    list_ = Window<TFrmIntellectualProperty>(QStringLiteral("FrmIntellectualProperty"));
    ASSERT_NE(list_, nullptr);
  }
  TFrmIntellectualProperty* list_ = nullptr;
};

TEST_F(DialogBaseTest, MoneyFieldFiltersAndTwoDecimals) {
  QLineEdit edit;
  struct KeyCase {
    const char* text;
    char16_t key;
    bool kept;
  } keys[] = {{"", u'.', false}, {"12", u'.', true},  {"1.2", u'.', false}, {"12", u'5', true},
              {"12", u'a', false}, {"12", 8, true},   {"12", 22, false},    {"", u'-', false}};
  for (const KeyCase& c : keys) {
    edit.setText(QString::fromUtf8(c.text));
    char16_t key = c.key;
    list_->MyOnEditKeyPress(&edit, key);
    EXPECT_EQ(key != 0, c.kept) << c.text << " + " << int(c.key);
  }
  struct ExitCase {
    const char* in;
    const char* out;
  } exits[] = {{"12", "12"}, {"12.", "12.00"}, {"7.5", "7.50"}, {"3.456", "3.45"}, {"12.34", "12.34"}};
  for (const ExitCase& c : exits) {
    edit.setText(QString::fromUtf8(c.in));
    list_->MyOnEditExit(&edit);
    EXPECT_EQ(edit.text(), QString::fromUtf8(c.out)) << c.in;
  }
}

TEST_F(DialogBaseTest, LimitedEditRefusesKeysAtExactlyItsLimit) {
  QTest::mouseClick(list_->findChild<QWidget*>(QStringLiteral("btnAdd")), Qt::LeftButton);
  QWidget* editor = Window(QStringLiteral("FrmIntellectualPropertyModify"));
  ASSERT_NE(editor, nullptr);
  auto* code = editor->findChild<QLineEdit*>(QStringLiteral("edtintellectualPropertyCode"));
  EXPECT_EQ(code->toolTip(), QStringLiteral("限填20字"));
  code->setFocus();
  QTest::keyClicks(code, QString(19, u'1'));
  QTest::keyClicks(code, QStringLiteral("23"));
  EXPECT_EQ(code->text(), QString(19, u'1') + u'2');
  QTest::sendKeyEvent(QTest::Click, code, Qt::Key_unknown, QStringLiteral("号"), Qt::NoModifier);
  EXPECT_EQ(code->text().size(), 20);
  QTest::keyClick(code, Qt::Key_Backspace);
  EXPECT_EQ(code->text().size(), 19);

  code->setText(QString(21, u'9'));  // pasted or set by the program: typing goes on
  QTest::keyClick(code, Qt::Key_End);
  QTest::keyClicks(code, QStringLiteral("8"));
  EXPECT_EQ(code->text().size(), 22);
}

TEST_F(DialogBaseTest, ListRowsTravelAsNumberedKeys) {
  PartList in;
  in.setValue(QStringLiteral("intellectualPropertyName1"), QStringLiteral("甲"));
  in.setValue(QStringLiteral("INTELLECTUALPROPERTYCODE1"), QStringLiteral("A1"));  // names ignore case
  in.setValue(QStringLiteral("intellectualPropertyName2"), QStringLiteral("乙"));
  in.setValue(QStringLiteral("intellectualPropertyType2"), QStringLiteral("第一行\r\n第二行"));
  in.setValue(QStringLiteral("intellectualPropertyName3"), QStringLiteral("丙"));  // a row with one value
  list_->SetFrmWithStringList(in, QStringLiteral("intellectualProperty"), -1);
  auto* lv = list_->findChild<QTreeWidget*>(QStringLiteral("lvIntellectualProperty"));
  ASSERT_EQ(lv->topLevelItemCount(), 3) << "no row is lost to rounding";
  EXPECT_EQ(lv->topLevelItem(0)->text(3), QStringLiteral("A1"));
  EXPECT_EQ(lv->topLevelItem(2)->text(0), QStringLiteral("丙"));

  PartList out;
  EXPECT_EQ(list_->GetStringListFromFrm(out, QStringLiteral("intellectualProperty")), 3);
  EXPECT_EQ(out.value(QStringLiteral("intellectualPropertyCode1")), QStringLiteral("A1"));
  EXPECT_EQ(out.value(QStringLiteral("intellectualPropertyType2")), QStringLiteral("第一行\r\n第二行"));
  EXPECT_FALSE(out.contains(QStringLiteral("intellectualPropertyCode3"))) << "empty values leave no line";
  EXPECT_EQ(out.count(), 5);

  list_->SetFrmWithStringList(in, QStringLiteral("intellectualProperty"), 1);
  EXPECT_EQ(lv->topLevelItemCount(), 1);
  list_->SetFrmWithStringList(PartList(), QStringLiteral("intellectualProperty"), 4);
  EXPECT_EQ(lv->topLevelItemCount(), 0) << "an empty list adds no rows";
}

TEST_F(DialogBaseTest, EditorControlsTakeTheirValuesAndComboSelectsTrimmedText) {
  QTest::mouseClick(list_->findChild<QWidget*>(QStringLiteral("btnAdd")), Qt::LeftButton);
  auto* editor = Window<TKVXSingleFrmInfo>(QStringLiteral("FrmIntellectualPropertyModify"));
  ASSERT_NE(editor, nullptr);
  PartList in;
  in.setValue(QStringLiteral("intellectualPropertyName"), QStringLiteral("名称"));
  in.setValue(QStringLiteral("intellectualPropertyType"), QStringLiteral(" 植物新品种权 "));
  in.setValue(QStringLiteral("intellectualPropertyCountry"), QStringLiteral("火星"));
  editor->SetFrmWithStringList(in, QStringLiteral("intellectualProperty"), -1);
  EXPECT_EQ(editor->findChild<QComboBox*>(QStringLiteral("cbbintellectualPropertyType"))->currentText(),
            QStringLiteral("植物新品种权"));
  EXPECT_EQ(editor->findChild<QComboBox*>(QStringLiteral("cbbintellectualPropertyCountry"))->currentIndex(), -1);
  EXPECT_TRUE(editor->findChild<QLineEdit*>(QStringLiteral("edtintellectualPropertyCode"))->text().isEmpty());

  PartList out;
  editor->GetStringListFromFrm(out, QStringLiteral("intellectualProperty"));
  EXPECT_EQ(out.names(), QStringList({"intellectualPropertyName", "intellectualPropertyType"}))
      << "component order; empty values leave no line";
}

TEST(InformationBox, ShowsCaptionSummaryAndExtraLines) {
  TFrmInform box;
  box.SetShowInfo(QStringLiteral("输入超出限制提示"), QStringLiteral("摘要"), QStringLiteral("一\r\n二\r\n三"));
  EXPECT_EQ(box.windowTitle(), QStringLiteral("输入超出限制提示"));
  EXPECT_EQ(box.findChild<QPlainTextEdit*>(QStringLiteral("mmoSummary"))->toPlainText(), QStringLiteral("摘要"));
  auto* extra = box.findChild<QPlainTextEdit*>(QStringLiteral("mmoExtraInfo"));
  EXPECT_EQ(extra->document()->blockCount(), 3);
  EXPECT_TRUE(extra->isReadOnly());
  EXPECT_EQ(box.size(), QSize(422, 289));

  box.SetShowInfo(QStringLiteral("信息提示"), QStringLiteral("摘要"), QString());
  EXPECT_TRUE(extra->toPlainText().isEmpty());
  EXPECT_EQ(box.findChild<QGroupBox*>(QStringLiteral("GroupBox1"))->title(), QStringLiteral("额外信息"));
}

}  // namespace
}  // namespace qelm::testing
