// The main completion persons of an FMJ nomination (tag 7) through the list
// dialog and its editor: persons ranked, saved into one table each and shown
// again; every refusal of the editor in its order with its exact text; the
// identity numbers, dates and education/degree pairs that pass; duplicates
// by identity number; the row limit; and what a valid number fills in.
#include "dialog_fixture.h"
#include "dialog_records.h"
#include "dialogs/frm_main_complete_men.h"
#include "support/qt_printers.h"

#include <QDateEdit>
#include <QTreeWidget>

namespace qelm::testing {
namespace {

// Tests start from the list dialog of tag 7, opened in SetUp, and reach the editor with btnAdd or
// btnModify. In the editor, Button1 confirms a person into the list and Button2 cancels. Person
// supplies a full set of valid editor values for a name and identity number, and FillForm applies
// field-name/value pairs, so a case states only what it changes. btnSave writes each row into its
// own numbered table of the part and also writes the joined names into the project's basic
// information. ui_ collects message texts until Clear.
const QString kPart = QStringLiteral("completePersonInfo");
// Each person is stored as a table of its own; its fields are read back with the person's rank as
// a suffix.
const QString kMultiTables = QStringLiteral("MultiTableFixedRows");

class CompletePersonsTest : public ListDialogFixture {
 protected:
  // DialogFixture::SetUp runs first, so the nomination exists before OpenList opens the list and
  // sets list_ and lv_, which every test uses.
  void SetUp() override {
    DialogFixture::SetUp();
    OpenList(7, QStringLiteral("FrmMainCompleteMen"), "lvCompletePersonInfo",
             QStringLiteral("FrmMainCompleteMenModify"));
  }
};

TEST_F(CompletePersonsTest, PersonsAreRankedSavedIntoTheirTablesAndShownAgain) {
  EXPECT_EQ(list_->windowTitle(), QStringLiteral("主要完成人情况"));
  // Of the 27 columns, the last (26) holds the party. Column 2 holds the rank, column 3 the birth
  // date in ISO form, and column 25 the contribution, whose lines are joined with CRLF.
  EXPECT_EQ(lv_->columnCount(), 27);
  EXPECT_EQ(lv_->headerItem()->text(26), QStringLiteral("党派"));
  Add(Person("张三", "450102197001011232"));
  Add(Person("李四", "450102197503152342"));
  EXPECT_TRUE(ui_->texts().isEmpty()) << ui_->texts().join(u'|').toStdString();
  EXPECT_EQ(Column(0), QStringList({"张三", "李四"}));
  EXPECT_EQ(Column(2), QStringList({"1", "2"})) << "the rank column";
  EXPECT_EQ(lv_->topLevelItem(0)->text(3), QStringLiteral("1970-01-01"));
  EXPECT_EQ(lv_->topLevelItem(0)->text(25),
            QStringLiteral("提出了电机多物理场耦合设计方法。\r\n主持了样机研制。"));

  // Moving the second person up swaps the names, while the rank column is renumbered by position
  // and stays 1, 2.
  lv_->setCurrentItem(lv_->topLevelItem(1));
  Click(list_, "btnMoveUp");
  EXPECT_EQ(Column(0), QStringList({"李四", "张三"}));
  EXPECT_EQ(Column(2), QStringList({"1", "2"})) << "ranks follow the order";

  // Saving closes the list. Fields are suffixed with the rank, so after the move the second-added
  // person is completePersonName1 and the first person's data lands under suffix 2. The names are
  // also joined with a full-width comma into projectBasicInfoCompleteMen.
  Click(list_, "btnSave");
  EXPECT_EQ(Window(QStringLiteral("FrmMainCompleteMen")), nullptr);
  EXPECT_EQ(GetTotalMutex(), 0);
  const PartList read = ReadPart(kPart, kMultiTables);
  EXPECT_EQ(read.value(QStringLiteral("completePersonName1")), QStringLiteral("李四"));
  EXPECT_EQ(read.value(QStringLiteral("completeMenOrder1")), QStringLiteral("1"));
  EXPECT_EQ(read.value(QStringLiteral("completePersonIdentifier2")),
            QStringLiteral("450102197001011232"));
  EXPECT_EQ(read.value(QStringLiteral("completePersonInProjectEndDate2")),
            QStringLiteral("2024-12-31"));
  EXPECT_EQ(read.value(QStringLiteral("completePersonBirthPlace2")), QStringLiteral("南宁"));
  EXPECT_EQ(ReadPart(QStringLiteral("projectBasicInfo"), QStringLiteral("SingleTableFixedRows"))
                .value(QStringLiteral("projectBasicInfoCompleteMen")),
            QStringLiteral("李四，张三"))
      << "the names on the basic-information page";

  // The old window is gone after saving, so the list and tree pointers are fetched again from the
  // reopened dialog.
  CallMain(7);
  list_ = Window(QStringLiteral("FrmMainCompleteMen"));
  ASSERT_NE(list_, nullptr);
  lv_ = Control<QTreeWidget>(list_, "lvCompletePersonInfo");
  EXPECT_EQ(Column(0), QStringList({"李四", "张三"}));
  lv_->setCurrentItem(lv_->topLevelItem(1));
  // btnModify loads the selected row into the editor. Confirming rewrites that row in place, with
  // column 20 taking the new major, and leaves the ranks as they were.
  Click(list_, "btnModify");
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Control<QLineEdit>(Editor(), "edtcompletePersonIdentifier")->text(),
            QStringLiteral("450102197001011232"));
  EXPECT_EQ(Control<QDateEdit>(Editor(), "DTPcompletePersonInProjectStartDate")->date(),
            QDate(2015, 3, 1));
  EXPECT_EQ(Control<QComboBox>(Editor(), "cbbcompletePersonHighestDegree")->currentText(),
            QStringLiteral("博士"));
  FillForm(Editor(), {{"edtcompletePersonMajor", "电力电子"}});
  Click(Editor(), "Button1");
  EXPECT_EQ(lv_->topLevelItem(1)->text(20), QStringLiteral("电力电子"));
  EXPECT_EQ(Column(2), QStringList({"1", "2"}));
}

// Each case starts from a valid person and changes one thing, or two in the first case. A blank
// name plus a bad number gets only the name message, so blank fields are checked before the number
// is validated. Text of blanks only, such as a space or a space and newline, counts as empty. Each
// message moves focus to the named field, except the period cases: all of them focus the start
// date, even when the end date is at fault.
TEST_F(CompletePersonsTest, EditorRefusesInItsOrderAndStaysOpen) {
  struct Case {
    FormValues change;
    const char* message;
    const char* field;  // where the cursor goes after the message
  } cases[] = {
      {{{"edtcompletePersonName", ""}, {"edtcompletePersonIdentifier", "1"}},
       "请填写完成人姓名",
       "edtcompletePersonName"},
      {{{"cbbcompletePersonSex", ""}}, "请填性别", "cbbcompletePersonSex"},
      {{{"edtcompletePersonIdentifier", " "}}, "请填写身份证号信息", "edtcompletePersonIdentifier"},
      {{{"edtcompletePersonWorkPlace", "  "}}, "请填写工作单位信息", "edtcompletePersonWorkPlace"},
      {{{"edtcompletePersonCompleteUnit", ""}},
       "请填写完成单位信息",
       "edtcompletePersonCompleteUnit"},
      {{{"edtcompletePersonOfficePhone", ""}},
       "请填写办公电话信息",
       "edtcompletePersonOfficePhone"},
      {{{"edtcompletePersonMobilePhone", ""}},
       "请填写移动电话信息",
       "edtcompletePersonMobilePhone"},
      {{{"edtcompletePersonZipCode", ""}}, "请填写邮政编码信息", "edtcompletePersonZipCode"},
      {{{"edtcompletePersonEmail", ""}}, "请填写电子信箱信息", "edtcompletePersonEmail"},
      {{{"edtcompletePersonAddress", ""}}, "请填写通讯地址信息", "edtcompletePersonAddress"},
      {{{"edtcompletePersonMajor", ""}}, "请填写专业专长信息", "edtcompletePersonMajor"},
      {{{"cbbcompletePersonNation", ""}}, "请填写民族信息", "cbbcompletePersonNation"},
      {{{"cbbcompletePersonParty", ""}}, "请填写党派信息", "cbbcompletePersonParty"},
      {{{"cbbcompletePersonEducationalLevel", ""}},
       "请填写文化程度信息",
       "cbbcompletePersonEducationalLevel"},
      {{{"cbbcompletePersonTechnicalTitle", ""}},
       "请填写技术职称信息",
       "cbbcompletePersonTechnicalTitle"},
      {{{"cbbcompletePersonHighestDegree", ""}},
       "请填写最高学位信息",
       "cbbcompletePersonHighestDegree"},
      {{{"mmocompletePersonAwardInfo", " \n "}},
       "请填写曾获科技奖励情况",
       "mmocompletePersonAwardInfo"},
      {{{"mmocompletePersonContribution", ""}},
       "请填写对本项目技术创造性贡献信息",
       "mmocompletePersonContribution"},
      {{{"edtcompletePersonIdentifier", "450102197001011233"}},
       "身份证号无效，请重新填写",
       "edtcompletePersonIdentifier"},
      {{{"edtcompletePersonIdentifier", "45010219700101123"}},
       "身份证号无效，请重新填写",
       "edtcompletePersonIdentifier"},
      {{{"edtcompletePersonIdentifier", "450102197002291232"}},
       "身份证号无效，请重新填写",
       "edtcompletePersonIdentifier"},
      {{{"DTPcompletePersonGraduateDate", "2027-07-01"}},
       "毕业时间填写错误，请重新填写",
       "DTPcompletePersonGraduateDate"},
      {{{"DTPcompletePersonInProjectStartDate", "2020-01-01"},
        {"DTPCompletePersonInProjectEndDate", "2020-01-01"}},
       "参加项目时间填写有明显错误，请重新填写",
       "DTPcompletePersonInProjectStartDate"},
      {{{"DTPcompletePersonInProjectStartDate", "2020-01-02"},
        {"DTPCompletePersonInProjectEndDate", "2020-01-01"}},
       "参加项目时间填写有明显错误，请重新填写",
       "DTPcompletePersonInProjectStartDate"},
      {{{"DTPCompletePersonInProjectEndDate", "2027-01-01"}},
       "参加项目时间填写有明显错误，请重新填写",
       "DTPcompletePersonInProjectStartDate"},
      {{{"DTPcompletePersonBirthDate", "2027-01-01"}},
       "出生时间填写错误，请重新填写",
       "DTPcompletePersonBirthDate"},
      {{{"cbbcompletePersonHighestDegree", "学士"}},
       "文化程度和最高学位所填有矛盾",
       "cbbcompletePersonHighestDegree"},
      {{{"cbbcompletePersonEducationalLevel", "大学本科"},
        {"cbbcompletePersonHighestDegree", "硕士"}},
       "文化程度和最高学位所填有矛盾",
       "cbbcompletePersonHighestDegree"},
      {{{"cbbcompletePersonEducationalLevel", "大学专科"},
        {"cbbcompletePersonHighestDegree", "博士"}},
       "文化程度和最高学位所填有矛盾",
       "cbbcompletePersonHighestDegree"},
  };
  Click(list_, "btnAdd");
  QWidget* editor = Editor();
  ASSERT_NE(editor, nullptr);
  // Person is refilled for every case so that one case's change never carries into the next. The
  // number cases differ from a valid number by its last character, by a length of 17, and by a
  // date part that is no real day.
  for (const Case& c : cases) {
    ui_->Clear();
    FillForm(editor, Person("张三", "450102197001011232"));
    // Degree cases: a degree above the education level, such as 硕士 with 大学本科, is refused, while
    // the passing test shows that a lower degree is allowed.
    FillForm(editor, c.change);
    Click(editor, "Button1");
    EXPECT_EQ(ui_->texts(), QStringList({QString::fromUtf8(c.message)})) << c.message;
    EXPECT_TRUE(editor->isVisible()) << c.message;
    ASSERT_NE(editor->focusWidget(), nullptr);
    EXPECT_EQ(editor->focusWidget()->objectName(), QLatin1String(c.field)) << c.message;
  }
  // Button2 cancels, so after all the refusals nothing has been added.
  Click(editor, "Button2");
  EXPECT_EQ(lv_->topLevelItemCount(), 0);
}

// Each variant passes: a lower-case check character, a 15-digit number, a degree below the
// education level, 其它 with 无, and a graduation on 2026-12-31, the latest accepted. Every variant
// sets its own number, because a repeated number would be refused as a duplicate.
TEST_F(CompletePersonsTest, NumbersDatesAndDegreesThatPass) {
  const FormValues variants[] = {
      {{"edtcompletePersonIdentifier", "11010519491231002x"}},  // check character in lower case
      {{"edtcompletePersonIdentifier", "440304840229123"}},     // 15 digits, 29 February 1984
      {{"edtcompletePersonIdentifier", "110108198207043453"},
       {"cbbcompletePersonEducationalLevel", "博士研究生"},
       {"cbbcompletePersonHighestDegree", "硕士"}},
      {{"edtcompletePersonIdentifier", "320106198811204563"},
       {"cbbcompletePersonEducationalLevel", "其它"},  // the code table's spelling
       {"cbbcompletePersonHighestDegree", "无"}},
      {{"edtcompletePersonIdentifier", "440305199009095677"},
       {"DTPcompletePersonGraduateDate", "2026-12-31"}},
  };
  int n = 0;
  for (const FormValues& v : variants) {
    Click(list_, "btnAdd");
    FillForm(Editor(), Person("王五", "450102197001011232"));
    FillForm(Editor(), v);
    Click(Editor(), "Button1");
    EXPECT_TRUE(ui_->texts().isEmpty())
        << v.front().second.toStdString() << ": " << ui_->texts().join(u'|').toStdString();
    // The list grows by one row per confirmed variant.
    EXPECT_EQ(lv_->topLevelItemCount(), ++n);
    ui_->Clear();
  }
  EXPECT_EQ(lv_->topLevelItem(0)->text(6), QStringLiteral("11010519491231002x")) << "kept as typed";
}

// Only the identity number decides a duplicate: the third person repeats the first number under
// another name and is refused. The editor stays open with its values, selects the person already
// listed and focuses the number, so changing the number and sex is enough to add the person.
TEST_F(CompletePersonsTest, SameIdentityNumberIsADuplicateAndTheListStopsAtItsLimit) {
  Add(Person("张三", "450102197001011232"));
  Add(Person("李四", "450102197503152342"));
  Add(Person("王五", "450102197001011232"));  // every other value differs in the name only
  EXPECT_EQ(ui_->texts(), QStringList({QStringLiteral("已经存在这个完成人信息，请重新填写")}));
  EXPECT_EQ(Column(0), QStringList({"张三", "李四"}));
  EXPECT_EQ(lv_->selectedItems().value(0), lv_->topLevelItem(0))
      << "the person already listed is selected";
  QWidget* editor = Editor();
  ASSERT_NE(editor, nullptr) << "the editor stays open with what was typed";
  EXPECT_EQ(Control<QLineEdit>(editor, "edtcompletePersonName")->text(), QStringLiteral("王五"));
  EXPECT_EQ(Control<QLineEdit>(editor, "edtcompletePersonMajor")->text(),
            QStringLiteral("电机设计"));
  EXPECT_EQ(editor->focusWidget(), Control<QLineEdit>(editor, "edtcompletePersonIdentifier"));
  ui_->Clear();
  FillForm(editor,
           {{"edtcompletePersonIdentifier", "110108198207043453"}, {"cbbcompletePersonSex", "男"}});
  Click(editor, "Button1");
  EXPECT_TRUE(ui_->texts().isEmpty()) << ui_->texts().join(u'|').toStdString();
  EXPECT_EQ(Column(0), QStringList({"张三", "李四", "王五"})) << "mended, the person is added";
  lv_->setCurrentItem(lv_->topLevelItem(2));
  // Deleting the third person frees its number, so the next person, who has that same number, is
  // added without complaint.
  Click(list_, "btnDelete");

  ui_->Clear();
  Add(Person("赵六", "110108198207043453"));
  lv_->setCurrentItem(lv_->topLevelItem(0));
  // Deleting the first row renumbers the rest from 1.
  Click(list_, "btnDelete");
  EXPECT_EQ(Column(0), QStringList({"李四", "赵六"}));
  EXPECT_EQ(Column(2), QStringList({"1", "2"}));

  // Four more persons make six rows. btnAdd then warns before any editor opens, so the limit is
  // checked on the list and not in the editor.
  for (const auto& [name, id] :
       {std::pair{"钱七", "320106198811204563"}, std::pair{"孙八", "440305199009095677"},
        std::pair{"周九", "510107196812126782"}, std::pair{"吴十", "330102197906067890"}})
    Add(Person(name, id));
  EXPECT_EQ(lv_->topLevelItemCount(), 6);
  EXPECT_TRUE(ui_->texts().isEmpty());
  Click(list_, "btnAdd");
  EXPECT_EQ(ui_->texts(), QStringList({QStringLiteral("完成人数不能超过 6 人")}));
  EXPECT_EQ(Editor(), nullptr);
}

// While sex and birth date are still unset, a valid number fills both from the number. Once they
// have been set by hand, a second valid number leaves them alone.
TEST_F(CompletePersonsTest, AValidIdentityNumberFillsSexAndBirthDateNotYetGiven) {
  Click(list_, "btnAdd");
  QWidget* editor = Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->focusWidget(), Control<QLineEdit>(editor, "edtcompletePersonName"));
  FillForm(editor, {{"edtcompletePersonIdentifier", "450102197503152342"},
                    {"edtcompletePersonMajor", "x"}});
  EXPECT_EQ(Control<QComboBox>(editor, "cbbcompletePersonSex")->currentText(),
            QStringLiteral("女"));
  EXPECT_EQ(Control<QDateEdit>(editor, "DTPcompletePersonBirthDate")->date(), QDate(1975, 3, 15));

  FillForm(editor, {{"cbbcompletePersonSex", "男"}, {"DTPcompletePersonBirthDate", "1975-03-16"}});
  FillForm(editor, {{"edtcompletePersonIdentifier", "110108198207043453"},
                    {"edtcompletePersonMajor", "y"}});
  EXPECT_EQ(Control<QComboBox>(editor, "cbbcompletePersonSex")->currentText(), QStringLiteral("男"))
      << "kept";
  EXPECT_EQ(Control<QDateEdit>(editor, "DTPcompletePersonBirthDate")->date(), QDate(1975, 3, 16))
      << "kept";
}

}  // namespace
}  // namespace qelm::testing
