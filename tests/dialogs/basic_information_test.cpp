// The project's basic information (tag 1) and its subject categories (tag 2)
// driven through their dialogs: what OK and 保存 write into the nomination and
// what a reopened dialog shows, the refusals in their order with their exact
// texts, the award category that only JBJ asks, the cascading picker's most
// precise level and chosen codes, and three categories at most.
#include "dialog_fixture.h"
#include "dialogs/frm_recommend.h"
#include "dialogs/frm_subject_category.h"
#include "support/qt_printers.h"

#include <QDateEdit>
#include <QLabel>
#include <QTreeWidget>

namespace qelm::testing {
namespace {

// Each test opens a dialog through CallMain with its tag, finds the window by object name, drives
// its controls with Type, Choose and Click, and then checks three things: the message texts
// gathered by ui_, whether the window is still there, and the values ReadPart gets back from the
// stored nomination. ui_ keeps every message since its last Clear, so tests clear it before the
// click whose messages they compare. Modal pickers never block, because PickInEachPicker installs
// a handler that answers each one as it appears. GetTotalMutex is expected to be non-zero while a
// dialog is open and zero once it has closed.
const QString kRecommendPart = QStringLiteral("RecommendEtcInfo");
const QString kCategoryPart = QStringLiteral("SubjectCategoryInfo");
// Table kinds handed to ReadPart together with a part name: the basic information is read back as
// fixed rows, and the category list as unfixed rows whose fields are numbered from 1.
const QString kFixedRows = QStringLiteral("SingleTableFixedRows");
const QString kUnfixedRows = QStringLiteral("SingleTableUnFixedRows");

// Inputs for one run of Fill. An empty string leaves that field blank, which is how the refusal
// cases provoke their messages, and awardType matters only where the award category combo is
// shown.
struct Basics {
  QString unit, industry, awardType;
  QDate start, end;
};

class BasicInformationTest : public DialogFixture {
 protected:
  // Uses EXPECT rather than ASSERT because gtest's fatal assertions need a void function; callers
  // assert on the returned pointer themselves.
  QWidget* OpenRecommend() {
    CallMain(1);
    QWidget* form = Window(QStringLiteral("FrmRecommend"));
    EXPECT_NE(form, nullptr);
    return form;
  }
  // Unit and industry are typed into the combos' line edits, so the text need not match a list
  // entry. The award category is chosen only when its combo is visible, as under JBJ. The dates
  // are set directly on the date edits.
  void Fill(QWidget* form, const Basics& b) {
    Type(Control<QComboBox>(form, "cmbRecommendUnit")->lineEdit(), b.unit);
    Type(Control<QComboBox>(form, "cmbNationalEconomy")->lineEdit(), b.industry);
    if (Control<QComboBox>(form, "cmbAwardType")->isVisible())
      Choose(Control<QComboBox>(form, "cmbAwardType"), b.awardType);
    Control<QDateEdit>(form, "DTPStartDate")->setDate(b.start);
    Control<QDateEdit>(form, "DTPEndDate")->setDate(b.end);
  }
  QWidget* OpenCategories() {
    CallMain(2);
    QWidget* form = Window(QStringLiteral("FrmSubjectCategory"));
    EXPECT_NE(form, nullptr);
    return form;
  }
  // Picks, level by level, in each modal picker shown; an empty level is
  // left as it is. Every picker is accepted with 确定 (or cancelled).
  void PickInEachPicker(std::vector<QStringList> picks, bool cancel = false) {
    // n counts the pickers shown, so the k-th picker gets picks[k]. picks.at throws if more
    // pickers open than lists were given, so an unexpected picker fails the test. The picker's own
    // result is returned, so a refused or cancelled pick reads as not accepted.
    ui_->SetModalHandler([picks = std::move(picks), cancel, n = 0](QObject* dialog) mutable {
      auto* picker = qobject_cast<TFrmSCSelection*>(dialog);
      EXPECT_NE(picker, nullptr);
      if (!picker) return 0;
      const QStringList levels = picks.at(n++);
      // levels[i] goes to the i-th combo, so a list of two names fills only the first two levels.
      const char* combos[] = {"cbbSCOne", "cbbSCTwo", "cbbSCThree"};
      for (int i = 0; i < levels.size(); ++i)
        Choose(Control<QComboBox>(picker, combos[i]), levels[i]);
      Click(picker, cancel ? "btnCancel" : "btnOk");
      return picker->result();
    });
  }
  // Each row comes back as its column texts joined by '|', for example 370|生物医学工程科学技术.
  static QStringList CategoryRows(QWidget* form) {
    return Rows(Control<QTreeWidget>(form, "LvvSubjectCategoryInfo"));
  }
};

// The award category is empty because the default award hides that combo. Both dates lie inside
// the accepted range, with the start before the end.
const Basics kBasics{QStringLiteral("柳州市科学技术局"), QStringLiteral("制造业"), QString(),
                     QDate(2015, 3, 1), QDate(2024, 12, 31)};

TEST_F(BasicInformationTest, OkWritesTheChoicesAndTheReopenedDialogShowsThem) {
  QWidget* form = OpenRecommend();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("部分基本信息填写"));
  // Without UseAward, the award category and its label Label3 stay hidden, so Fill never touches
  // them.
  EXPECT_FALSE(Control<QComboBox>(form, "cmbAwardType")->isVisible())
      << "FMJ asks no award category";
  EXPECT_FALSE(Control<QLabel>(form, "Label3")->isVisible());
  // Security class and publicity are preset to their first entries and disabled. That is why the
  // stored SecurityClassification is 非密 although nothing was entered for it.
  for (auto [name, first] :
       {std::pair{"cmbSecurityClassification", "非密"}, std::pair{"cmbCanPublic", "是"}}) {
    EXPECT_EQ(Control<QComboBox>(form, name)->currentText(), QString::fromUtf8(first)) << name;
    EXPECT_FALSE(Control<QComboBox>(form, name)->isEnabled()) << name;
  }
  EXPECT_EQ(form->focusWidget(), Control<QComboBox>(form, "cmbRecommendUnit"));
  EXPECT_EQ(Control<QDateEdit>(form, "DTPStartDate")->minimumDate(), QDate(1950, 1, 1));

  Fill(form, kBasics);
  Click(form, "btnOK");
  // An empty texts list means OK raised no message; otherwise the joined texts appear in the
  // failure output.
  EXPECT_TRUE(ui_->texts().isEmpty()) << ui_->texts().join(u'|').toStdString();
  EXPECT_EQ(Window(QStringLiteral("FrmRecommend")), nullptr);
  EXPECT_EQ(GetTotalMutex(), 0);

  // Stored values are keyed by field name. Dates come back in ISO form, for example 2015-03-01 for
  // QDate(2015, 3, 1).
  const PartList read = ReadPart(kRecommendPart, kFixedRows);
  EXPECT_EQ(read.value(QStringLiteral("RecommendUnit")), kBasics.unit);
  EXPECT_EQ(read.value(QStringLiteral("NationalEconomy")), kBasics.industry);
  EXPECT_EQ(read.value(QStringLiteral("SecurityClassification")), QStringLiteral("非密"));
  EXPECT_EQ(read.value(QStringLiteral("StartDate")), QStringLiteral("2015-03-01"));
  EXPECT_EQ(read.value(QStringLiteral("EndDate")), QStringLiteral("2024-12-31"));

  // A fresh dialog loads the stored part, so the typed unit and industry reappear as combo text.
  form = OpenRecommend();
  EXPECT_EQ(Control<QComboBox>(form, "cmbRecommendUnit")->currentText(), kBasics.unit);
  EXPECT_EQ(Control<QComboBox>(form, "cmbNationalEconomy")->currentText(), kBasics.industry);
  EXPECT_EQ(Control<QDateEdit>(form, "DTPStartDate")->date(), kBasics.start);
  EXPECT_EQ(Control<QDateEdit>(form, "DTPEndDate")->date(), kBasics.end);
}

// Each case fails exactly one check while the checks before it pass, so the single message per
// click shows the order: unit, then industry, then dates. The all-blank case still gets only the
// unit message. Equal dates are refused, and so are an end before the start and an end in 2027;
// 2026-12-31 passes at the end.
TEST_F(BasicInformationTest, RefusalsComeInOrderAndKeepTheDialogOpen) {
  const QDate start(2015, 3, 1);
  struct Case {
    Basics basics;
    const char* message;
  } cases[] = {
      {{"柳州市科技局", "制造业", "", start, QDate(2020, 1, 1)},
       "请填写推荐单位信息"},  // typed, not an entry
      {{"", "", "", start, start}, "请填写推荐单位信息"},
      {{"柳州市科学技术局", "制造", "", start, QDate(2020, 1, 1)}, "请填写所属国民经济行业信息"},
      {{"柳州市科学技术局", "制造业", "", start, start}, "您的项目起止日期有明显错误，请重新填写"},
      {{"柳州市科学技术局", "制造业", "", start, start.addDays(-1)},
       "您的项目起止日期有明显错误，请重新填写"},
      {{"柳州市科学技术局", "制造业", "", start, QDate(2027, 1, 1)},
       "您的项目起止日期有明显错误，请重新填写"},
  };
  QWidget* form = OpenRecommend();
  ASSERT_NE(form, nullptr);
  for (const Case& c : cases) {
    // Cleared for each case so texts hold only this click's message. The same form is reused
    // throughout, showing that a refusal leaves it usable.
    ui_->Clear();
    Fill(form, c.basics);
    Click(form, "btnOK");
    EXPECT_EQ(ui_->texts(), QStringList({QString::fromUtf8(c.message)})) << c.message;
    EXPECT_TRUE(form->isVisible());
    EXPECT_NE(GetTotalMutex(), 0) << "an open dialog stays marked";
  }
  // After all the refusals, the same open form accepts a valid set of inputs.
  Fill(form, {QStringLiteral("柳州市科学技术局"), QStringLiteral("制造业"), QString(), start,
              QDate(2026, 12, 31)});
  ui_->Clear();
  Click(form, "btnOK");
  EXPECT_TRUE(ui_->texts().isEmpty()) << "the award year itself is allowed";
}

// UseAward must come before OpenRecommend for the category combo to show. With every field blank,
// the award category message is the only one, so that check runs before the unit check.
TEST_F(BasicInformationTest, JbjAsksTheAwardCategoryFirst) {
  UseAward(QStringLiteral("JBJ"));
  QWidget* form = OpenRecommend();
  ASSERT_NE(form, nullptr);
  auto* awardType = Control<QComboBox>(form, "cmbAwardType");
  EXPECT_TRUE(awardType->isVisible());
  EXPECT_TRUE(Control<QLabel>(form, "Label3")->isVisible());
  Fill(form, {QString(), QString(), QString(), QDate(2015, 3, 1), QDate(2015, 3, 1)});
  Click(form, "btnOK");
  EXPECT_EQ(ui_->texts(), QStringList({QStringLiteral("请填写奖励类别信息")}));

  ui_->Clear();
  Fill(form, kBasics);
  // Chosen after Fill, because Fill's own pick would use kBasics' empty award type.
  Choose(awardType, QStringLiteral("转化推广类项目"));
  Click(form, "btnOK");
  EXPECT_TRUE(ui_->texts().isEmpty()) << ui_->texts().join(u'|').toStdString();
  EXPECT_EQ(ReadPart(kRecommendPart, kFixedRows).value(QStringLiteral("AwardType")),
            QStringLiteral("转化推广类项目"));
}

// Each case builds its own picker, presets the already chosen codes with setSCSelected, picks its
// levels and presses 确定. A pick is accepted only when no deeper level offers entries: 370 has no
// second level and 11011 has no third, so they pass at one and two levels. On acceptance the
// picker hides and GetSCSelected returns the full code-name text; on refusal the picker stays
// visible and returns empty. The last case shows that the preset list holds bare codes.
TEST_F(BasicInformationTest, PickerWantsTheDeepestLevelOfferedAndANewCode) {
  struct Case {
    QStringList levels;
    QStringList chosen;
    const char* message;  // empty: accepted
    const char* result;
  } cases[] = {
      {{}, {}, "请选择最精确的学科分类，谢谢", ""},
      {{"110-数学"}, {}, "请选择最精确的学科分类，谢谢", ""},
      {{"110-数学", "11014-数理逻辑"}, {}, "请选择最精确的学科分类，谢谢", ""},
      {{"370-生物医学工程科学技术"}, {}, "", "370-生物医学工程科学技术"},  // no second level
      {{"110-数学", "11011-数学史"}, {}, "", "11011-数学史"},              // no third level
      {{"110-数学", "11014-数理逻辑", "1101410-演绎逻辑学"}, {}, "", "1101410-演绎逻辑学"},
      {{"110-数学", "11011-数学史"}, {"370", "11011"}, "本学科分类已经选过，请重新选择", ""},
  };
  for (const Case& c : cases) {
    ui_->Clear();
    TFrmSCSelection picker;
    picker.setSCSelected(c.chosen);
    picker.show();
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("选择学科分类"));
    const char* combos[] = {"cbbSCOne", "cbbSCTwo", "cbbSCThree"};
    for (int i = 0; i < c.levels.size(); ++i)
      Choose(Control<QComboBox>(&picker, combos[i]), c.levels[i]);
    Click(&picker, "btnOk");
    const QString message = QString::fromUtf8(c.message);
    EXPECT_EQ(ui_->texts(), message.isEmpty() ? QStringList() : QStringList({message}))
        << c.levels.join(u'/').toStdString();
    EXPECT_EQ(picker.isVisible(), !message.isEmpty());
    EXPECT_EQ(picker.GetSCSelected(), QString::fromUtf8(c.result));
  }
}

// Choosing a level refills the next one. After 110 and 11021, the third level holds 1102135.
// Switching the first level to 120 drops 11021 from the second level, leaves nothing selected
// there and empties the third.
TEST_F(BasicInformationTest, PickerLevelsFollowTheLevelAbove) {
  TFrmSCSelection picker;
  auto* one = Control<QComboBox>(&picker, "cbbSCOne");
  auto* two = Control<QComboBox>(&picker, "cbbSCTwo");
  auto* three = Control<QComboBox>(&picker, "cbbSCThree");
  EXPECT_EQ(one->count(), 48);
  EXPECT_EQ(one->itemText(0), QStringLiteral("110-数学"));
  EXPECT_EQ(one->currentIndex(), -1);
  Choose(one, QStringLiteral("110-数学"));
  Choose(two, QStringLiteral("11021-代数学"));
  EXPECT_GE(three->findText(QStringLiteral("1102135-Kac-Moody代数")), 0);
  Choose(one, QStringLiteral("120-信息科学与系统科学"));
  EXPECT_EQ(two->findText(QStringLiteral("11021-代数学")), -1);
  EXPECT_EQ(two->currentIndex(), -1);
  EXPECT_EQ(three->count(), 0) << "the third level empties with a new first level";
}

// The scripted yes answers the question asked when the list opens empty, and that answer opens the
// first picker at once. The next two lists feed the two btnAdd clicks. The third btnAdd is refused
// before any picker opens; a fourth picker would make picks.at throw.
TEST_F(BasicInformationTest, CategoriesArePickedUpToThreeSavedAndShownAgain) {
  ui_->ScriptAnswers({true});  // an empty list offers to pick at once
  PickInEachPicker({{"110-数学", "11021-代数学", "1102135-Kac-Moody代数"},
                    {"370-生物医学工程科学技术"},
                    {"110-数学", "11011-数学史"}});
  QWidget* form = OpenCategories();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(ui_->entries().size(), 2u);
  EXPECT_EQ(ui_->entries()[0].caption, QStringLiteral("快捷填写提示"));
  EXPECT_EQ(ui_->entries()[0].text, QStringLiteral("当前没有填写学科代码，希望现在填么？"));
  EXPECT_EQ(CategoryRows(form), QStringList({"1102135|Kac-Moody代数"}))
      << "the whole name, dash included";

  Click(form, "btnAdd");
  Click(form, "btnAdd");
  ui_->Clear();
  Click(form, "btnAdd");
  EXPECT_EQ(ui_->texts(),
            QStringList({QStringLiteral("现在已经有三个学科代码了，您不需要再增加了")}))
      << "no picker opened";

  ui_->Clear();
  // Delete with nothing selected only warns. The last row is then moved up, and Button1 moves it
  // back down. The second Button1 finds it already last and warns, so the rows end in the order
  // they were picked.
  Click(form, "btnDelete");
  Control<QTreeWidget>(form, "LvvSubjectCategoryInfo")->clearSelection();
  Control<QTreeWidget>(form, "LvvSubjectCategoryInfo")
      ->setCurrentItem(Control<QTreeWidget>(form, "LvvSubjectCategoryInfo")->topLevelItem(2));
  Click(form, "btnMoveUp");
  Click(form, "Button1");
  Click(form, "Button1");
  EXPECT_EQ(ui_->texts(),
            QStringList({"请先选中要删除的学科代码", "已经是最后一项，不需要移动了"}));
  EXPECT_EQ(CategoryRows(form),
            QStringList({"1102135|Kac-Moody代数", "370|生物医学工程科学技术", "11011|数学史"}));

  // Saving closes the form and stores the rows numbered from 1 in list order, with code and name
  // in separate fields.
  Click(form, "btnSave");
  EXPECT_EQ(Window(QStringLiteral("FrmSubjectCategory")), nullptr);
  EXPECT_EQ(GetTotalMutex(), 0);
  const PartList read = ReadPart(kCategoryPart, kUnfixedRows);
  EXPECT_EQ(read.value(QStringLiteral("SubjectCategoryCode1")), QStringLiteral("1102135"));
  EXPECT_EQ(read.value(QStringLiteral("SubjectCategoryName1")), QStringLiteral("Kac-Moody代数"));
  EXPECT_EQ(read.value(QStringLiteral("SubjectCategoryCode3")), QStringLiteral("11011"));

  // No picker handler is needed here, because a filled list opens without asking.
  ui_->Clear();
  form = OpenCategories();
  EXPECT_TRUE(ui_->texts().isEmpty()) << "a filled list asks nothing";
  EXPECT_EQ(CategoryRows(form),
            QStringList({"1102135|Kac-Moody代数", "370|生物医学工程科学技术", "11011|数学史"}));
}

TEST_F(BasicInformationTest, ACancelledPickAddsNothingAndAChosenCodeIsRefused) {
  // The scripted no declines the offer, so the list opens empty and no picker appears.
  ui_->ScriptAnswers({false});
  QWidget* form = OpenCategories();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(CategoryRows(form), QStringList());
  PickInEachPicker({{"370-生物医学工程科学技术"}}, /*cancel=*/true);
  Click(form, "btnAdd");
  EXPECT_EQ(CategoryRows(form), QStringList());

  // Two pickers are answered. The first adds 370. The second offers 370 again; since the form
  // passes its codes to the picker, the picker refuses the pick itself, and the handler returns
  // its unaccepted result.
  PickInEachPicker({{"370-生物医学工程科学技术"}, {"370-生物医学工程科学技术"}});
  Click(form, "btnAdd");
  ui_->Clear();
  Click(form, "btnAdd");  // the same code again: refused, the picker stays open and is cancelled by
                          // its owner
  EXPECT_EQ(ui_->texts(), QStringList({QStringLiteral("本学科分类已经选过，请重新选择")}));
  EXPECT_EQ(CategoryRows(form), QStringList({"370|生物医学工程科学技术"}));
}

}  // namespace
}  // namespace qelm::testing
