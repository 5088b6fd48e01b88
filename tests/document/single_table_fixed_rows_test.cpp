// Parts read, saved and generated value by value, once: the basic
// information, the recommending unit's opinion, the page-limited text.
#include "engine_fixture.h"
#include "files/atomic_file.h"
#include "profile/json/json_reader.h"
#include "support/qt_printers.h"
#include "word/automation_error.h"
#include "word/protection/document_protection.h"
#include "word/wd_constants.h"

#include <QFile>

#include <cerrno>

namespace qelm::testing {
namespace {

// Profile name passed to every Read, Save and Generate call in this file, beside the part name,
// which is "basic", "suggestion" or "pages".
const QString kFixed = QStringLiteral("SingleTableFixedRows");

// The fixture's one addition is a nomination whose basic part is complete, so a test can spoil a
// single value and see the effect of that change alone.
class SingleTableFixedRowsTest : public EngineFixture {
 protected:
  // Every required value of the basic part filled in.
  QString CompleteBasic() {
    const QString path = BuildNomination();
    // The name holds <, >, & and double quotes so the generation test can check that each of them
    // comes out as an entity.
    Doc(path)->FormFields()->Item("bProjectName")->SetResult("杂交水稻 <新> & \"优\"");
    Doc(path)->Control("RecommendUnit")->SetCaption("柳州市科学技术局");
    // Cells are addressed as table, row, column. The keywords end with a paragraph mark: reading
    // is expected to drop that trailing mark and keep the inner one, giving "水稻\r育种".
    SetCell(path, 1, 1, 4, "水稻\r育种\r");
    SetCell(path, 1, 2, 2, "是");
    SetCell(path, 1, 2, 4, "12.5");
    SetCell(path, 1, 3, 2, "3");
    SetCell(path, 1, 3, 4, "2011-05-20");
    // The award type cell, which generation turns into a code; the other tests blank it or give it
    // an unknown name.
    SetCell(path, 1, 3, 3, "技术开发类项目");
    return path;
  }
};

TEST_F(SingleTableFixedRowsTest, ReadingGivesEveryValueOnceAndNoLineForMissingOnes) {
  const QString path = BuildNomination();
  // A cell holding only blanks counts as empty, so the list expected below has no basicKeywords
  // line.
  SetCell(path, 1, 1, 4, "   ");  // required, only blanks
  SetCell(path, 1, 2, 4, "7");
  // On a freshly built nomination only the amount was set. The name field, the unit label still
  // showing its placeholder and the blank cell give no line, so exactly one value is expected.
  PartList expected;
  expected.setValue("basicAmount", "7");
  EXPECT_EQ(Read(path, "basic", kFixed),
            expected);  // the field, the label's placeholder, the blank cell: no lines

  const QString complete = CompleteBasic();
  const PartList list = Read(complete, "basic", kFixed);
  // The keys come from the profile's members under KVXProfileInfo.basic.DetailInfo. Comparing
  // names() against them checks that each value appears once and in profile order.
  QStringList keys;  // every value, in reader order
  const json::Value profile = json::Parse(Profile());
  for (const json::Member& m : profile.at(u"KVXProfileInfo.basic.DetailInfo")->members())
    keys << m.name;
  EXPECT_EQ(list.names(), keys);
  EXPECT_EQ(list.value("basicKeywords"), "水稻\r育种");
  // The unit is read from the label's caption, not from a cell.
  EXPECT_EQ(list.value("basicUnit"), "柳州市科学技术局");
}

TEST_F(SingleTableFixedRowsTest, SavingWritesCellsAsGivenAndPutsThePlaceholderInABlankLabel) {
  const QString path = CompleteBasic();
  PartList values;
  // The trailing blanks are given so that CellText can be expected to return "稻".
  values.setValue("basicKeywords", "稻  ");
  values.setValue("basicPublic", "否");
  // A blank unit is expected to put the placeholder back into the label rather than leave it
  // empty.
  values.setValue("basicUnit", " ");
  values.setValue("basicName", "新名称");
  Save(path, "basic", kFixed, values, 0);
  EXPECT_EQ(CellText(path, 1, 1, 4), "稻");
  EXPECT_EQ(CellText(path, 1, 2, 2), "否");
  // basicAmount is not among the values, so its cell is emptied. "\r\a" is Word's end-of-cell
  // mark, meaning no text is left.
  EXPECT_EQ(Doc(path)->Tables()->Item(1)->Cell(2, 4)->Range()->Text(), "\r\a");  // absent: emptied
  EXPECT_EQ(Caption(path, "RecommendUnit"), kTip);
  EXPECT_EQ(Doc(path)->FormFields()->Item("bProjectName")->Result(), "新名称");
}

TEST_F(SingleTableFixedRowsTest, AFailedSaveWritesNothingAndRestoresTheProtection) {
  const QString path = BuildNomination();
  PartList values;
  // The document has no box for this grade text, so Save is expected to throw
  // std::invalid_argument.
  values.setValue("suggestionGrade", "三等奖");  // no such box
  values.setValue("suggestionContent", "同意");
  // The document is protected for form fields before the save, so the test can check that this
  // protection is back after the failure.
  Doc(path)->Protect(word::wdAllowOnlyFormFields, true, word::ProtectionPassword(), false, false);
  Doc(path)->Save();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray before = file.readAll();
  file.close();
  EXPECT_THROW(Save(path, "suggestion", kFixed, values, 0), std::invalid_argument);
  // Screen updating is expected to be on again even though Save left by an exception.
  EXPECT_TRUE(word::RunningWord().ScreenUpdating());
  EXPECT_EQ(Doc(path)->ProtectionType(), word::wdAllowOnlyFormFields);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), before);  // the entries stay in the dialog, unsaved
}

TEST_F(SingleTableFixedRowsTest, ASaveThatFailsIsReportedAndNotMadeAgainBehindIt) {
  const QString path = CompleteBasic();
  Doc(path)->Save();  // the file as it is before the failure
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray before = file.readAll();
  file.close();
  PartList values;
  values.setValue("basicKeywords", "新的关键词");
  // The hook is called once per step of the file write and fails only the rename with ENOSPC, so
  // create, write, sync and close all run first.
  int steps = 0;
  const files::SaveFaultHook previous =
      files::SetSaveFaultHook([&](files::SaveStep step, const QString&) {
        ++steps;
        return step == files::SaveStep::Rename ? ENOSPC : 0;
      });
  EXPECT_THROW(Save(path, "basic", kFixed, values, 0),
               word::AutomationError);  // released too, as callers do
  // The count is captured, and the previous hook restored, before any assertion, so the fault
  // never reaches later saves.
  const int stepsOfTheFailedSave = steps;
  files::SetSaveFaultHook(previous);
  // Five steps mean exactly one save attempt. A second attempt after the failure would bring the
  // count to ten.
  EXPECT_EQ(stepsOfTheFailedSave,
            5);  // create, write, sync, close, rename: one save, no second one
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Because the rename failed, the file on disk is expected to be byte for byte the file saved
  // before.
  EXPECT_EQ(file.readAll(), before);
  EXPECT_EQ(CellText(path, 1, 1, 4), "水稻\r育种");  // the next operation reads the file as it is
}

TEST_F(SingleTableFixedRowsTest, GeneratingTypesEachValueByItsReturnType) {
  // Generate returns a result code (0 on success, -1 on failure) and the JSON text.
  const auto [result, json] = Generate(CompleteBasic(), "basic", kFixed);
  ASSERT_EQ(result, 0);
  const json::Value data = json::Parse(json);
  QStringList names;
  for (const json::Member& m : data.members()) names << m.name;
  // In reader order; the date (ReturnType 4) writes no member.
  QStringList expectedNames;
  const json::Value profile = json::Parse(Profile());
  for (const json::Member& m : profile.at(u"KVXProfileInfo.basic.DetailInfo")->members())
    if (m.name != "basicStart") expectedNames << m.name;
  EXPECT_EQ(names, expectedNames);
  // The four special characters placed in the name by CompleteBasic are expected as entities.
  EXPECT_EQ(data.at(u"basicName")->toString(), "杂交水稻 &lt;新&gt; &amp; &quot;优&quot;");
  // Each paragraph of the keywords becomes a <p> element.
  EXPECT_EQ(data.at(u"basicKeywords")->toString(), "<p>水稻</p><p>育种</p>");
  // The unit and the award type are expected as numbers, "是" as true, "12.5" as a double and "3"
  // as an integer, following each value's ReturnType.
  EXPECT_EQ(*data.at(u"basicUnit"), json::Value(102));
  EXPECT_EQ(*data.at(u"basicAwardType"), json::Value(7));
  EXPECT_EQ(*data.at(u"basicPublic"), json::Value(true));
  EXPECT_EQ(*data.at(u"basicAmount"), json::Value(12.5));
  EXPECT_EQ(*data.at(u"basicYears"), json::Value(3));
  EXPECT_TRUE(ui_->texts().isEmpty());
}

TEST_F(SingleTableFixedRowsTest, ABlankOptionalCodeIsMinusOneAndATypedMinusOneIsData) {
  const QString path = CompleteBasic();
  // With the optional award type blank, the expected result is -1. With a typed "-1" in the amount
  // and keywords, the typed value is kept as data.
  SetCell(path, 1, 3, 3, "");
  SetCell(path, 1, 2, 4, "-1");
  SetCell(path, 1, 1, 4, "-1");
  EXPECT_EQ(Read(path, "basic", kFixed).value("basicKeywords"), "-1");
  const auto [result, json] = Generate(path, "basic", kFixed);
  ASSERT_EQ(result, 0);
  const json::Value data = json::Parse(json);
  EXPECT_EQ(*data.at(u"basicAwardType"), json::Value(-1));
  EXPECT_EQ(data.at(u"basicAmount")->toDouble(), -1.0);
  EXPECT_EQ(data.at(u"basicKeywords")->toString(), "-1");
}

TEST_F(SingleTableFixedRowsTest, AMissingRequiredValueFailsThePartWithItsInnerMessage) {
  struct Case {
    const char* what;
    std::function<void(const QString&)> spoil;
    // The key is nullptr when the value is present but cannot be parsed or looked up; those cases
    // expect no message.
    const char* key;  // the value named by the message; none for a value that is not missing
  };
  const std::vector<Case> cases = {
      {"blank cell", [this](const QString& p) { SetCell(p, 1, 2, 2, "  "); }, "basicPublic"},
      {"blank field",
       [this](const QString& p) { Doc(p)->FormFields()->Item("bProjectName")->SetResult(""); },
       "basicName"},
      {"label showing its placeholder",
       [this](const QString& p) { Doc(p)->Control("RecommendUnit")->SetCaption(kTip); },
       "basicUnit"},
      {"required code the table does not know",
       [this](const QString& p) { Doc(p)->Control("RecommendUnit")->SetCaption("某某局"); },
       nullptr},
      {"integer that does not parse", [this](const QString& p) { SetCell(p, 1, 3, 2, "2010年"); },
       nullptr},
      {"decimal with a thousands separator",
       [this](const QString& p) { SetCell(p, 1, 2, 4, "1,234.5"); }, nullptr},
      {"optional code the table does not know",
       [this](const QString& p) { SetCell(p, 1, 3, 3, "不存在的类别"); }, nullptr},
  };
  for (const Case& c : cases) {
    // Messages are cleared so each case checks only its own.
    ui_->Clear();
    const QString path = CompleteBasic();
    c.spoil(path);
    const auto [result, json] = Generate(path, "basic", kFixed);
    EXPECT_EQ(result, -1) << c.what;
    // On failure the output string is expected to keep its "untouched" text: no partial JSON is
    // written.
    EXPECT_EQ(json, "untouched") << c.what;
    // Only a missing value gives a message, for example "innerbasic:basicPublic" for the blank
    // cell.
    const QStringList message = c.key ? QStringList{QString("innerbasic:") + c.key} : QStringList{};
    EXPECT_EQ(ui_->texts(), message) << c.what;
    // The case's document is closed before the next case builds its own.
    Doc(path)->Close();
  }
}

TEST_F(SingleTableFixedRowsTest, TheOpinionGivesTheAwardLevelAsText) {
  const QString path = BuildNomination();
  SetCell(path, 6, 1, 2, "同意推荐");
  // Ticking the second box is expected to give the grade "二等奖", as text and not as a code.
  Doc(path)->Control("bCheckboxSecond")->SetValue(true);
  const auto [result, json] = Generate(path, "suggestion", kFixed);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(json, R"({"suggestionGrade":"二等奖","suggestionContent":"同意推荐"})");
}

TEST_F(SingleTableFixedRowsTest, APageLimitedTextPassesAtItsLimitAndFailsOnePageAbove) {
  const QString kPaged = QStringLiteral("SingleTableFixedRowsPageLimitation");
  for (int pages : {1, 2, 3}) {
    ui_->Clear();
    NominationShape shape;
    // Each page break makes the text one page longer, so the end page is 1 + pages. For pages = 2
    // that is 3; pages = 3 exceeds the limit.
    shape.pageBreaksInText = pages;
    // Each page count gets its own file name.
    const QString path = BuildNomination(shape, QString("paged%1.docx").arg(pages));
    const auto [result, json] = Generate(path, "pages", kPaged);
    if (pages <= 2) {
      EXPECT_EQ(result, 0) << pages;
      EXPECT_EQ(json, QString(R"({"flashStartPage":1,"flashEndPage":%1})").arg(1 + pages)) << pages;
    } else {
      EXPECT_EQ(result, -1);
      EXPECT_EQ(json, "untouched");
    }
    // Within the limit, a blank text fails the part without a message.
    SetCell(path, 3, 1, 1, " ");
    // A blank text fails the part even within the page limit, and with no message.
    EXPECT_EQ(Generate(path, "pages", kPaged).first, -1) << pages;
    EXPECT_TRUE(ui_->texts().isEmpty());
  }
}

}  // namespace
}  // namespace qelm::testing
