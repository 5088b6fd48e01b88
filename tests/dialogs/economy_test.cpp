// The economic benefits of an FMJ nomination (tag 4): the money filter and
// the two decimals while typing and leaving a field, the column totals, the
// three years against the award year, the required texts, and the final
// normalisation that reaches the document, losses included.
#include "dialog_fixture.h"
#include "dialogs/frm_economy.h"
#include "document/missing_value.h"
#include "submit/kvx_part.h"
#include "support/qt_printers.h"

#include <QFile>

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>

namespace qelm::testing {
namespace {

// kFixedRows is the storage kind that ReadPart needs to read this part back.
const QString kPart = QStringLiteral("economyBenefit");
const QString kFixedRows = QStringLiteral("SingleTableFixedRows");

class EconomyTest : public DialogFixture {
 protected:
  void Open() {
    // Open is also used to reopen the form after OK has closed it.
    CallMain(4);
    form_ = Window(QStringLiteral("FrmEconomy"));
    ASSERT_NE(form_, nullptr);
  }
  void SetUp() override {
    DialogFixture::SetUp();
    Open();
  }
  QLineEdit* Edit(const QString& stem) {
    return form_->findChild<QLineEdit*>(QStringLiteral("edteconomyBenefit") + stem);
  }
  QPlainTextEdit* Memo(const char* stem) {
    return form_->findChild<QPlainTextEdit*>(QStringLiteral("mmoeconomyBenefit") +
                                             QLatin1String(stem));
  }
  // Leaving the field, as the focus moving on does.
  void Leave(QLineEdit* edit) {
    // Making the form the active window lets focus changes deliver focus events. Clearing the
    // focus then runs the same exit formatting as tabbing away.
    QApplication::setActiveWindow(form_);
    edit->setFocus();
    edit->clearFocus();
  }
  // Everything OK needs, so that one value at a time can be spoiled.
  void FillValid() {
    // The three consecutive years and both memos pass every check that OK makes.
    const char* years[] = {"2023", "2024", "2025"};
    for (int i = 0; i < 3; ++i)
      Edit(QStringLiteral("InvestYear%1").arg(i + 1))->setText(QLatin1String(years[i]));
    Memo("CalulationPrinciple")->setPlainText(QStringLiteral("按企业财务报表计算"));
    Memo("SocialBenefit")->setPlainText(QStringLiteral("节约电能，减少排放"));
  }

  QWidget* form_ = nullptr;
};

TEST_F(EconomyTest, MoneyFieldsFilterKeysAndKeepTwoDecimals) {
  struct Case {
    const char* field;
    const char* typed;
    const char* shown;
    const char* left;
  } cases[] = {
      {"NewProfit1", "12.345", "12.345", "12.34"},  // cut, never rounded
      {"NewProfit1", "12.", "12.", "12.00"},
      {"NewProfit1", "12", "12", "12"},
      {"NewTax2", "7.5", "7.5", "7.50"},
      {"NewTax2", ".5", "5", "5"},  // no "." in an empty field
      {"NewTax2", "1.2.3", "1.23", "1.23"},
      {"NewForex3", "-1", "-1", "-1"},  // a loss
      {"NewForex3", "-.5", "-5", "-5"},
      {"NewForex3", "1-2", "12", "12"},
      {"NewForex3", "--3", "-3", "-3"},
      {"TotalUnderrunBefore1", "a1b2万", "12", "12"},
      {"TotalUnderrunBefore1", "12345678901234567", "1234567890123456", "1234567890123456"},
      {"InvestYear1", "20-2.3a", "2023", "2023"},  // digits only
  };
  for (const Case& c : cases) {
    QLineEdit* edit = Edit(QLatin1String(c.field));
    edit->clear();
    Type(edit, QString::fromUtf8(c.typed));
    EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown)) << c.field << " " << c.typed;
    Leave(edit);
    EXPECT_EQ(edit->text(), QString::fromUtf8(c.left)) << c.field << " " << c.typed;
  }
  // Ctrl+V with "99" on the clipboard leaves both a money field and a year field empty.
  QGuiApplication::clipboard()->setText(QStringLiteral("99"));
  for (const char* field : {"NewProfit1", "InvestYear2"}) {
    Edit(QLatin1String(field))->clear();
    QTest::keyClick(Edit(QLatin1String(field)), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Edit(QLatin1String(field))->text(), QString()) << field << ": pasting is refused";
  }
  EXPECT_EQ(Edit(QStringLiteral("InvestYear1Before"))->text(), QStringLiteral("2022年及以前"));
  EXPECT_TRUE(Edit(QStringLiteral("InvestYear1Before"))->isReadOnly());
  // The key filters and exits above raise no message.
  EXPECT_TRUE(ui_->texts().isEmpty());
}

TEST_F(EconomyTest, TotalsFollowEveryChange) {
  struct Case {
    const char* column;
    const char* total;
    QStringList values;  // before, years 1 to 3
    const char* expected;
  } cases[] = {
      {"NewProfit", "TotalProfit", {"1.10", "2.20", "", "3"}, "6.3"},
      {"NewTax", "TotalTax", {"0.1", "0.2", "", ""}, "0.3"},
      {"NewForex", "TotalForex", {"-1", "2.50", "x", "0"}, "1.5"},
      {"TotalUnderrun", "TotalUnderrun", {"", "", "", ""}, "0"},
      {"TotalUnderrun", "TotalUnderrun", {"999999999999.99", "0.01", "", ""}, "1000000000000"},
  };
  for (const Case& c : cases) {
    const QString column = QLatin1String(c.column);
    const QStringList stems = {column + "Before1", column + "1", column + "2", column + "3"};
    // Each setText recomputes the total. Empty and non-numeric cells count as 0. Trailing zeros
    // are dropped, so 1.10 + 2.20 + 3 = 6.3, and -1 + 2.50 = 1.5.
    for (int i = 0; i < 4; ++i) Edit(stems[i])->setText(c.values[i]);
    EXPECT_EQ(Edit(QLatin1String(c.total))->text(), QLatin1String(c.expected)) << c.column;
  }
  // NewProfit3 changes from 3 to 4 during typing, so the total becomes 1.10 + 2.20 + 4 = 7.3.
  Edit(QStringLiteral("NewProfit3"))->clear();
  Type(Edit(QStringLiteral("NewProfit3")), QStringLiteral("4"));
  EXPECT_EQ(Edit(QStringLiteral("TotalProfit"))->text(), QStringLiteral("7.3")) << "while typing";
  EXPECT_TRUE(Edit(QStringLiteral("TotalProfit"))->isReadOnly());
}

TEST_F(EconomyTest, OkRefusesInOrder) {
  struct Case {
    std::function<void()> spoil;
    const char* message;
  } cases[] = {
      {[this] { Memo("CalulationPrinciple")->setPlainText(QStringLiteral(" \n ")); },
       "请填写计算依据信息"},
      {[this] { Memo("SocialBenefit")->clear(); }, "请填写社会效益"},
      {[this] { Edit(QStringLiteral("InvestYear2"))->clear(); }, "请填写年份信息"},
      {[this] { Edit(QStringLiteral("InvestYear3"))->setText(QStringLiteral("2027")); },
       "年份填写有明显错误，请填写连续的三个年份"},
      {[this] { Edit(QStringLiteral("InvestYear1"))->setText(QStringLiteral("223")); },
       "年份填写有明显错误，请填写连续的三个年份"},
      {[this] {
         // Years 2025 to 2027 are consecutive, so only the check against the current year refuses
         // them.
         for (int i = 1; i <= 3; ++i)
           Edit(QStringLiteral("InvestYear%1").arg(i))->setText(QString::number(2024 + i));
       },
       "年份不能超过当前年"},
  };
  for (const Case& c : cases) {
    // Each case starts with no messages and a valid form and then spoils one value. The cases
    // follow the order of the checks, and only the first failing check gives a message.
    ui_->Clear();
    FillValid();
    c.spoil();
    Click(form_, "Button1");
    EXPECT_EQ(ui_->texts(), QStringList({QString::fromUtf8(c.message)}));
    EXPECT_NE(Window(QStringLiteral("FrmEconomy")), nullptr) << "stays open";
  }
}

TEST_F(EconomyTest, OkNormalisesTheMoneyAndTheDocumentKeepsIt) {
  FillValid();
  // Years 2024 to 2026, with the money cells set directly rather than typed.
  Edit(QStringLiteral("InvestYear1"))->setText(QStringLiteral("2024"));
  Edit(QStringLiteral("InvestYear2"))->setText(QStringLiteral("2025"));
  Edit(QStringLiteral("InvestYear3"))->setText(QStringLiteral("2026"));
  Edit(QStringLiteral("NewProfit1"))->setText(QStringLiteral("12.00"));
  Edit(QStringLiteral("NewProfit2"))->setText(QStringLiteral("007"));
  Edit(QStringLiteral("NewProfit3"))->setText(QStringLiteral("-2.50"));
  Edit(QStringLiteral("NewTax1"))->setText(QStringLiteral("12.50"));
  Click(form_, "Button1");
  EXPECT_TRUE(ui_->texts().isEmpty()) << ui_->texts().join(u'|').toStdString();
  EXPECT_EQ(Window(QStringLiteral("FrmEconomy")), nullptr);

  const PartList read = ReadPart(kPart, kFixedRows);
  // The stored values are normalised: "12.00" becomes 12, "007" becomes 7, "-2.50" becomes -2.5,
  // and empty cells become 0. TotalProfit is 12 + 7 - 2.5 = 16.5.
  const std::pair<const char*, const char*> expected[] = {
      {"NewProfitBefore1", "0"}, {"NewProfit1", "12"},    {"NewProfit2", "7"},
      {"NewProfit3", "-2.5"},    {"TotalProfit", "16.5"}, {"NewTax1", "12.5"},
      {"NewForex2", "0"},        {"InvestYear3", "2026"}, {"InvestYear1Before", "2023年及以前"},
  };
  for (const auto& [stem, value] : expected)
    EXPECT_EQ(read.value(QStringLiteral("economyBenefit") + QLatin1String(stem)),
              QString::fromUtf8(value))
        << stem;

  // After reopening, the form shows the stored text, not the text first entered.
  Open();
  EXPECT_EQ(Edit(QStringLiteral("NewProfit3"))->text(), QStringLiteral("-2.5"));
  EXPECT_EQ(Edit(QStringLiteral("TotalProfit"))->text(), QStringLiteral("16.5"));
  EXPECT_EQ(Memo("SocialBenefit")->toPlainText(), QStringLiteral("节约电能，减少排放"));
  // A second OK stores the already normalised "-2.5" unchanged.
  Click(form_, "Button1");
  EXPECT_EQ(ReadPart(kPart, kFixedRows).value(QStringLiteral("economyBenefitNewProfit3")),
            QStringLiteral("-2.5"))
      << "a loss survives another round";
}

// Losses are data like any other amount: -1 (the text the document once used
// for a missing value) and other negatives typed into the money cells are
// summed, stored, shown again on reopening and reach the data file as numbers.
TEST_F(EconomyTest, LossesRoundTripThroughTheDocumentAndTheCheck) {
  struct Cell {
    const char* field;
    const char* typed;
    const char* stored;
  } cells[] = {
      {"NewProfitBefore1", "-1", "-1"},
      {"NewProfit1", "-1", "-1"},
      {"NewProfit2", "-0.5", "-0.5"},
      {"NewProfit3", "-12.345", "-12.34"},
      {"NewTaxBefore1", "-1.00", "-1"},
      {"NewTax1", "-1", "-1"},
      {"NewTax2", "-1", "-1"},
      {"NewTax3", "", "0"},
      {"NewForexBefore1", "-1", "-1"},
      {"NewForex1", "2.5", "2.5"},
      {"NewForex2", "-1", "-1"},
      {"NewForex3", "-1", "-1"},
      {"TotalUnderrunBefore1", "-1", "-1"},
      {"TotalUnderrun1", "-1", "-1"},
      {"TotalUnderrun2", "-1", "-1"},
      {"TotalUnderrun3", "-1", "-1"},
  };
  // The totals come from the stored cells: -1 - 1 - 0.5 - 12.34 = -14.84, -1 - 1 - 1 + 0 = -3, -1
  // + 2.5 - 1 - 1 = -0.5, and four times -1 = -4.
  const std::pair<const char*, const char*> totals[] = {{"TotalProfit", "-14.84"},
                                                        {"TotalTax", "-3"},
                                                        {"TotalForex", "-0.5"},
                                                        {"TotalUnderrun", "-4"}};
  // The same sums are checked both before OK and after reopening.
  const auto expectTotals = [&](const char* when) {
    for (const auto& [total, sum] : totals)
      EXPECT_EQ(Edit(QLatin1String(total))->text(), QLatin1String(sum)) << total << " " << when;
  };
  FillValid();
  for (const Cell& c : cells) {
    Type(Edit(QLatin1String(c.field)), QLatin1String(c.typed));
    Leave(Edit(QLatin1String(c.field)));
  }
  expectTotals("while typing");
  Click(form_, "Button1");
  ASSERT_TRUE(ui_->texts().isEmpty()) << ui_->texts().join(u'|').toStdString();

  const PartList read = ReadPart(kPart, kFixedRows);
  for (const Cell& c : cells) {
    const QString value = read.value(QStringLiteral("economyBenefit") + QLatin1String(c.field));
    // The test checks that a stored -1 is not taken as a missing value.
    EXPECT_FALSE(IsMissingValue(value)) << c.field;
    EXPECT_EQ(value, QLatin1String(c.stored)) << c.field;
  }
  for (const auto& [total, sum] : totals)
    EXPECT_EQ(read.value(QStringLiteral("economyBenefit") + QLatin1String(total)),
              QLatin1String(sum))
        << total;

  Open();
  for (const Cell& c : cells)
    EXPECT_EQ(Edit(QLatin1String(c.field))->text(), QLatin1String(c.stored)) << c.field;
  expectTotals("reopened");
  // Button2 leaves the reopened form before the data file is written.
  Click(form_, "Button2");

  // The check reads the part back: it passes, and each loss is a number.
  TKVXPartManager manager(Ctx().ProfileInfoStr);
  const QString file = Ctx().WorkPath + QStringLiteral("FMJ.json");
  manager.GenerateJsonFile(file);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The parse skips the first three bytes of the file, so the test expects the file to begin with
  // a three-byte prefix.
  const json::Value root = json::Parse(QString::fromUtf8(f.readAll().mid(3)));
  const json::Value* data = root.at(u"root.economyBenefit");
  ASSERT_NE(data, nullptr);
  // If the part is not a JSON object, Ctx().HelpText holds the reason and is printed.
  ASSERT_TRUE(data->isObject()) << "the part failed: " << Ctx().HelpText.toStdString();
  for (const Cell& c : cells) {
    const json::Value* member =
        data->find(QStringLiteral("economyBenefit") + QLatin1String(c.field));
    ASSERT_NE(member, nullptr) << c.field;
    // Each loss must be a JSON number, not a string, and must equal the stored text read as a
    // double.
    EXPECT_TRUE(member->isNumber()) << c.field;
    EXPECT_DOUBLE_EQ(member->toDouble(), QString::fromLatin1(c.stored).toDouble()) << c.field;
  }
  EXPECT_DOUBLE_EQ(data->find(QStringLiteral("economyBenefitTotalProfit"))->toDouble(), -14.84);
}

}  // namespace
}  // namespace qelm::testing
