// The completion units of an FMJ nomination (tag 8) through the list dialog
// and its editor: units ranked, saved into one table each and shown again;
// every refusal of the editor in its order with its exact text; a unit
// recognised by its name on adding only; and the row limit.
#include "dialog_fixture.h"
#include "dialog_records.h"
#include "dialogs/frm_complete_unit_info.h"
#include "support/qt_printers.h"

#include <QTreeWidget>

namespace qelm::testing {
namespace {

// Opens the completion-unit list of tag 8 on a new FMJ nomination before each case, so list_ and
// lv_ point at its window and list view, and Editor() finds FrmCompleteUnitInfoModify while it is
// visible.
class CompleteUnitsTest : public ListDialogFixture {
 protected:
  // ListDialogFixture has no SetUp of its own, so the base's SetUp makes the FMJ nomination before
  // OpenList shows the list on it.
  void SetUp() override {
    DialogFixture::SetUp();
    OpenList(8, QStringLiteral("FrmCompleteUnitInfo"), "lvCompleteUnitInfo",
             QStringLiteral("FrmCompleteUnitInfoModify"));
  }
};

TEST_F(CompleteUnitsTest, UnitsAreRankedSavedAndShownAgain) {
  // The 13 columns run name, location, order, nature, fax, contact person, contact phone, mobile,
  // address, zip code, email, organization code and contribution, as the expected first row shows
  // field by field.
  EXPECT_EQ(lv_->columnCount(), 13);
  Add(Unit("广西大学"));
  Add(Unit("广西电机厂"));
  EXPECT_TRUE(ui_->texts().isEmpty()) << ui_->texts().join(u'|').toStdString();
  EXPECT_EQ(
      Rows(lv_).value(0),
      QStringLiteral("广西大学|广西|1|学校|0771-3230002|刘明|0771-3230001|13907710001|"
                     "南宁市大学东路100号|530004|kjc|49850001-5|负责电磁设计方法研究与样机研制。"));
  // Orders follow the order of adding: the first unit gets 1, the second 2.
  EXPECT_EQ(Column(2), QStringList({"1", "2"}));

  Click(list_, "btnSave");
  EXPECT_EQ(GetTotalMutex(), 0);
  // The table keeps row n under each stem with n appended, so the second unit's name is
  // completeUnitName2 and its order completeUnitOrder2.
  const PartList read =
      ReadPart(QStringLiteral("completeUnit"), QStringLiteral("MultiTableFixedRows"));
  EXPECT_EQ(read.value(QStringLiteral("completeUnitName2")), QStringLiteral("广西电机厂"));
  EXPECT_EQ(read.value(QStringLiteral("completeUnitOrder2")), QStringLiteral("2"));
  EXPECT_EQ(read.value(QStringLiteral("completeUnitLocation1")), QStringLiteral("广西"));
  EXPECT_EQ(ReadPart(QStringLiteral("projectBasicInfo"), QStringLiteral("SingleTableFixedRows"))
                .value(QStringLiteral("projectBasicInfoCompleteUnit")),
            QStringLiteral("广西大学，广西电机厂"))
      << "the units on the basic-information page";

  // Tag 8 again shows the list loaded back from the document, and the fixture's pointers are
  // looked up anew from the window now visible.
  CallMain(8);
  list_ = Window(QStringLiteral("FrmCompleteUnitInfo"));
  ASSERT_NE(list_, nullptr);
  lv_ = Control<QTreeWidget>(list_, "lvCompleteUnitInfo");
  EXPECT_EQ(Column(0), QStringList({"广西大学", "广西电机厂"}));
  EXPECT_EQ(Column(2), QStringList({"1", "2"}));
}

// Each case changes a complete unit. The first blanks both name and zip code but expects only the
// name message, so the name is checked before the zip code. Fields holding only spaces or only
// newlines count as empty.
TEST_F(CompleteUnitsTest, EditorRefusesInItsOrderAndStaysOpen) {
  struct Case {
    FormValues change;
    const char* message;
  } cases[] = {
      {{{"edtcompleteUnitName", " "}, {"edtcompleteUnitZipCode", ""}}, "请填写单位名称"},
      {{{"cbbcompleteUnitLocation", ""}}, "请填写单位所在地"},
      {{{"cbbcompleteUnitNature", ""}}, "请填写单位性质"},
      {{{"edtcompleteUnitContactPerson", ""}}, "请填写联系人"},
      {{{"edtcompleteUnitContactPhone", ""}}, "请填写联系电话"},
      {{{"edtcompleteUnitMobilePhone", ""}}, "请填写移动电话"},
      {{{"edtcompleteUnitOrganizationCode", ""}}, "请填写组织机构代码"},
      {{{"edtcompleteUnitAddress", ""}}, "请填写通讯地址"},
      {{{"edtcompleteUnitEmail", "  "}}, "请填写Email地址"},
      {{{"edtcompleteUnitFax", ""}}, "请填写传真信息"},
      {{{"edtcompleteUnitZipCode", ""}}, "请填写邮政编码"},
      {{{"mmocompleteUnitContribution", "\n\n"}}, "请填写本项目对技术创新以及推广应用情况的贡献"},
  };
  Click(list_, "btnAdd");
  QWidget* editor = Editor();
  ASSERT_NE(editor, nullptr);
  // Refilling the whole unit each time stops the previous case's blank fields from carrying into
  // the next.
  for (const Case& c : cases) {
    ui_->Clear();
    FillForm(editor, Unit("广西大学"));
    FillForm(editor, c.change);
    Click(editor, "Button1");
    EXPECT_EQ(ui_->texts(), QStringList({QString::fromUtf8(c.message)})) << c.message;
    EXPECT_TRUE(editor->isVisible()) << c.message;
  }
  // Button2 leaves without a row, so none of the refused Button1 clicks above added one.
  Click(editor, "Button2");
  EXPECT_EQ(lv_->topLevelItemCount(), 0);
}

TEST_F(CompleteUnitsTest, SameNameIsRefusedOnAddingOnlyAndTheListStopsAtItsLimit) {
  Add(Unit("广西大学"));
  Add(Unit("广西电机厂"));
  FormValues same = Unit("广西大学");
  same.push_back({"cbbcompleteUnitNature", "国有企业"});
  Add(same);
  EXPECT_EQ(ui_->texts(), QStringList({QStringLiteral("已经存在这个完成单位信息，请重新填写")}));
  EXPECT_EQ(Column(0), QStringList({"广西大学", "广西电机厂"}));
  ASSERT_NE(Editor(), nullptr) << "the editor stays open with what was typed";
  EXPECT_EQ(Editor()->focusWidget(), Control<QWidget>(Editor(), "edtcompleteUnitName"));
  Click(Editor(), "Button2");

  ui_->Clear();
  // Renaming the second row to the first row's name is accepted, so names are compared on adding
  // only.
  lv_->setCurrentItem(lv_->topLevelItem(1));
  Click(list_, "btnModify");
  FillForm(Editor(), {{"edtcompleteUnitName", "广西大学"}});
  Click(Editor(), "Button1");
  EXPECT_TRUE(ui_->texts().isEmpty()) << "no duplicate check on modifying";
  EXPECT_EQ(Column(0), QStringList({"广西大学", "广西大学"}));

  // A third unit fills the list, and the next 新增 is refused before any editor opens, so the limit
  // is three rows.
  Add(Unit("南宁电机研究所"));
  EXPECT_EQ(Column(2), QStringList({"1", "2", "3"}));
  Click(list_, "btnAdd");
  EXPECT_EQ(ui_->texts(), QStringList({QStringLiteral("完成单位数不能超过 3 个")}));
  EXPECT_EQ(Editor(), nullptr);
}

}  // namespace
}  // namespace qelm::testing
