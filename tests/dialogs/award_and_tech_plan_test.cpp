// The awards (tag 5) and technology plans (tag 6) of an FMJ nomination driven
// through their lists and record editors: an award of the code table with its
// awarding body, an award typed as 其它 and recognised again, the award date
// against the award year, the plan number joined with its years and taken
// apart again, the validations in order, duplicates, and what reaches the
// document.
#include "dialog_fixture.h"
#include "dialogs/frm_award.h"
#include "dialogs/frm_tech_plan.h"
#include "support/qt_printers.h"

#include <QDateEdit>

namespace qelm::testing {
namespace {

// Passed to ReadPart as the second argument when awardInfo and techPlanInfo are read back from the
// saved document.
const QString kUnfixedRows = QStringLiteral("SingleTableUnFixedRows");
// The message both record editors show when an added record equals one already in the list.
const QString kDuplicate = QStringLiteral("已经存在这个奖励信息，请重新填写");

// A null typedAward or typedBody means Fill leaves that extra field as the chosen award set it.
// This is how kListed keeps the read-only extras that its code-table entry filled in.
struct Award {
  QString item, award, typedAward, typedBody, rank;
  QDate date;
};

class AwardTest : public DialogFixture {
 protected:
  // Opens tag 5 and finds its list window. It runs again after a save so the list is rebuilt from
  // the document. A failed ASSERT here during SetUp stops the test before its body runs.
  void Open() {
    CallMain(5);
    list_ = Window(QStringLiteral("FrmAward"));
    ASSERT_NE(list_, nullptr);
    lv_ = list_->findChild<QTreeWidget*>(QStringLiteral("lvAward"));
  }
  void SetUp() override {
    DialogFixture::SetUp();
    Open();
  }
  // Looked up by window name on each call. The tests compare it with nullptr to tell whether the
  // editor is still open.
  QWidget* Editor() { return Window(QStringLiteral("frmAwardModify")); }
  QLineEdit* Edit(const char* name) { return Editor()->findChild<QLineEdit*>(QLatin1String(name)); }
  QComboBox* AwardList() {
    return Editor()->findChild<QComboBox*>(QStringLiteral("cbbawardInfoTypeName"));
  }
  // The award is chosen before the extras are set. Choosing an entry rewrites or clears both
  // extras, so setting them first would lose the typed texts.
  void Fill(const Award& a) {
    Edit("edtawardInfoItemName")->clear();
    Type(Edit("edtawardInfoItemName"), a.item);
    Choose(AwardList(), a.award);
    if (!a.typedAward.isNull()) Edit("edtawardInfoTypeNameExtra")->setText(a.typedAward);
    if (!a.typedBody.isNull()) Edit("edtawardInfoUnitExtra")->setText(a.typedBody);
    Edit("edtawardInfoRank")->setText(a.rank);
    Editor()->findChild<QDateEdit*>(QStringLiteral("DTPawardInfoItemDate"))->setDate(a.date);
  }
  // The ASSERT returns only from Add. A test that goes on afterwards relies on its own list
  // checks.
  void Add(const Award& a) {
    Click(list_, "btnAdd");
    ASSERT_NE(Editor(), nullptr);
    Fill(a);
    Click(Editor(), "btnOk");
  }

  QWidget* list_ = nullptr;
  QTreeWidget* lv_ = nullptr;
};

// A code-table award: its awarding body comes from the table, and the list later shows 国务院.
const Award kListed{"高效电机关键技术", "国家科学技术进步奖", {}, {},
                    "二等奖",           QDate(2015, 12, 20)};
// The 其它 entry with a typed name and body, dated in 2026, the year
// EditorRefusesInOrderAndKeepsTheAwardYear treats as the award year.
const Award kTyped{"电机节能改造",     "其它",   "全国电机行业创新奖",
                   "中国电器工业协会", "一等奖", QDate(2026, 3, 1)};

// Choosing a listed award copies its name and body into the extras and makes them read-only.
// Choosing 其它 clears and unlocks them, and the name limit drops from 39 to 35 characters: the mark
// （其它） is 4 characters, and 35 + 4 = 39.
TEST_F(AwardTest, AListedAwardBringsItsBodyAndLocksTheExtras) {
  Click(list_, "btnAdd");
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Items(AwardList()).last(), QStringLiteral("其它"));
  EXPECT_EQ(AwardList()->maxVisibleItems(), 35);
  EXPECT_EQ(Edit("edtawardInfoTypeNameExtra")->toolTip(), QStringLiteral("限填39字"));
  Choose(AwardList(), QStringLiteral("中国有色金属工业科学技术奖"));
  EXPECT_EQ(Edit("edtawardInfoUnit")->text(),
            QStringLiteral("中国有色金属工业协会、中国有色金属学会"));
  EXPECT_EQ(Edit("edtawardInfoUnitExtra")->text(), Edit("edtawardInfoUnit")->text());
  EXPECT_EQ(Edit("edtawardInfoTypeNameExtra")->text(),
            QStringLiteral("中国有色金属工业科学技术奖"));
  EXPECT_TRUE(Edit("edtawardInfoTypeNameExtra")->isReadOnly());
  EXPECT_TRUE(Edit("edtawardInfoUnitExtra")->isReadOnly());

  Choose(AwardList(), QStringLiteral("其它"));
  EXPECT_EQ(Edit("edtawardInfoUnit")->text(), QStringLiteral("其它"));
  EXPECT_EQ(Edit("edtawardInfoTypeNameExtra")->text(), QString());
  EXPECT_EQ(Edit("edtawardInfoUnitExtra")->text(), QString());
  EXPECT_FALSE(Edit("edtawardInfoTypeNameExtra")->isReadOnly());
  EXPECT_EQ(Edit("edtawardInfoTypeNameExtra")->toolTip(), QStringLiteral("限填35字"))
      << "room is left for the mark";
  Click(Editor(), "btnCancel");
}

// A typed award is shown and saved with （其它） after its name and body. On modify the mark is
// removed again, and the combo returns to 其它 with the typed texts still editable. A listed award
// is recognised by its name, so its body is locked again.
TEST_F(AwardTest, ATypedAwardIsMarkedSavedAndRecognisedWhenModified) {
  Add(kListed);
  Add(kTyped);
  ASSERT_EQ(lv_->topLevelItemCount(), 2);
  EXPECT_EQ(Row(lv_, 0), QStringList({"高效电机关键技术", "2015-12-20", "国家科学技术进步奖",
                                      "二等奖", "国务院"}));
  EXPECT_EQ(Row(lv_, 1), QStringList({"电机节能改造", "2026-03-01", "全国电机行业创新奖（其它）",
                                      "一等奖", "中国电器工业协会（其它）"}));
  Click(list_, "btnSave");
  // No message may have been shown by the save.
  EXPECT_TRUE(ui_->texts().isEmpty()) << ui_->texts().join(u'|').toStdString();

  const PartList read = ReadPart(QStringLiteral("awardInfo"), kUnfixedRows);
  EXPECT_EQ(read.value(QStringLiteral("awardInfoTypeNameExtra2")),
            QStringLiteral("全国电机行业创新奖（其它）"));
  EXPECT_EQ(read.value(QStringLiteral("awardInfoUnitExtra1")), QStringLiteral("国务院"));
  EXPECT_EQ(read.value(QStringLiteral("awardInfoItemDate1")), QStringLiteral("2015-12-20"));

  // Reopening reads both rows back from the saved document rather than keeping the old widgets.
  Open();
  ASSERT_EQ(lv_->topLevelItemCount(), 2);
  Select(lv_, 1);
  Click(list_, "btnModify");
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(AwardList()->currentText(), QStringLiteral("其它"));
  EXPECT_EQ(Edit("edtawardInfoUnit")->text(), QStringLiteral("其它"));
  EXPECT_EQ(Edit("edtawardInfoTypeNameExtra")->text(), QStringLiteral("全国电机行业创新奖"));
  EXPECT_FALSE(Edit("edtawardInfoUnitExtra")->isReadOnly()) << "the typed texts stay editable";
  Click(Editor(), "btnOk");
  EXPECT_EQ(Row(lv_, 1), QStringList({"电机节能改造", "2026-03-01", "全国电机行业创新奖（其它）",
                                      "一等奖", "中国电器工业协会（其它）"}));

  Select(lv_, 0);
  Click(list_, "btnModify");
  EXPECT_EQ(AwardList()->currentText(), QStringLiteral("国家科学技术进步奖"));
  EXPECT_EQ(Edit("edtawardInfoUnit")->text(), QStringLiteral("国务院"));
  EXPECT_TRUE(Edit("edtawardInfoUnitExtra")->isReadOnly());
  Click(Editor(), "btnCancel");
  EXPECT_TRUE(ui_->texts().isEmpty()) << ui_->texts().join(u'|').toStdString();
}

// with() copies kTyped and changes one field, so each case breaks exactly one rule and expects
// exactly its own message. The last day of 2026 is accepted and the first day of 2027 is refused,
// so the date is compared by year.
TEST_F(AwardTest, EditorRefusesInOrderAndKeepsTheAwardYear) {
  const auto with = [](auto change) {
    Award a = kTyped;
    change(a);
    return a;
  };
  struct Case {
    Award award;
    const char* message;
  } cases[] = {
      {with([](Award& a) { a.item = "  "; }), "请填写获奖项目名称"},
      {with([](Award& a) { a.award = ""; }), "请选择奖项名称"},
      {with([](Award& a) { a.typedAward = " "; }), "请填写奖项名称（补充）信息"},
      {with([](Award& a) { a.typedBody = ""; }), "请选择授奖部门（补充）信息"},
      {with([](Award& a) { a.rank = ""; }), "请填写奖励级别信息"},
      {with([](Award& a) { a.date = QDate(2027, 1, 1); }), "获奖时间不能超过当前年"},
  };
  for (const Case& c : cases) {
    // Cleared so each case sees only the message its own OK click produced.
    ui_->Clear();
    Click(list_, "btnAdd");
    Fill(c.award);
    Click(Editor(), "btnOk");
    EXPECT_EQ(ui_->texts(), QStringList({QString::fromUtf8(c.message)}));
    EXPECT_NE(Editor(), nullptr) << "stays open";
    Click(Editor(), "btnCancel");
  }
  // None of the refused records reached the list.
  EXPECT_EQ(lv_->topLevelItemCount(), 0);

  ui_->Clear();
  Add(with([](Award& a) { a.date = QDate(2026, 12, 31); }));
  EXPECT_EQ(lv_->topLevelItemCount(), 1) << "an award of the award year itself is accepted";
  // Identical to the award just added, so it is refused as a duplicate and the list keeps one row.
  Add(with([](Award& a) { a.date = QDate(2026, 12, 31); }));
  EXPECT_EQ(ui_->texts(), QStringList({kDuplicate}));
  Add(with([](Award& a) { a.rank = QStringLiteral("特等奖"); }));
  EXPECT_EQ(lv_->topLevelItemCount(), 2) << "one column different is another award";
}

// ---- technology plans ----

struct Plan {
  // start and end are year texts chosen in the two year combos. Left empty, they give a plan
  // without years, shown as "A1(-)".
  QString number, start, end, name, type, unit;
};

// Mirrors AwardTest for tag 6: list window FrmTechPlan, record editor FrmTechPlanModify.
class TechPlanTest : public DialogFixture {
 protected:
  void Open() {
    CallMain(6);
    list_ = Window(QStringLiteral("FrmTechPlan"));
    ASSERT_NE(list_, nullptr);
    lv_ = list_->findChild<QTreeWidget*>(QStringLiteral("lvTechPlan"));
  }
  void SetUp() override {
    DialogFixture::SetUp();
    Open();
  }
  QWidget* Editor() { return Window(QStringLiteral("FrmTechPlanModify")); }
  // Finds a control of the editor by object name; without a type argument it looks for a
  // QLineEdit.
  template <class T = QLineEdit>
  T* Control(const char* name) {
    return Editor()->findChild<T*>(QLatin1String(name));
  }
  void Fill(const Plan& p) {
    Control("edtechPlanInfoProjectIdentifier")->setText(p.number);
    Choose(Control<QComboBox>("cbbtechPlanInfoProjectIdentifierYear"), p.start);
    Choose(Control<QComboBox>("cbbtechPlanInfoProjectIdentifierEndYear"), p.end);
    Control("edttechPlanInfoProjectName")->setText(p.name);
    Choose(Control<QComboBox>("cbbtechPlanInfoProjectType"), p.type);
    Control("edttechPlanInfoIssueUnit")->setText(p.unit);
  }
  void Add(const Plan& p) {
    Click(list_, "btnAdd");
    ASSERT_NE(Editor(), nullptr);
    Fill(p);
    Click(Editor(), "btnOk");
  }

  QWidget* list_ = nullptr;
  QTreeWidget* lv_ = nullptr;
};

const Plan kPlan{"K2009-01", "2008", "2010", "高效电机研究", "国家计划", "科学技术部"};

// Both year combos hold 2006 to 2026, 21 entries, with none selected at first. OK joins the number
// with "(start-end)", and modify splits that text back into the three fields.
TEST_F(TechPlanTest, NumberAndYearsAreJoinedAndTakenApartAgain) {
  Click(list_, "btnAdd");
  ASSERT_NE(Editor(), nullptr);
  QStringList years;
  for (int y = 2006; y <= 2026; ++y) years << QString::number(y);
  EXPECT_EQ(Items(Control<QComboBox>("cbbtechPlanInfoProjectIdentifierYear")), years);
  EXPECT_EQ(Items(Control<QComboBox>("cbbtechPlanInfoProjectIdentifierEndYear")), years);
  EXPECT_EQ(Control<QComboBox>("cbbtechPlanInfoProjectIdentifierYear")->currentIndex(), -1);
  // "(2008-2010)" takes 11 characters, so 9 for the number keeps the joined text within 20;
  // "K2009-01(2008-2010)" is 19.
  EXPECT_EQ(Control("edtechPlanInfoProjectIdentifier")->toolTip(), QStringLiteral("限填9字"))
      << "the stored number (20 characters) holds the years too";
  EXPECT_FALSE(Control("edtechPlanInfoProjectIdentifierExtra")->isVisible());
  Fill(kPlan);
  Click(Editor(), "btnOk");
  Add({"A1", "", "", "省基金项目", "基金资助", "自然科学基金委"});
  ASSERT_EQ(lv_->topLevelItemCount(), 2);
  EXPECT_EQ(Row(lv_, 0),
            QStringList({"K2009-01(2008-2010)", "高效电机研究", "国家计划", "科学技术部"}));
  EXPECT_EQ(Row(lv_, 1).first(), QStringLiteral("A1(-)")) << "the years are not required";

  Click(list_, "btnSave");
  EXPECT_EQ(ReadPart(QStringLiteral("techPlanInfo"), kUnfixedRows)
                .value(QStringLiteral("techPlanInfoProjectIdentifier1")),
            QStringLiteral("K2009-01(2008-2010)"));
  Open();
  ASSERT_EQ(lv_->topLevelItemCount(), 2);
  // Setting the row texts directly stands in for stored numbers the editor never produced: a year
  // outside the combo's range, and no parentheses at all.
  lv_->topLevelItem(1)->setText(0, QStringLiteral("A1(2005-2007)"));
  lv_->topLevelItem(0)->setText(0, QStringLiteral("B-17"));  // stored without years
  struct Case {
    int row;
    const char *number, *start, *end;
  } cases[] = {{1, "A1", "2005", "2007"},  // 2005 is older than the list and is kept
               {0, "B-17", "", ""}};
  for (const Case& c : cases) {
    Select(lv_, c.row);
    Click(list_, "btnModify");
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Control("edtechPlanInfoProjectIdentifier")->text(), QString::fromUtf8(c.number));
    EXPECT_EQ(Control<QComboBox>("cbbtechPlanInfoProjectIdentifierYear")->currentText(),
              QString::fromUtf8(c.start));
    EXPECT_EQ(Control<QComboBox>("cbbtechPlanInfoProjectIdentifierEndYear")->currentText(),
              QString::fromUtf8(c.end));
    Click(Editor(), "btnOk");
  }
  // OK without changes writes the same joined text back, including the year 2005 that lies outside
  // the combo list.
  EXPECT_EQ(lv_->topLevelItem(1)->text(0), QStringLiteral("A1(2005-2007)")) << "saved unchanged";
  EXPECT_TRUE(ui_->texts().isEmpty()) << ui_->texts().join(u'|').toStdString();
}

// Each case leaves one field blank or breaks the year order, and expects exactly that message
// while the editor stays open. A plan added twice is refused as a duplicate and appears once.
TEST_F(TechPlanTest, EditorRefusesInOrderAndDuplicates) {
  struct Case {
    Plan plan;
    const char* message;
  } cases[] = {
      {{" ", "2008", "2010", "名称", "国家计划", "部门"}, "请填写项目编号信息"},
      {{"K1", "2008", "2010", "", "国家计划", "部门"}, "请填写项目名称"},
      {{"K1", "2008", "2010", "名称", "国家计划", "  "}, "请填写下达部门信息"},
      {{"K1", "2008", "2010", "名称", "", "部门"}, "请填写类别信息"},
      {{"K1", "2010", "2008", "名称", "国家计划", "部门"}, "起始年度不能晚于终止年度，请重新选择"},
  };
  for (const Case& c : cases) {
    ui_->Clear();
    Click(list_, "btnAdd");
    Fill(c.plan);
    Click(Editor(), "btnOk");
    EXPECT_EQ(ui_->texts(), QStringList({QString::fromUtf8(c.message)}));
    EXPECT_NE(Editor(), nullptr) << "stays open";
    Click(Editor(), "btnCancel");
  }
  ui_->Clear();
  Add(kPlan);
  Add(kPlan);
  EXPECT_EQ(ui_->texts(), QStringList({kDuplicate}));
  EXPECT_EQ(lv_->topLevelItemCount(), 1);
}

}  // namespace
}  // namespace qelm::testing
