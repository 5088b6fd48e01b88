// The intellectual-property list of an FMJ nomination (tag 10) driven through
// its buttons and its record editor: adding, modifying, deleting and moving
// rows with their messages, duplicates, saving into the document's table and
// reading the rows back, and the table's capacity.
#include "dialog_fixture.h"
#include "dialogs/frm_intellectual_property.h"
#include "support/qt_printers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace qelm::testing {
namespace {

// The part name and table kind under which the rows are stored. Stored keys carry a 1-based row
// suffix, as in intellectualPropertyName1.
const QString kPart = QStringLiteral("intellectualProperty");
const QString kUnfixedRows = QStringLiteral("SingleTableUnFixedRows");

// One row of the list, in column order: name, type, country, code.
struct Record {
  QString name, type, country, code;
};

class IntellectualPropertyTest : public DialogFixture {
 protected:
  // Every test starts with the tag 10 list open. Tests that close and reopen it must refresh list_
  // and lv_.
  void SetUp() override {
    DialogFixture::SetUp();
    CallMain(10);
    list_ = Window<TFrmIntellectualProperty>(QStringLiteral("FrmIntellectualProperty"));
    ASSERT_NE(list_, nullptr);
    lv_ = list_->findChild<QTreeWidget*>(QStringLiteral("lvIntellectualProperty"));
  }

  // Null while no editor is open, which tells an accepted record from a refused one.
  QWidget* Editor() { return Window(QStringLiteral("FrmIntellectualPropertyModify")); }
  template <class T>
  T* EditorControl(const char* name) {
    return Editor()->findChild<T*>(QLatin1String(name));
  }
  // The text fields are cleared and then typed key by key through Type, so the editor's input
  // handling runs. Combos are set by findText, so a value not in the list leaves index -1; that is
  // how the missing-type and missing-country cases arise.
  void Fill(const Record& r) {
    EditorControl<QLineEdit>("edtintellectualPropertyName")->clear();
    Type(EditorControl<QLineEdit>("edtintellectualPropertyName"), r.name);
    for (auto [name, value] : {std::pair{"cbbintellectualPropertyType", r.type},
                               std::pair{"cbbintellectualPropertyCountry", r.country}}) {
      auto* combo = EditorControl<QComboBox>(name);
      combo->setCurrentIndex(combo->findText(value));
    }
    EditorControl<QLineEdit>("edtintellectualPropertyCode")->clear();
    Type(EditorControl<QLineEdit>("edtintellectualPropertyCode"), r.code);
  }
  // Opens the editor from btnAdd, fills it and confirms. Whether the row was taken is left to the
  // caller to check.
  void Add(const Record& r) {
    Click(list_, "btnAdd");
    ASSERT_NE(Editor(), nullptr);
    Fill(r);
    Click(Editor(), "btnOk");
  }
  QStringList Row(int i) const { return DialogFixture::Row(lv_, i); }
  // The first column of each row in list order, used to check moves and deletes.
  QStringList Names() const {
    QStringList names;
    for (int i = 0; i < lv_->topLevelItemCount(); ++i) names << lv_->topLevelItem(i)->text(0);
    return names;
  }
  void Select(int i) { DialogFixture::Select(lv_, i); }

  TFrmIntellectualProperty* list_ = nullptr;
  QTreeWidget* lv_ = nullptr;
};

// Three records with distinct names and types, so a move or delete shows in Names alone.
const Record kPatent{QStringLiteral("一种高效电机"), QStringLiteral("发明专利权"),
                     QStringLiteral("中国"), QStringLiteral("ZL201010001234.5")};
const Record kSoftware{QStringLiteral("电机控制软件"), QStringLiteral("计算机软件著作权"),
                       QStringLiteral("中国"), QStringLiteral("2011SR012345")};
const Record kDesign{QStringLiteral("驱动芯片布图"), QStringLiteral("集成电路布图设计权"),
                     QStringLiteral("日本"), QStringLiteral("BS.11500001.2")};

TEST_F(IntellectualPropertyTest, EditorOffersTheCodeTablesAndAddsTheRecord) {
  Click(list_, "btnAdd");
  ASSERT_NE(Editor(), nullptr);
  QStringList types;
  auto* type = EditorControl<QComboBox>("cbbintellectualPropertyType");
  for (int i = 0; i < type->count(); ++i) types << type->itemText(i);
  EXPECT_EQ(types, QStringList({"发明专利权", "实用新型专利权", "计算机软件著作权",
                                "集成电路布图设计权", "植物新品种权", "其他"}));
  // No type is chosen until the user picks one.
  EXPECT_EQ(type->currentIndex(), -1);
  EXPECT_EQ(EditorControl<QLineEdit>("edtintellectualPropertyName")->toolTip(),
            QStringLiteral("限填35字"));
  // While the editor is open the list's Save is disabled, but Add stays enabled.
  EXPECT_FALSE(list_->findChild<QPushButton*>(QStringLiteral("btnSave"))->isEnabled())
      << "locked while editing";
  EXPECT_TRUE(list_->findChild<QPushButton*>(QStringLiteral("btnAdd"))->isEnabled());

  Fill(kPatent);
  Click(Editor(), "btnOk");
  EXPECT_EQ(Editor(), nullptr);
  ASSERT_EQ(lv_->topLevelItemCount(), 1);
  EXPECT_EQ(Row(0), QStringList({kPatent.name, kPatent.type, kPatent.country, kPatent.code}));
  // Closing the editor with OK enables Save again.
  EXPECT_TRUE(list_->findChild<QPushButton*>(QStringLiteral("btnSave"))->isEnabled());
  EXPECT_TRUE(ui_->texts().isEmpty());
}

TEST_F(IntellectualPropertyTest, EditorRefusesMissingValuesInOrder) {
  // Each case leaves exactly one value missing, so exactly one message names it. A code made only
  // of spaces counts as missing.
  struct Case {
    Record record;
    const char* message;
  } cases[] = {
      {{"", "发明专利权", "中国", "1"}, "请填写项目名称"},
      {{"名称", "", "中国", "1"}, "请填写知识产权类别信息"},
      {{"名称", "发明专利权", "", "1"}, "请填写国别信息"},
      {{"名称", "发明专利权", "中国", "   "}, "请填写授权号信息"},
  };
  for (const Case& c : cases) {
    ui_->Clear();
    Click(list_, "btnAdd");
    Fill(c.record);
    Click(Editor(), "btnOk");
    EXPECT_EQ(ui_->texts(), QStringList({QString::fromUtf8(c.message)}));
    EXPECT_NE(Editor(), nullptr) << "stays open";
    // Cancel after each refusal, so the next case starts from a fresh editor.
    Click(Editor(), "btnCancel");
  }
  EXPECT_EQ(lv_->topLevelItemCount(), 0);
  // Refused records add no row, and Save is enabled again after each Cancel.
  EXPECT_TRUE(list_->findChild<QPushButton*>(QStringLiteral("btnSave"))->isEnabled());
}

TEST_F(IntellectualPropertyTest, DuplicateNeedsAllFourColumnsEqual) {
  Add(kPatent);
  Add(kSoftware);
  // Row 1 is selected before the duplicate is added, to show that the dialog moves the selection
  // to the matching row 0.
  Select(1);
  Add(kPatent);
  EXPECT_EQ(ui_->texts(), QStringList({QStringLiteral("已经存在这个奖励信息，请重新填写")}));
  EXPECT_EQ(lv_->topLevelItemCount(), 2);
  EXPECT_EQ(lv_->selectedItems().value(0), lv_->topLevelItem(0)) << "the duplicate row is selected";

  // Changing only the code makes the record distinct, so it is added as a third row.
  Record otherNumber = kPatent;
  otherNumber.code = QStringLiteral("ZL201010009999.9");
  Add(otherNumber);
  EXPECT_EQ(lv_->topLevelItemCount(), 3);
}

TEST_F(IntellectualPropertyTest, ModifyDeleteAndMoveWithTheirMessages) {
  // With an empty list and no selection, each button shows a message. Delete shows the same text
  // as Modify.
  Click(list_, "btnModify");
  Click(list_, "btnDelete");
  Click(list_, "btnMoveUp");
  EXPECT_EQ(ui_->texts(), QStringList({"请首先选择要修改的信息", "请首先选择要修改的信息",
                                       "请先选择要移动的项"}));
  Click(list_, "btnDeleteAll");  // an empty list: nothing, no message
  EXPECT_EQ(ui_->texts().size(), 3);

  Add(kPatent);
  Add(kSoftware);
  Add(kDesign);
  ui_->Clear();
  // Moving the first row up and the last row down are both refused with their messages. Moving row
  // 2 up then swaps it with row 1.
  Select(0);
  Click(list_, "btnMoveUp");
  Select(2);
  Click(list_, "btnMoveDown");
  EXPECT_EQ(ui_->texts(),
            QStringList({"已经是第一项，不需要移动了", "已经是最后一项，不需要移动了"}));
  Click(list_, "btnMoveUp");
  EXPECT_EQ(Names(), QStringList({kPatent.name, kDesign.name, kSoftware.name}));
  EXPECT_EQ(lv_->selectedItems().value(0), lv_->topLevelItem(1)) << "the moved row stays selected";

  Select(0);
  Click(list_, "btnModify");
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(EditorControl<QLineEdit>("edtintellectualPropertyName")->text(), kPatent.name);
  EXPECT_EQ(EditorControl<QComboBox>("cbbintellectualPropertyType")->currentText(), kPatent.type);
  EXPECT_EQ(EditorControl<QLineEdit>("edtintellectualPropertyCode")->text(), kPatent.code);
  // Only the country changes. Fill retypes the name and code, and the row keeps its place while
  // the count stays at 3.
  Record changed = kPatent;
  changed.country = QStringLiteral("美国");
  Fill(changed);
  Click(Editor(), "btnOk");
  EXPECT_EQ(Row(0),
            QStringList({kPatent.name, kPatent.type, QStringLiteral("美国"), kPatent.code}));
  EXPECT_EQ(lv_->topLevelItemCount(), 3) << "modifying adds no row";

  // After the move, row 1 holds the design record, so deleting it leaves the patent and software
  // records.
  Select(1);
  Click(list_, "btnDelete");
  EXPECT_EQ(Names(), QStringList({kPatent.name, kSoftware.name}));
  Click(list_, "btnDeleteAll");
  EXPECT_EQ(lv_->topLevelItemCount(), 0);
}

TEST_F(IntellectualPropertyTest, SaveWritesTheRowsAndAReopenedDialogShowsThem) {
  Add(kPatent);
  Add(kSoftware);
  // Save writes the rows into the document, closes the list and clears its marker.
  Click(list_, "btnSave");
  EXPECT_TRUE(ui_->texts().isEmpty()) << ui_->texts().join(u'|').toStdString();
  EXPECT_EQ(Window(QStringLiteral("FrmIntellectualProperty")), nullptr);
  EXPECT_EQ(GetTotalMutex(), 0);

  // Rows are stored with 1-based suffixes, so with two rows there is no key ending in 3.
  const PartList read = ReadPart(kPart, kUnfixedRows);
  EXPECT_EQ(read.value(QStringLiteral("intellectualPropertyName1")), kPatent.name);
  EXPECT_EQ(read.value(QStringLiteral("intellectualPropertyCountry1")), kPatent.country);
  EXPECT_EQ(read.value(QStringLiteral("intellectualPropertyCode2")), kSoftware.code);
  EXPECT_FALSE(read.contains(QStringLiteral("intellectualPropertyName3")));

  // Reopening reads the saved rows back into the list in the same order and columns.
  CallMain(10);
  list_ = Window<TFrmIntellectualProperty>(QStringLiteral("FrmIntellectualProperty"));
  ASSERT_NE(list_, nullptr);
  lv_ = list_->findChild<QTreeWidget*>(QStringLiteral("lvIntellectualProperty"));
  ASSERT_EQ(lv_->topLevelItemCount(), 2);
  EXPECT_EQ(Row(0), QStringList({kPatent.name, kPatent.type, kPatent.country, kPatent.code}));
  EXPECT_EQ(Row(1),
            QStringList({kSoftware.name, kSoftware.type, kSoftware.country, kSoftware.code}));

  ui_->Clear();
  Add(kSoftware);  // equal to a row read from the document
  EXPECT_EQ(ui_->texts(), QStringList({QStringLiteral("已经存在这个奖励信息，请重新填写")}));
}

TEST_F(IntellectualPropertyTest, TheListStopsAtWhatTheTableCanHold) {
  // 25 rows with only a name and a code fill the table. SetFrmWithStringList loads them straight
  // into the list, without the editor.
  PartList rows;
  for (int i = 1; i <= 25; ++i) {
    rows.setValue(QStringLiteral("intellectualPropertyName%1").arg(i),
                  QStringLiteral("项目%1").arg(i));
    rows.setValue(QStringLiteral("intellectualPropertyCode%1").arg(i), QString::number(i));
  }
  list_->SetFrmWithStringList(rows, kPart, -1);
  ASSERT_EQ(lv_->topLevelItemCount(), 25);
  // At 25 rows, Add shows the capacity message and opens no editor.
  Click(list_, "btnAdd");
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(ui_->texts(), QStringList({QStringLiteral(
                              "推荐书中的这个表格最多只能填写25项，现在已经填满，不能再新增了")}));
}

}  // namespace
}  // namespace qelm::testing
