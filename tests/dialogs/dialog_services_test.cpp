// The services of the dialog base: date texts, the money-field filters, the
// length limit of edits, the form value exchange with part lists, the
// information box and the desktop UI service.
#include "dialog_fixture.h"
#include "dialogs/form_exchange.h"
#include "dialogs/frm_inform.h"
#include "dialogs/frm_intellectual_property.h"
#include "dialogs/profile_dates.h"
#include "dialogs/qt_ui_service.h"
#include "support/qt_printers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace qelm::testing {
namespace {

// ParseProfileDate accepts two shapes: the dashed "yyyy-MM-dd" form and the form with a character
// after the year, the month and the day. Both need two-digit months and days. Text that is only
// whitespace gives today's date rather than an error.
TEST(ProfileDates, ParseBothFormsAndRefuseOthers) {
  EXPECT_EQ(ParseProfileDate(QStringLiteral("2011-05-20")), QDate(2011, 5, 20));
  EXPECT_EQ(ParseProfileDate(QStringLiteral("2011年05月20日")), QDate(2011, 5, 20));
  // The date is taken before and after the parse, so a run that crosses midnight still matches one
  // of the two days.
  const QDate before = QDate::currentDate();
  const QDate blank = ParseProfileDate(QStringLiteral(" \t"));
  EXPECT_TRUE(blank == before || blank == QDate::currentDate()) << "today, even across midnight";
  // Each case fails a different rule: a one-digit month, no separators, a day the calendar lacks
  // (30 February), and a year that is not digits. All must throw DateConversionError, so the
  // parser checks the calendar as well as the layout.
  for (const char* bad : {"2011-5-20", "20110520", "2011-02-30", "abcd-05-20"})
    EXPECT_THROW(ParseProfileDate(QString::fromUtf8(bad)), DateConversionError) << bad;

  const QDate date(2009, 3, 7);
  // A separator of "-" or " " both give dashes, "/" is used as given, and leaving the separator
  // out gives the form with characters. Month and day are always zero-padded, so 3 becomes "03".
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
    // CallMain(10) must leave a window named FrmIntellectualProperty open. The ASSERT stops each
    // test of this fixture if it does not.
    CallMain(10);
    list_ = Window<TFrmIntellectualProperty>(QStringLiteral("FrmIntellectualProperty"));
    ASSERT_NE(list_, nullptr);
  }
  TFrmIntellectualProperty* list_ = nullptr;
};

// MyOnEditKeyPress takes the key by reference and sets it to 0 to refuse it, so key != 0 means
// kept. The cases cover the following: "." only once and never in an empty field, digits kept,
// letters refused, 8 kept, 22 refused, and "-" only into an empty field. A "." straight after a
// lone "-" is also refused.
TEST_F(DialogBaseTest, MoneyFieldFiltersAndTwoDecimals) {
  QLineEdit edit;
  struct KeyCase {
    const char* text;
    char16_t key;
    bool kept;
  } keys[] = {{"", u'.', false},   {"12", u'.', true},  {"1.2", u'.', false}, {"12", u'5', true},
              {"12", u'a', false}, {"12", 8, true},     {"12", 22, false},    {"", u'-', true},
              {"12", u'-', false}, {"-1", u'-', false}, {"-", u'.', false}};  // "-" only in front
  for (const KeyCase& c : keys) {
    edit.setText(QString::fromUtf8(c.text));
    char16_t key = c.key;
    list_->MyOnEditKeyPress(&edit, key);
    EXPECT_EQ(key != 0, c.kept) << c.text << " + " << int(c.key);
  }
  // MyOnEditExit pads one decimal or a bare point to two decimals and cuts longer fractions
  // without rounding ("3.456" becomes "3.45"). It leaves whole numbers such as "12" without a
  // point.
  struct ExitCase {
    const char* in;
    const char* out;
  } exits[] = {
      {"12", "12"}, {"12.", "12.00"}, {"7.5", "7.50"}, {"3.456", "3.45"}, {"12.34", "12.34"}};
  for (const ExitCase& c : exits) {
    edit.setText(QString::fromUtf8(c.in));
    list_->MyOnEditExit(&edit);
    EXPECT_EQ(edit.text(), QString::fromUtf8(c.out)) << c.in;
  }
}

TEST_F(DialogBaseTest, LimitedEditRefusesKeysAtExactlyItsLimit) {
  // Clicking btnAdd opens the editor window, which is looked up by its object name.
  QTest::mouseClick(list_->findChild<QWidget*>(QStringLiteral("btnAdd")), Qt::LeftButton);
  QWidget* editor = Window(QStringLiteral("FrmIntellectualPropertyModify"));
  ASSERT_NE(editor, nullptr);
  auto* code = editor->findChild<QLineEdit*>(QStringLiteral("edtintellectualPropertyCode"));
  EXPECT_EQ(code->toolTip(), QStringLiteral("限填20字"));
  code->setFocus();
  // Nineteen ones and then "23": the "2" brings the text to 20 characters and the "3" is refused.
  QTest::keyClicks(code, QString(19, u'1'));
  QTest::keyClicks(code, QStringLiteral("23"));
  EXPECT_EQ(code->text(), QString(19, u'1') + u'2');
  // A key event that carries only text and no key code is also refused at the limit.
  QTest::sendKeyEvent(QTest::Click, code, Qt::Key_unknown, QStringLiteral("号"), Qt::NoModifier);
  EXPECT_EQ(code->text().size(), 20);
  // Backspace still works at the limit, so the filter only stops keys that add characters.
  QTest::keyClick(code, Qt::Key_Backspace);
  EXPECT_EQ(code->text().size(), 19);

  // A key typed over a selection of a full field replaces it.
  code->setText(QString(20, u'1'));
  // With one character selected in a full field, the first key replaces the selection and leaves
  // 20 characters. The field is full again, so the second key is refused.
  code->setSelection(0, 1);
  QTest::keyClicks(code, QStringLiteral("ab"));
  EXPECT_EQ(code->text(), QStringLiteral("a") + QString(19, u'1')) << "the second key is refused";
  // With everything selected, a single key replaces the whole text.
  code->setText(QString(20, u'1'));
  code->selectAll();
  QTest::keyClicks(code, QStringLiteral("7"));
  EXPECT_EQ(code->text(), QStringLiteral("7"));

  // The check compares the length with the limit exactly, so text already longer than 20 (here 21)
  // does not stop typing. One more key gives 22.
  code->setText(QString(21, u'9'));  // pasted or set by the program: typing goes on
  QTest::keyClick(code, Qt::Key_End);
  QTest::keyClicks(code, QStringLiteral("8"));
  EXPECT_EQ(code->text().size(), 22);
}

// Row values are keyed by the stem, a column name and a 1-based row number. The numbers decide
// which row a value goes to, whatever the key order or case.
TEST_F(DialogBaseTest, ListRowsTravelAsNumberedKeys) {
  PartList in;
  in.setValue(QStringLiteral("intellectualPropertyName1"), QStringLiteral("甲"));
  in.setValue(QStringLiteral("INTELLECTUALPROPERTYCODE1"),
              QStringLiteral("A1"));  // names ignore case
  in.setValue(QStringLiteral("intellectualPropertyName2"), QStringLiteral("乙"));
  in.setValue(QStringLiteral("intellectualPropertyType2"), QStringLiteral("第一行\r\n第二行"));
  in.setValue(QStringLiteral("intellectualPropertyName3"),
              QStringLiteral("丙"));  // a row with one value
  list_->SetFrmWithStringList(in, QStringLiteral("intellectualProperty"), -1);
  auto* lv = list_->findChild<QTreeWidget*>(QStringLiteral("lvIntellectualProperty"));
  // Five values spread over the numbers 1 to 3 give three rows, including row 3, which has a
  // single value.
  ASSERT_EQ(lv->topLevelItemCount(), 3) << "no row is lost to rounding";
  // Column 3 holds the code and column 0 the name, as the dialog's list maps them.
  EXPECT_EQ(lv->topLevelItem(0)->text(3), QStringLiteral("A1"));
  EXPECT_EQ(lv->topLevelItem(2)->text(0), QStringLiteral("丙"));

  PartList out;
  // The return value is the number of rows written. Names come back in their canonical case, and
  // line breaks inside a value come back as "\r\n".
  EXPECT_EQ(list_->GetStringListFromFrm(out, QStringLiteral("intellectualProperty")), 3);
  EXPECT_EQ(out.value(QStringLiteral("intellectualPropertyCode1")), QStringLiteral("A1"));
  EXPECT_EQ(out.value(QStringLiteral("intellectualPropertyType2")),
            QStringLiteral("第一行\r\n第二行"));
  EXPECT_FALSE(out.contains(QStringLiteral("intellectualPropertyCode3")))
      << "empty values leave no line";
  // Rows 1 and 2 contribute two values each and row 3 contributes one, which gives 5.
  EXPECT_EQ(out.count(), 5);

  list_->SetFrmWithStringList(in, QStringLiteral("intellectualProperty"), 1);
  EXPECT_EQ(lv->topLevelItemCount(), 1);
  // With an empty list, a count of 4 still creates no rows.
  list_->SetFrmWithStringList(PartList(), QStringLiteral("intellectualProperty"), 4);
  EXPECT_EQ(lv->topLevelItemCount(), 0) << "an empty list adds no rows";
}

TEST_F(DialogBaseTest, RenumberingWritesTheOrderColumnAndPartsWithoutMaxLinesNeverLimit) {
  // Three identical rows with cells "x", "y" and "z" give each renumbering a visible target.
  auto* lv = list_->ListView();
  for (int i = 0; i < 3; ++i)
    new QTreeWidgetItem(lv, {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
  struct Case {
    int column;
    QStringList first, last;
  } cases[] = {{0, {"x", "y", "z"}, {"x", "y", "z"}},
               {1, {"1", "y", "z"}, {"3", "y", "z"}},
               {3, {"1", "y", "1"}, {"3", "y", "3"}}};
  for (const Case& c : cases) {
    // The return value is -1 for each of these calls.
    EXPECT_EQ(list_->AdjustOrderInfoInLV(lv, c.column), -1);
    for (auto [row, expected] : {std::pair{0, c.first}, std::pair{2, c.last}}) {
      QStringList cells;
      // Only cells 0 to 2 are read back, for the first and the last row.
      for (int k = 0; k < 3; ++k) cells << lv->topLevelItem(row)->text(k);
      EXPECT_EQ(cells, expected) << "column " << c.column << ", row " << row;
    }
  }
  int nMax = -1;
  // For this part the check passes and nMax changes from -1 to 0.
  EXPECT_TRUE(list_->CheckMultiLimted(lv, nMax));
  EXPECT_EQ(nMax, 0);
}

TEST_F(DialogBaseTest, EditorControlsTakeTheirValuesAndComboSelectsTrimmedText) {
  // The editor is opened with btnAdd, as in the limit test.
  QTest::mouseClick(list_->findChild<QWidget*>(QStringLiteral("btnAdd")), Qt::LeftButton);
  auto* editor = Window<TKVXSingleFrmInfo>(QStringLiteral("FrmIntellectualPropertyModify"));
  ASSERT_NE(editor, nullptr);
  PartList in;
  in.setValue(QStringLiteral("intellectualPropertyName"), QStringLiteral("名称"));
  in.setValue(QStringLiteral("intellectualPropertyType"), QStringLiteral(" 植物新品种权 "));
  in.setValue(QStringLiteral("intellectualPropertyCountry"), QStringLiteral("火星"));
  // The editor's keys carry no row number, unlike the list's keys.
  editor->SetFrmWithStringList(in, QStringLiteral("intellectualProperty"), -1);
  // The combo box selects the item that matches the trimmed value.
  EXPECT_EQ(
      editor->findChild<QComboBox*>(QStringLiteral("cbbintellectualPropertyType"))->currentText(),
      QStringLiteral("植物新品种权"));
  // A value that is not among the combo box items leaves it with no selection (index -1), not with
  // a new item.
  EXPECT_EQ(editor->findChild<QComboBox*>(QStringLiteral("cbbintellectualPropertyCountry"))
                ->currentIndex(),
            -1);
  // A control with no value in the list stays empty.
  EXPECT_TRUE(editor->findChild<QLineEdit*>(QStringLiteral("edtintellectualPropertyCode"))
                  ->text()
                  .isEmpty());

  PartList out;
  editor->GetStringListFromFrm(out, QStringLiteral("intellectualProperty"));
  // Names follow the order of the controls. The country combo box has no selection and the code
  // edit is empty, so neither writes a line.
  EXPECT_EQ(out.names(), QStringList({"intellectualPropertyName", "intellectualPropertyType"}))
      << "component order; empty values leave no line";
}

TEST(InformationBox, ShowsCaptionSummaryAndExtraLines) {
  TFrmInform box;
  // SetShowInfo takes the caption, the summary and the extra text. The extra text is split on
  // "\r\n" into three blocks of the read-only memo.
  box.SetShowInfo(QStringLiteral("输入超出限制提示"), QStringLiteral("摘要"),
                  QStringLiteral("一\r\n二\r\n三"));
  EXPECT_EQ(box.windowTitle(), QStringLiteral("输入超出限制提示"));
  EXPECT_EQ(box.findChild<QPlainTextEdit*>(QStringLiteral("mmoSummary"))->toPlainText(),
            QStringLiteral("摘要"));
  auto* extra = box.findChild<QPlainTextEdit*>(QStringLiteral("mmoExtraInfo"));
  EXPECT_EQ(extra->document()->blockCount(), 3);
  EXPECT_TRUE(extra->isReadOnly());
  // The box has this fixed size after SetShowInfo.
  EXPECT_EQ(box.size(), QSize(422, 289));

  // A second call with an empty extra text clears the lines left by the first call.
  box.SetShowInfo(QStringLiteral("信息提示"), QStringLiteral("摘要"), QString());
  EXPECT_TRUE(extra->toPlainText().isEmpty());
  // The group box keeps its title whatever is passed.
  EXPECT_EQ(box.findChild<QGroupBox*>(QStringLiteral("GroupBox1"))->title(),
            QStringLiteral("额外信息"));
}

}  // namespace
}  // namespace qelm::testing

namespace qelm::testing {
namespace {

// A form with one control of each kind, some inside a group box, bound by a
// small profile part; one edit is not bound at all.
class FormExchangeTest : public ::testing::Test {
 protected:
  // The profile maps control names (matched without case, as "EDTNAME" shows) and list column
  // headers to value names, all under testPart. Widgets get form_ as an ancestor, so form_ owns
  // and deletes them. edtUnbound appears in no mapping.
  FormExchangeTest() {
    Ctx().ProfileInfoStr = QStringLiteral(
        "{KVXProfileInfo:{\"testPart\":{\"DetailInfo\":{},\"ControlMappingTable\":{\"EDTNAME\":"
        "\"testName\","
        "\"mmoNote\":\"testNote\",\"cbbKind\":\"testKind\",\"DTPDate\":\"testDate\"},"
        "\"LVMappingTable\":{\"名称\":\"testRowName\",\"数量\":\"testRowCount\"}}}}");
    auto make = [](QWidget* w, QWidget* parent, const char* name) {
      w->setParent(parent);
      w->setObjectName(QLatin1String(name));
      return w;
    };
    make(new QLineEdit, &form_, "edtName");
    auto* group = make(new QGroupBox, &form_, "GroupBox1");
    make(new QPlainTextEdit, group, "mmoNote");
    auto* kind = static_cast<QComboBox*>(make(new QComboBox, group, "cbbKind"));
    kind->addItems({QStringLiteral("甲类"), QStringLiteral("乙类")});
    make(new QDateEdit, &form_, "DTPDate");
    make(new QLineEdit, &form_, "edtUnbound");
    auto* lv = static_cast<QTreeWidget*>(make(new QTreeWidget, &form_, "lvRows"));
    lv->setHeaderLabels({QStringLiteral("名称"), QStringLiteral("数量")});
  }
  template <class T>
  T* Control(const char* name) {
    return form_.findChild<T*>(QLatin1String(name));
  }
  QWidget form_;
};

TEST_F(FormExchangeTest, EveryKindOfControlRoundTripsInComponentOrder) {
  QStringList order;
  // FormComponents walks the form depth first, so GroupBox1 comes before the memo and the combo
  // box inside it.
  for (QWidget* w : FormComponents(&form_)) order << w->objectName();
  EXPECT_EQ(order, QStringList({"edtName", "GroupBox1", "mmoNote", "cbbKind", "DTPDate",
                                "edtUnbound", "lvRows"}));

  // The unbound edit starts with text so the test can show that loading clears it.
  Control<QLineEdit>("edtUnbound")->setText(QStringLiteral("旧值"));
  PartList in;
  in.setValue(QStringLiteral("testName"), QStringLiteral("张三"));
  // "\r", "\n" and "\r\n" all become "\n" in the memo, and the trailing break is dropped.
  in.setValue(QStringLiteral("testNote"), QStringLiteral("一\r二\n三\r\n"));
  in.setValue(QStringLiteral("testKind"), QStringLiteral(" 乙类 "));
  in.setValue(QStringLiteral("testDate"), QStringLiteral("2011年05月20日"));
  // Two row values with row numbers 1 and 2 give two rows, even though each row has only one
  // value.
  in.setValue(QStringLiteral("testRowName1"), QStringLiteral("行一"));
  in.setValue(QStringLiteral("testRowCount2"), QStringLiteral("2"));
  // Loading returns 0 here.
  EXPECT_EQ(SetFrmWithStringList(&form_, in, QStringLiteral("testPart"), -1), 0);
  EXPECT_EQ(Control<QLineEdit>("edtName")->text(), QStringLiteral("张三"))
      << "profile control names ignore case";
  EXPECT_EQ(Control<QPlainTextEdit>("mmoNote")->toPlainText(), QStringLiteral("一\n二\n三"));
  EXPECT_EQ(Control<QComboBox>("cbbKind")->currentText(), QStringLiteral("乙类"));
  EXPECT_EQ(Control<QDateEdit>("DTPDate")->date(), QDate(2011, 5, 20));
  EXPECT_TRUE(Control<QLineEdit>("edtUnbound")->text().isEmpty()) << "an unbound edit is cleared";
  EXPECT_EQ(Control<QTreeWidget>("lvRows")->topLevelItemCount(), 2);

  PartList out;
  // Saving returns 2 here, the number of list rows. Each row writes only its non-empty cell.
  EXPECT_EQ(GetStringListFromFrm(&form_, out, QStringLiteral("testPart")), 2);
  EXPECT_EQ(out.names(), QStringList({"testName", "testNote", "testKind", "testDate",
                                      "testRowName1", "testRowCount2"}));
  // On the way out, memo lines are joined with "\r\n".
  EXPECT_EQ(out.value(QStringLiteral("testNote")), QStringLiteral("一\r\n二\r\n三"));
  // The date is written in the dashed form, whatever form was read.
  EXPECT_EQ(out.value(QStringLiteral("testDate")), QStringLiteral("2011-05-20"));
}

TEST_F(FormExchangeTest, RowHelpersFollowTheColumnStems) {
  auto* lv = Control<QTreeWidget>("lvRows");
  EXPECT_EQ(GetLVColumnIndex(lv, QStringLiteral("数量")), 1);
  // Column lookup matches whole header labels only, so a prefix of a label gives -1.
  EXPECT_EQ(GetLVColumnIndex(lv, QStringLiteral("数")), -1);
  PartList row;
  // A row list uses the stem without a row number, and the name is matched without case.
  row.setValue(QStringLiteral("TESTROWNAME"), QStringLiteral("螺栓"));
  auto* item = new QTreeWidgetItem(lv);
  item->setText(1, QStringLiteral("旧"));
  SetLVRowWithStringList(item, row, lv, QStringLiteral("testPart"));
  EXPECT_EQ(item->text(0), QStringLiteral("螺栓"));
  // A column with no value in the list is cleared, not kept.
  EXPECT_TRUE(item->text(1).isEmpty()) << "absent values clear their column";
  PartList back;
  // The stale entry shows that GetStringListFromLVRow clears the list first. Only the non-empty
  // first cell is written.
  back.setValue(QStringLiteral("stale"), QStringLiteral("x"));
  GetStringListFromLVRow(back, item, QStringLiteral("testPart"), lv);
  EXPECT_EQ(back.names(), QStringList({"testRowName"}));
}

}  // namespace
}  // namespace qelm::testing

namespace qelm::testing {
namespace {

// The desktop service shows real modal windows; a timer answers them, so the
// test never waits for a person.
void CloseModalLater(int result) {
  // A zero-delay timer fires once the modal dialog's own event loop is running, so
  // activeModalWidget is the dialog. done(result) ends exec with that result.
  QTimer::singleShot(0, [result] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
      dialog->done(result);
  });
}

TEST(QtUiService, ShowsTheInformationBoxAndRunsDialogsModally) {
  QtUiService ui;
  QString title;
  // This lambda runs inside the information box's modal loop. A failed ASSERT only returns from
  // the lambda, and the title check below then fails instead.
  QTimer::singleShot(0, [&title] {
    auto* box = qobject_cast<TFrmInform*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    box->accept();
  });
  // Information runs TFrmInform modally and returns only after the timer accepts it.
  ui.Information(QStringLiteral("信息提示"), QStringLiteral("摘要"), QStringLiteral("额外"));
  EXPECT_EQ(title, QStringLiteral("信息提示"));

  QDialog dialog;
  CloseModalLater(QDialog::Accepted);
  // RunModal returns what exec returned, so each result given to CloseModalLater comes back.
  EXPECT_EQ(ui.RunModal(&dialog), QDialog::Accepted);
  CloseModalLater(QDialog::Rejected);
  EXPECT_EQ(ui.RunModal(&dialog), QDialog::Rejected);
  QObject notADialog;
  // An object that is not a QDialog gives 0, and no loop is started, so no timer is queued.
  EXPECT_EQ(ui.RunModal(&notADialog), 0);
}

}  // namespace
}  // namespace qelm::testing
