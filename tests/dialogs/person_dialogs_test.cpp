// The dialogs of the person-based nominations driven as a user does: the
// nominee's data of a GZJ nomination (tag 1) and its career (tag 2), the
// nominee of an HZJ nomination (tag 1) with the period of domestic
// cooperation, and the recommending unit's opinion (tag 2): the validations
// in order with their messages, what reaches the document, and what a
// reopened dialog shows.
#include "dialog_fixture.h"
#include "dialogs/form_exchange.h"
#include "dialogs/profile_dates.h"
#include "profile/text_rules.h"
#include "support/qt_printers.h"

#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>

#include <functional>

namespace qelm::testing {
namespace {

const QString kFixedRows = QStringLiteral("SingleTableFixedRows");
const QString kUnfixedRows = QStringLiteral("SingleTableUnFixedRows");
const QString kValidId = QStringLiteral("450102198003152316");

// A dialog opened by its tag, its controls by name.
class PersonDialogTest : public DialogFixture {
 protected:
  // Each call replaces form_ with the window just opened, so a control found before reopening must
  // be found again through In.
  void Open(int tag, const char* window) {
    CallMain(tag);
    form_ = Window(QLatin1String(window));
    ASSERT_NE(form_, nullptr) << window;
  }
  // Looks up a child of the current form_ by object name. T defaults to QLineEdit because most
  // controls here are line edits.
  template <class T = QLineEdit>
  T* In(const char* name) {
    return Control<T>(form_, name);
  }
  // Each text goes through Type, as a user would type it, after UTF-8 conversion. Taking a QWidget
  // lets one list hold line edits and other typed controls.
  void SetTexts(std::initializer_list<std::pair<const char*, const char*>> texts) {
    for (const auto& [name, text] : texts) Type(In<QWidget>(name), QString::fromUtf8(text));
  }
  // Picks, in each combo box, the item whose text is given.
  void Chooses(std::initializer_list<std::pair<const char*, const char*>> choices) {
    for (const auto& [name, text] : choices) Choose(In<QComboBox>(name), QString::fromUtf8(text));
  }
  // Each case spoils one value of a valid form: OK shows its message and
  // the dialog stays open.
  struct Refusal {
    // Changes one value of a form that FillValid has just made valid.
    std::function<void()> spoil;
    // The only message OK must show for this case.
    const char* message;
  };
  // Before each case the recorded messages are cleared and the valid form is filled again. So each
  // case starts from a form that passes, and a spoil from an earlier case never carries over. When
  // a case spoils two values, its single expected message shows which check the dialog runs first.
  void ExpectRefusals(const std::function<void()>& fillValid, const char* okButton,
                      std::initializer_list<Refusal> cases) {
    for (const Refusal& c : cases) {
      ui_->Clear();
      fillValid();
      c.spoil();
      Click(form_, okButton);
      // The whole list is compared, so a second message, or none at all, fails the case.
      EXPECT_EQ(ui_->texts(), QStringList({QString::fromUtf8(c.message)}));
      EXPECT_TRUE(form_->isVisible()) << c.message;
    }
  }

  // The window opened last by Open; null before the first call.
  QWidget* form_ = nullptr;
};

// ---- GZJ: the nominee ----

class PersonBasicInfoTest : public PersonDialogTest {
 protected:
  // The award is chosen before the tag is used, because the dialog a tag opens depends on the
  // award in force.
  void SetUp() override {
    DialogFixture::SetUp();
    UseAward(QStringLiteral("GZJ"));
    Open(1, "FrmPersonBasicInfo");
  }
  // Every required control gets a value that passes, so a refusal case only has to spoil one of
  // them. The e-mail is not set here; the first test types it on its own.
  void FillValid() {
    SetTexts({{"edtPersonBasicInfoName", "李明"},
              {"edtPersonBasicInfoIdentifier", "450102198003152316"},
              {"edtPersonBasicInfoBirthPlace", "广西南宁"},
              {"edtPersonBasicInfoMajor", "电气工程"},
              {"edtPersonBasicInfoUnitName", "广西大学"},
              {"edtPersonBasicInfoUnitAddress", "南宁市大学东路100号"},
              {"edtPersonBasicInfoUnitZipCode", "530004"},
              {"edtPersonBasicInfoUnitPhone", "0771-3232100"}});
    // Two lines separated by \n; the stored text is expected with \r\n between them.
    In<QPlainTextEdit>("mmoPersonBasicInfoEducationInfo")
        ->setPlainText(QStringLiteral("1998年毕业于清华大学\n2003年获博士学位"));
    Chooses({{"cbbPersonBasicInfoSex", "男"},
             {"cbbPersonBasicInfoNation", "壮族"},
             {"cbbPersonBasicInfoParty", "中国共产党"},
             {"cbbPersonBasicInfoTechnicalTitle", "教授"},
             {"cbbPersonBasicInfoEducationalLevel", "博士研究生"},
             {"cbbPersonBasicInfoHighestDegree", "博士"}});
    In<QDateEdit>("DTPPersonBasicInfoBirthDate")->setDate(QDate(1980, 3, 15));
  }
};

TEST_F(PersonBasicInfoTest, OkWritesTheNomineeAndAReopenedDialogShowsIt) {
  EXPECT_EQ(form_->windowTitle(), QStringLiteral("被推荐人基本情况"));
  EXPECT_EQ(In("edtPersonBasicInfoName")->toolTip(), QStringLiteral("限填6字"));
  FillValid();
  Type(In("edtPersonBasicInfoEmail"), QStringLiteral("liming@gxu.edu.cn"));
  Click(form_, "btnOk");
  EXPECT_TRUE(ui_->texts().isEmpty()) << ui_->texts().join(u'|').toStdString();
  EXPECT_FALSE(form_->isVisible());

  // The nominee is a single-record part, so it is read as fixed rows.
  const PartList read = ReadPart(QStringLiteral("personBasicInfo"), kFixedRows);
  // The birth date is stored as yyyy-MM-dd text, the combo boxes as their chosen text, and the
  // multi-line box with \r\n line ends.
  const std::pair<const char*, const char*> expected[] = {
      {"personBasicInfoName", "李明"},
      {"personBasicInfoIdentifier", "450102198003152316"},
      {"personBasicInfoSex", "男"},
      {"personBasicInfoNation", "壮族"},
      {"personBasicInfoBirthDate", "1980-03-15"},
      {"personBasicInfoEmail", "liming@gxu.edu.cn"},
      {"personBasicInfoEducationInfo", "1998年毕业于清华大学\r\n2003年获博士学位"},
  };
  // Both sides go through SplitLines, so the comparison is made line by line rather than on the
  // raw text.
  for (const auto& [key, value] : expected)
    EXPECT_EQ(SplitLines(read.value(QLatin1String(key))), SplitLines(QString::fromUtf8(value)))
        << key;

  // The reopened dialog is refilled from the stored part: the text, the chosen degree, the date,
  // and the box with \n line ends again.
  Open(1, "FrmPersonBasicInfo");
  EXPECT_EQ(In("edtPersonBasicInfoName")->text(), QStringLiteral("李明"));
  EXPECT_EQ(In<QComboBox>("cbbPersonBasicInfoHighestDegree")->currentText(),
            QStringLiteral("博士"));
  EXPECT_EQ(In<QDateEdit>("DTPPersonBasicInfoBirthDate")->date(), QDate(1980, 3, 15));
  EXPECT_EQ(In<QPlainTextEdit>("mmoPersonBasicInfoEducationInfo")->toPlainText(),
            QStringLiteral("1998年毕业于清华大学\n2003年获博士学位"));
}

TEST_F(PersonBasicInfoTest, OkRefusesInOrder) {
  // clear and unchoose each return a spoiler that captures the control's name. unchoose chooses
  // the empty text, which leaves the combo box without a value.
  const auto clear = [this](const char* name) { return [this, name] { In(name)->clear(); }; };
  const auto unchoose = [this](const char* name) {
    return [this, name] { Choose(In<QComboBox>(name), QString()); };
  };
  ExpectRefusals(
      [this] { FillValid(); }, "btnOk",
      {
          {clear("edtPersonBasicInfoName"), "请填写被推荐人姓名"},
          {clear("edtPersonBasicInfoIdentifier"), "请填写被推荐人身份证号"},
          {clear("edtPersonBasicInfoBirthPlace"), "请填写出生地"},
          {clear("edtPersonBasicInfoMajor"), "请填写从事专业"},
          {clear("edtPersonBasicInfoUnitName"), "请填写单位名称"},
          {clear("edtPersonBasicInfoUnitAddress"), "请填写单位地址信息"},
          {clear("edtPersonBasicInfoUnitZipCode"), "请填写单位邮政编码信息"},
          {clear("edtPersonBasicInfoUnitPhone"), "请填写单位联系电话信息"},
          {[this] { In<QPlainTextEdit>("mmoPersonBasicInfoEducationInfo")->setPlainText(" \n "); },
           "请填写受教育情况信息"},
          // born after the award year: refused before the number is examined
          {[this] {
             In<QDateEdit>("DTPPersonBasicInfoBirthDate")->setDate(QDate(2027, 1, 1));
             In("edtPersonBasicInfoIdentifier")->setText(QStringLiteral("12345"));
           },
           "出生时间填写有明显错误，请重新填写"},
          {[this] {
             // Only the last digit differs from the valid identifier, so the length stays right
             // and the number itself is refused.
             In("edtPersonBasicInfoIdentifier")->setText(QStringLiteral("450102198003152317"));
           },
           "身份证号无效，请重新填写"},
          {unchoose("cbbPersonBasicInfoSex"), "请填写性别信息"},
          {unchoose("cbbPersonBasicInfoNation"), "请填写民族信息"},
          {unchoose("cbbPersonBasicInfoParty"), "请填写党派信息"},
          {unchoose("cbbPersonBasicInfoTechnicalTitle"), "请填写技术职称信息"},
          {unchoose("cbbPersonBasicInfoEducationalLevel"), "请填写文化程度信息"},
          {unchoose("cbbPersonBasicInfoHighestDegree"), "请填写最高学位信息"},
      });
}

// ---- GZJ: the career ----

class WorkHistoryTest : public PersonDialogTest {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    UseAward(QStringLiteral("GZJ"));
    OpenList();
  }
  // After btnSave the list dialog is gone, so reopening fetches both the window and its list
  // again.
  void OpenList() {
    Open(2, "FrmWorkHistory");
    lv_ = In<QTreeWidget>("lvWorkHistory");
  }
  // Looked up on every call: the editor is a separate window, null while it is not open, and it
  // closes on a successful OK.
  QWidget* Editor() { return Window(QStringLiteral("FrmWorkHistoryModify")); }
  void Fill(QDate start, QDate end, const char* unit, const char* job) {
    Control<QDateEdit>(Editor(), "DTPWorkHistoryPeriodStart")->setDate(start);
    Control<QDateEdit>(Editor(), "DTPWorkHistoryPeriodEnd")->setDate(end);
    Type(Control<QLineEdit>(Editor(), "edtWorkHistoryUnit"), QString::fromUtf8(unit));
    Type(Control<QLineEdit>(Editor(), "edtWorkHistoryAdministrativeJob"), QString::fromUtf8(job));
  }
  // btnAdd opens the editor, and Button1 is the editor's OK. The list gains a row only when the
  // editor accepts the record.
  void Add(QDate start, QDate end, const char* unit, const char* job) {
    Click(form_, "btnAdd");
    ASSERT_NE(Editor(), nullptr);
    Fill(start, end, unit, job);
    Click(Editor(), "Button1");
  }
  QTreeWidget* lv_ = nullptr;
};

// The list shows a period as start 至 end in one column. After saving, the second record's period
// is stored under workHistoryPeriod2 as the single text "2005-07-01至2026-01-01".
TEST_F(WorkHistoryTest, APeriodIsStoredAsOneTextAndTakenApartAgain) {
  Add(QDate(2001, 9, 1), QDate(2005, 7, 1), "广西大学", "讲师");
  Add(QDate(2005, 7, 1), QDate(2026, 1, 1), "广西大学电气工程学院", "教授、院长");
  ASSERT_EQ(lv_->topLevelItemCount(), 2);
  EXPECT_EQ(Row(lv_, 0), QStringList({"2001-09-01至2005-07-01", "广西大学", "讲师"}));
  Click(form_, "btnSave");
  EXPECT_TRUE(ui_->texts().isEmpty()) << ui_->texts().join(u'|').toStdString();
  EXPECT_EQ(ReadPart(QStringLiteral("workHistory"), kUnfixedRows)
                .value(QStringLiteral("workHistoryPeriod2")),
            QStringLiteral("2005-07-01至2026-01-01"));

  // On reopening, the stored text of the first record is split back into its two date editors.
  OpenList();
  ASSERT_EQ(lv_->topLevelItemCount(), 2);
  Select(lv_, 0);
  Click(form_, "btnModify");
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Control<QDateEdit>(Editor(), "DTPWorkHistoryPeriodStart")->date(), QDate(2001, 9, 1));
  EXPECT_EQ(Control<QDateEdit>(Editor(), "DTPWorkHistoryPeriodEnd")->date(), QDate(2005, 7, 1));
  EXPECT_EQ(Control<QLineEdit>(Editor(), "edtWorkHistoryUnit")->text(), QStringLiteral("广西大学"));
  // OK on an unchanged record leaves the row exactly as it was.
  Click(Editor(), "Button1");
  EXPECT_EQ(Row(lv_, 0), QStringList({"2001-09-01至2005-07-01", "广西大学", "讲师"}))
      << "unchanged";

  // The same record as the first row is refused as a duplicate, and the list keeps its two rows.
  Add(QDate(2001, 9, 1), QDate(2005, 7, 1), "广西大学", "讲师");
  EXPECT_EQ(ui_->texts(), QStringList({QStringLiteral("已经存在这个工作简历信息，请重新填写")}));
  EXPECT_EQ(lv_->topLevelItemCount(), 2);
}

TEST_F(WorkHistoryTest, EditorRefusesInOrder) {
  const char* kPeriod = "您的工作简历起止日期有明显错误，请重新填写";
  struct Case {
    QDate start, end;
    const char *unit, *job, *message;
  } cases[] = {
      {{2001, 9, 1}, {2005, 7, 1}, " ", "讲师", "请填写工作单位信息"},
      {{2001, 9, 1}, {2005, 7, 1}, "广西大学", "", "请填写职务职称信息"},
      {{2001, 9, 1}, {2001, 9, 1}, "广西大学", "讲师", kPeriod},  // not a day long
      {{2005, 7, 1}, {2001, 9, 1}, "广西大学", "讲师", kPeriod},
      {{2020, 1, 1}, {2027, 1, 1}, "广西大学", "讲师", kPeriod},  // after the award year
  };
  // Each case opens a fresh editor, fills it with one bad value, and expects that value's message.
  for (const Case& c : cases) {
    ui_->Clear();
    Click(form_, "btnAdd");
    Fill(c.start, c.end, c.unit, c.job);
    Click(Editor(), "Button1");
    EXPECT_EQ(ui_->texts(), QStringList({QString::fromUtf8(c.message)}));
    // A refused record keeps the editor open.
    EXPECT_NE(Editor(), nullptr) << "stays open";
    // Button2 closes the editor without adding anything, so no case leaves a row behind and the
    // list stays empty.
    Click(Editor(), "Button2");
  }
  EXPECT_EQ(lv_->topLevelItemCount(), 0);
}

// ---- HZJ: the nominee ----

class HZJBasicInfoTest : public PersonDialogTest {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    UseAward(QStringLiteral("HZJ"));
    // Every case must hold whatever today is: the nomination's year is the
    // year of tomorrow at the earliest.
    Ctx().AwardYear = std::max(2026, QDate::currentDate().addDays(1).year());
    // The year is set before opening, so the dialog checks the dates against it.
    Open(1, "FrmHZJBasicInfo");
  }
  // The recommending unit is typed into the combo box's line edit. The typed text must match a
  // unit in the list; an unknown name is refused below.
  void FillValid() {
    SetTexts({{"edthzjPersonBasicInfoName", "John Smith"},
              {"edthzjPersonBasicInfoAddress", "10 Downing Street, London"},
              {"edthzjPersonBasicInfoZipCode", "SW1A 2AA"},
              {"edthzjPersonBasicInfoPhone", "+44-20-79460000"},
              {"edthzjPersonBasicInfoCooperationUnit", "广西大学"}});
    Type(In<QComboBox>("cbbhzjPersonBasicInfoRecommendUnit")->lineEdit(),
         QStringLiteral("南宁市科学技术局"));
  }
  QDateEdit* Start() { return In<QDateEdit>("DTPhzjPersonBasicInfoCooperationStartDate"); }
  QDateEdit* End() { return In<QDateEdit>("DTPhzjPersonBasicInfoCooperationEndDate"); }
  // Reads the stored part again on each call, so it reflects the latest OK.
  PartList Saved() { return ReadPart(QStringLiteral("hzjPersonBasicInfo"), kFixedRows); }
};

// Equal start and end dates are taken as "no cooperation" only when they are today's default;
// 2020-05-05 on both sides is stored as a one-day period. Either way, the reopened dialog shows
// the dates that were set.
TEST_F(HZJBasicInfoTest, TheCooperationPeriodIsStoredOnlyWhenGiven) {
  const QDate today = QDate::currentDate();
  struct Case {
    QDate start, end;
    QString storedStart, storedEnd;
  } cases[] = {
      {today, today, "", ""},  // left at the default: no domestic cooperation
      {today, today.addDays(1), FormatProfileDate(today), FormatProfileDate(today.addDays(1))},
      {{2020, 5, 5}, {2020, 5, 5}, "2020-05-05", "2020-05-05"},  // one single day
      {{2018, 3, 1}, {2022, 6, 30}, "2018-03-01", "2022-06-30"},
  };
  // Each case overwrites the same part and ends by reopening the dialog, so the next FillValid
  // works on the new window.
  for (const Case& c : cases) {
    FillValid();
    Start()->setDate(c.start);
    End()->setDate(c.end);
    Click(form_, "btnOk");
    EXPECT_TRUE(ui_->texts().isEmpty()) << ui_->texts().join(u'|').toStdString();
    const PartList saved = Saved();
    EXPECT_EQ(saved.value(QStringLiteral("hzjPersonBasicInfoCooperationStartDate")), c.storedStart);
    EXPECT_EQ(saved.value(QStringLiteral("hzjPersonBasicInfoCooperationEndDate")), c.storedEnd);
    Open(1, "FrmHZJBasicInfo");
    EXPECT_EQ(Start()->date(), c.start) << "reopened";
    EXPECT_EQ(End()->date(), c.end) << "reopened";
  }
  // The unit kept after the loop is the one typed in the last case.
  EXPECT_EQ(Saved().value(QStringLiteral("hzjPersonBasicInfoRecommendUnit")),
            QStringLiteral("南宁市科学技术局"));
  EXPECT_EQ(Saved().value(QStringLiteral("hzjPersonBasicInfoBirthDate")), QString())
      << "a birth date left at today is none";
  // The birth date set on the reopened dialog is stored once it differs from today.
  In<QDateEdit>("DTPhzjPersonBasicInfoBirthDate")->setDate(QDate(1958, 4, 2));
  Click(form_, "btnOk");
  EXPECT_EQ(Saved().value(QStringLiteral("hzjPersonBasicInfoBirthDate")),
            QStringLiteral("1958-04-02"));
}

TEST_F(HZJBasicInfoTest, OkRefusesInOrder) {
  const char* kPeriod = "与国内合作的起止时间填写有明显错误，请检查";
  const auto clear = [this](const char* name) { return [this, name] { In(name)->clear(); }; };
  // With a 2026 award year, after is 2027, so an end date of 2027-01-01 lies past the award year.
  const int after = Ctx().AwardYear + 1;
  ExpectRefusals(
      [this] { FillValid(); }, "btnOk",
      {
          {clear("edthzjPersonBasicInfoName"), "请填写被推荐人姓名或者组织名称"},
          {clear("edthzjPersonBasicInfoAddress"), "请填写通讯地址"},
          {clear("edthzjPersonBasicInfoZipCode"), "请填写邮政编码"},
          {clear("edthzjPersonBasicInfoPhone"), "请填写联系电话"},
          {[this] {
             Type(In<QComboBox>("cbbhzjPersonBasicInfoRecommendUnit")->lineEdit(),
                  QStringLiteral("某某科技局"));
           },
           "请填写推荐单位信息"},
          {clear("edthzjPersonBasicInfoCooperationUnit"), "请填写“与国内合作的有关单位”信息"},
          {[this] {
             // The end date falls one day before the start date. Unlike the default, a reversed
             // period is refused, not dropped.
             Start()->setDate(QDate(2020, 5, 5));
             End()->setDate(QDate(2020, 5, 4));
           },
           kPeriod},
          {[this, after] {
             Start()->setDate(QDate(2020, 5, 5));
             End()->setDate(QDate(after, 1, 1));
           },
           kPeriod},
      });
}

// ---- HZJ: the recommending unit's opinion ----

class HZJSuggestionsTest : public PersonDialogTest {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    UseAward(QStringLiteral("HZJ"));
    Open(2, "FrmHZJRecommendationSuggestions");
  }
  void FillValid() {
    // Picks a listed unit. The refusal case replaces it with edit text that is not in the list.
    Choose(In<QComboBox>("cbbhzjRecommendUnit"), QStringLiteral("广西壮族自治区科学技术厅"));
    SetTexts({{"edthzjRecommendUnitAddress", "南宁市星湖路"},
              {"edthzjRecommendUnitZipCode", "530022"},
              {"edthzjRecommendUnitContactPerson", "王芳"},
              {"edthzjRecommendUnitPhone", "0771-5886000"},
              {"edthzjRecommendUnitEmail", "kjt@gxst.gov.cn"},
              {"edthzjRecommendUnitFax", "0771-5886001"}});
    Opinion()->setPlainText(QStringLiteral("同意推荐。\n该专家长期与我区开展合作。"));
  }
  QPlainTextEdit* Opinion() { return In<QPlainTextEdit>("mmohzjRecommendUnitContent"); }
};

TEST_F(HZJSuggestionsTest, OkWritesTheOpinionAndRefusesInOrder) {
  const auto clear = [this](const char* name) { return [this, name] { In(name)->clear(); }; };
  ExpectRefusals(
      [this] { FillValid(); }, "btnOk",
      {
          {clear("edthzjRecommendUnitAddress"), "请填写通讯地址"},
          {clear("edthzjRecommendUnitZipCode"), "请填写邮政编码"},
          {clear("edthzjRecommendUnitContactPerson"), "请填写联系人"},
          {clear("edthzjRecommendUnitPhone"), "请填写联系电话"},
          {clear("edthzjRecommendUnitEmail"), "请填写电子信箱"},
          {clear("edthzjRecommendUnitFax"), "请填写传真"},
          {[this] {
             In<QComboBox>("cbbhzjRecommendUnit")->setEditText(QStringLiteral("科学技术厅"));
           },
           "请填写推荐单位信息"},
          {[this] { Opinion()->setPlainText(QStringLiteral("  ")); }, "请填写推荐意见"},
      });
  // Clears the message left by the last refusal case before the valid OK.
  ui_->Clear();
  FillValid();
  Click(form_, "btnOk");
  EXPECT_TRUE(ui_->texts().isEmpty()) << ui_->texts().join(u'|').toStdString();
  const PartList saved = ReadPart(QStringLiteral("hzjPersonRecommendUnitSuggestion"), kFixedRows);
  EXPECT_EQ(saved.value(QStringLiteral("hzjRecommendUnit")),
            QStringLiteral("广西壮族自治区科学技术厅"));
  // The opinion is stored with its two lines kept apart.
  EXPECT_EQ(SplitLines(saved.value(QStringLiteral("hzjRecommendUnitContent"))),
            QStringList({"同意推荐。", "该专家长期与我区开展合作。"}));
  // The reopened dialog shows the chosen unit and the typed fax again.
  Open(2, "FrmHZJRecommendationSuggestions");
  EXPECT_EQ(In<QComboBox>("cbbhzjRecommendUnit")->currentText(),
            QStringLiteral("广西壮族自治区科学技术厅"));
  EXPECT_EQ(In("edthzjRecommendUnitFax")->text(), QStringLiteral("0771-5886001"));
}

// The opinion holds what its box in the document holds: 600 characters (as
// its caption says) in at most 8 lines.
TEST_F(HZJSuggestionsTest, TheOpinionKeepsToWhatItsBoxHolds) {
  // Exactly 600 characters are accepted without any message.
  Opinion()->setPlainText(QString(600, u'意'));
  EXPECT_TRUE(ui_->entries().empty()) << "600 characters are within the limit";
  // 601 characters are cut back to 599, not to 600, and a summary is recorded.
  Opinion()->setPlainText(QString(601, u'意'));
  EXPECT_EQ(Opinion()->toPlainText().size(), 599);
  // Nine lines are cut to the first eight.
  Opinion()->setPlainText(QStringList(9, QStringLiteral("同意")).join(u'\n'));
  EXPECT_EQ(Opinion()->toPlainText(), QStringList(8, QStringLiteral("同意")).join(u'\n'));
  // Two messages are expected, in the order the limits were hit: the length one first, then the
  // line one.
  QStringList summaries;
  for (const auto& e : ui_->entries()) summaries << e.text;
  ASSERT_EQ(summaries.size(), 2);
  EXPECT_TRUE(summaries[0].contains(QStringLiteral("超出600个字"))) << summaries[0].toStdString();
  EXPECT_TRUE(summaries[1].contains(QStringLiteral("最多为8行"))) << summaries[1].toStdString();
}

}  // namespace
}  // namespace qelm::testing
