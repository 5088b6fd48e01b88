// The check before a submission: every part's data in one file, the help
// lines of the parts that fail.
#include "submit/kvx_part.h"

#include "document/document_service.h"
#include "document/engine_fixture.h"
#include "files/atomic_file.h"
#include "host/profile_lookups.h"
#include "profile/json/json_reader.h"
#include "support/qt_printers.h"
#include "word/wd_constants.h"

#include <QFileInfo>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <functional>

namespace qelm::testing {
namespace {

// Fixture around the part manager's check. The test profile's basic, pages, awards and suggestion
// parts are registered with the base TAbstractKVXPart, constructed from a QString. Without this,
// those parts have no checker and fail, as APartWithoutAChecker shows.
class KVXPartManagerTest : public EngineFixture {
 protected:
  KVXPartManagerTest() {
    RegisterPartClasses(Ctx().Registry);
    for (const char* part : {"basic", "pages", "awards", "suggestion"})
      Ctx().Registry.RegisterClass<TAbstractKVXPart, TAbstractKVXPart, QString>(
          QString("uKVXPart.T") + part);
    // A stale help line is preset, so a passing check must replace HelpText rather than append to
    // it.
    Ctx().HelpText = "left over\r\n";
  }

  // A nomination whose every part is complete.
  QString CompleteNomination(const NominationShape& shape = NominationShape()) {
    const QString path = BuildNomination(shape);
    // WorkPath keeps a trailing slash because DataFile appends a bare file name to it.
    Ctx().WorkPath = QFileInfo(path).absolutePath() + u'/';
    Ctx().WordFileName = QFileInfo(path).fileName();
    Doc(path)->FormFields()->Item("bProjectName")->SetResult("杂交水稻");
    Doc(path)->Control("RecommendUnit")->SetCaption("南宁市科学技术局");
    // When the shape supplies fillBasic, that callback fills the keywords cell itself, so it is
    // not overwritten here.
    if (!shape.fillBasic) SetCell(path, 1, 1, 4, "水稻");
    SetCell(path, 1, 2, 2, "是");
    Doc(path)->Control("lbAwardItemName")->SetCaption("甲");
    SetCell(path, 2, 2, 2, "2001-01-01");
    SetCell(path, 2, 2, 3, "柳州市科学技术进步奖");
    SetCell(path, 5, 1, 2, "张三");
    SetCell(path, 5, 1, 4, "男");
    SetCell(path, 6, 1, 2, "同意");
    return path;
  }

  // Returns GenerateJsonFile's result: 0 when every part passes, -1 otherwise, as the tests below
  // expect. The file must start with the UTF-8 BOM. The three BOM bytes are skipped before
  // parsing, and only the root member is handed back. bytes_ keeps the raw file for byte-level
  // checks.
  int Check(json::Value& root) {
    TKVXPartManager manager(Profile());
    const int result = manager.GenerateJsonFile(DataFile());
    QFile f(DataFile());
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    bytes_ = f.readAll();
    EXPECT_TRUE(bytes_.startsWith("\xEF\xBB\xBF"));
    root = *json::Parse(QString::fromUtf8(bytes_.mid(3))).at(u"root");
    return result;
  }
  QString DataFile() const { return Ctx().WorkPath + "FMJ.json"; }

  QByteArray bytes_;
};

TEST_F(KVXPartManagerTest, ACompleteNominationGivesEveryPartsData) {
  CompleteNomination();
  json::Value root;
  EXPECT_EQ(Check(root), 0);
  EXPECT_EQ(Ctx().HelpText, "");
  QStringList names;
  for (const json::Member& m : root.members()) {
    names << m.name;
    EXPECT_FALSE(m.value.isNull()) << m.name.toStdString();
  }
  // Exactly five parts appear, matching the list at 696.
  EXPECT_EQ(names.size(), 5);
  for (const char* part : {"basic", "pages", "awards", "completePersonInfo", "suggestion"})
    EXPECT_TRUE(names.contains(part)) << part;
  // awards is an array, and it holds one entry for the one filled award row.
  EXPECT_EQ(root.at(u"awards")->size(), 1);
  // A dotted path reaches a nested member; the name comes from the bProjectName form field.
  EXPECT_EQ(root.at(u"basic.basicName")->toString(), "杂交水稻");
  // Indented, CR LF throughout and after the last line, the text as it is.
  EXPECT_TRUE(bytes_.endsWith("}\r\n"));
  // Every LF is preceded by a CR.
  EXPECT_EQ(bytes_.count("\n"), bytes_.count("\r\n"));
  EXPECT_GT(bytes_.count("\r\n"), 10);
  EXPECT_TRUE(bytes_.contains("杂交水稻"));
}

TEST_F(KVXPartManagerTest, TheDataFileIsStrictJsonWhateverTheUserTyped) {
  // Keywords typed with a tab, a manual line break, a page break, a picture
  // and a non-breaking hyphen; the other texts with tabs, breaks and markup.
  NominationShape shape;
  // The keywords cell gets tab, line break, page break, picture, non-breaking hyphen and markup
  // characters, which map to the first expected string.
  shape.fillBasic = [](templates::TableBuilder& basic) {
    basic.Cell(1, 4)
        .Text("甲\t乙")
        .LineBreak()
        .Text("丙")
        .PageBreak()
        .Text("丁")
        .InlinePicture()
        .NoBreakHyphen()
        .Text("戊\"&<>");
  };
  const QString path = CompleteNomination(shape);
  Doc(path)->Control("lbAwardItemName")->SetCaption("奖\t\"甲\" & <乙>");
  SetCell(path, 6, 1, 2, "同意\r\r推荐 & \"支持\"");
  json::Value root;
  ASSERT_EQ(Check(root), 0) << Ctx().HelpText.toStdString();

  QJsonParseError error;
  // The BOM is skipped because the strict parser is given the bytes after it.
  const QJsonDocument strict = QJsonDocument::fromJson(bytes_.mid(3), &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
  const QJsonObject data = strict.object().value("root").toObject();
  const struct {
    QString got;
    QString expected;
  } cases[] = {
      {data["basic"].toObject()["basicKeywords"].toString(),
       QStringLiteral("<p>甲\t乙</p><p>丙</p><p>丁\u0001\u001E戊&quot;&amp;&lt;&gt;</p>")},
      {data["awards"].toArray()[0].toObject()["awardName"].toString(),
       QStringLiteral("奖\t&quot;甲&quot; &amp; &lt;乙&gt;")},
      {data["suggestion"].toObject()["suggestionContent"].toString(),
       QStringLiteral("<p>同意</p><p> </p><p>推荐 &amp; &quot;支持&quot;</p>")},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
  // The project's own reader reads the same.
  EXPECT_EQ(root.at(u"basic.basicKeywords")->toString(), cases[0].expected);
}

TEST_F(KVXPartManagerTest, WhatTheDocumentDoesNotHoldHonestlyFailsOnlyItsPart) {
  struct Case {
    const char* what;
    std::function<void(const QString&)> spoil;
    // A null failing pointer means the change must still pass. In that case no part is null and
    // HelpText is empty.
    const char* failing;  // the part that fails; none when the nomination passes
  };
  const std::vector<Case> cases = {
      {"an award row filled in part", [this](const QString& p) { SetCell(p, 2, 2, 2, ""); },
       "awards"},
      {"an award after an empty row",
       [this](const QString& p) {
         // Only row 2 of the award table is filled, so filling row 4 leaves an empty row 3 before
         // it.
         SetCell(p, 2, 4, 1, "乙");
         SetCell(p, 2, 4, 2, "2002-01-01");
         SetCell(p, 2, 4, 3, "其它");
       },
       "awards"},
      {"the recommending unit still showing its placeholder",
       [this](const QString& p) { Doc(p)->Control("RecommendUnit")->SetCaption(kTip); }, "basic"},
      {"years that are not a number", [this](const QString& p) { SetCell(p, 1, 3, 2, "2010年"); },
       "basic"},
      {"a sex the code table does not know",
       [this](const QString& p) { SetCell(p, 5, 1, 4, "未知"); }, "completePersonInfo"},
      {"a typed -1 is a number like any other",
       [this](const QString& p) { SetCell(p, 1, 2, 4, "-1"); }, nullptr},
      {"an amount in exponent form", [this](const QString& p) { SetCell(p, 1, 2, 4, "1e3"); },
       "basic"},
      {"an amount with a plus sign", [this](const QString& p) { SetCell(p, 1, 2, 4, "+5"); },
       "basic"},
      {"yes in place of 是", [this](const QString& p) { SetCell(p, 1, 2, 2, "yes"); }, "basic"},
      {"a required value of a zero-width space only",
       [this](const QString& p) { SetCell(p, 1, 1, 4, "\u200B"); }, "basic"},
      {"a required value of no-break spaces only",
       [this](const QString& p) { SetCell(p, 1, 1, 4, "\u00A0\u00A0"); }, "basic"},
      {"a sex between blanks is the sex", [this](const QString& p) { SetCell(p, 5, 1, 4, " 女 "); },
       nullptr},
  };
  // Each case spoils a fresh nomination and closes it before the next case builds its own.
  for (const Case& c : cases) {
    const QString path = CompleteNomination();
    c.spoil(path);
    json::Value root;
    EXPECT_EQ(Check(root), c.failing ? -1 : 0) << c.what;
    const json::Value profile = json::Parse(Profile());
    // The expected help line is the profile's KVXProfileInfo.Help entry for the failing part,
    // followed by CRLF.
    const QString help =
        c.failing ? profile.at(QString("KVXProfileInfo.Help.") + c.failing)->toString() + "\r\n"
                  : "";
    EXPECT_EQ(Ctx().HelpText, help) << c.what;
    // Exactly the failing part is null; every other part carries data.
    for (const json::Member& m : root.members())
      EXPECT_EQ(m.value.isNull(), m.name == c.failing) << c.what << ": " << m.name.toStdString();
    Doc(path)->Close();
  }
}

TEST_F(KVXPartManagerTest, TwoFailingPartsGiveTwoHelpLinesInOrderAndTheOthersStillTheirData) {
  const QString path = CompleteNomination();
  SetCell(path, 6, 1, 2, " ");  // the opinion
  SetCell(path, 1, 2, 2, "");   // the basic information
  json::Value root;
  EXPECT_EQ(Check(root), -1);
  // The help lines follow part order, basic before suggestion, although the spoiling was done in
  // the opposite order.
  EXPECT_EQ(Ctx().HelpText, "基本情况没有填写完整\r\n推荐意见没有填写\r\n");
  EXPECT_TRUE(root.at(u"basic")->isNull());
  EXPECT_TRUE(root.at(u"suggestion")->isNull());
  EXPECT_EQ(root.at(u"completePersonInfo")->size(), 1);

  // A second run overwrites the file and the help lines.
  SetCell(path, 6, 1, 2, "同意");
  // Basic is still empty, so the second run still fails, and HelpText now holds only its line.
  EXPECT_EQ(Check(root), -1);
  EXPECT_EQ(Ctx().HelpText, "基本情况没有填写完整\r\n");
  EXPECT_FALSE(root.at(u"suggestion")->isNull());
}

// Failures() lists one record per failing part, in part order. Each record carries every refusal
// of that part, not only the first.
TEST_F(KVXPartManagerTest, TheCheckSaysWhyEachPartFails) {
  const QString path = CompleteNomination();
  SetCell(path, 1, 2, 2, "yes");  // basicPublic
  SetCell(path, 1, 1, 4, "");     // basicKeywords
  SetCell(path, 2, 2, 3, "无此奖项");
  TKVXPartManager manager(Profile());
  EXPECT_EQ(manager.GenerateJsonFile(DataFile()), -1);
  ASSERT_EQ(manager.Failures().size(), 2u);
  const PartFailure& basic = manager.Failures()[0];
  EXPECT_EQ(basic.part, "basic");
  EXPECT_EQ(basic.help, "基本情况没有填写完整");
  // Every reason of the part, not only the first.
  QStringList keys;
  for (const rules::Refusal& r : basic.reasons) keys << r.key;
  EXPECT_TRUE(keys.contains("basicPublic")) << keys.join(' ').toStdString();
  EXPECT_TRUE(keys.contains("basicKeywords")) << keys.join(' ').toStdString();
  const PartFailure& awards = manager.Failures()[1];
  ASSERT_EQ(awards.reasons.size(), 1u);
  // Entries count from one; this is the first award row.
  EXPECT_EQ(awards.reasons[0].entry, 1);
  EXPECT_EQ(awards.reasons[0].problem, rules::Problem::UnknownCode);
  // The English text quotes the unknown value, and the Chinese text names the entry number.
  EXPECT_TRUE(awards.reasons[0].English().contains("无此奖项"));
  EXPECT_TRUE(awards.reasons[0].Chinese().contains("第1项"));
}

// The amount must be a bare JSON number, followed by a comma or CRLF. Sixteen nines are kept digit
// for digit, and 12.5 is expected as 12.50.
TEST_F(KVXPartManagerTest, AmountsReachTheDataFileAsTyped) {
  for (const auto& [typed, written] :
       {std::pair{"9999999999999999", "9999999999999999"}, std::pair{"100000000", "100000000"},
        std::pair{"12.5", "12.50"}}) {
    const QString path = CompleteNomination();
    SetCell(path, 1, 2, 4, typed);
    json::Value root;
    EXPECT_EQ(Check(root), 0) << typed;
    EXPECT_TRUE(bytes_.contains(QByteArray("\"basicAmount\": ") + written + ",") ||
                bytes_.contains(QByteArray("\"basicAmount\": ") + written + "\r\n"))
        << typed << ": " << bytes_.toStdString();
    Doc(path)->Close();
  }
}

TEST_F(KVXPartManagerTest, AnAwardTheCodeTableDoesNotKnowFailsOnlyItsPart) {
  const QString path = CompleteNomination();
  SetCell(path, 2, 2, 3, "无此奖项");
  json::Value root;
  EXPECT_EQ(Check(root), -1);
  EXPECT_EQ(Ctx().HelpText, "获奖情况没有填写完整\r\n");
  EXPECT_TRUE(root.at(u"awards")->isNull());
  EXPECT_FALSE(root.at(u"basic")->isNull());
}

TEST_F(KVXPartManagerTest, WithoutTheDocumentEveryPartFails) {
  CompleteNomination();
  // With no document service in this scope, all five parts fail, giving five help lines.
  ScopedDocumentService none(nullptr);
  json::Value root;
  EXPECT_EQ(Check(root), -1);
  EXPECT_EQ(Ctx().HelpText.count("\r\n"), 5);
  for (const json::Member& m : root.members())
    EXPECT_TRUE(m.value.isNull()) << m.name.toStdString();
}

TEST_F(KVXPartManagerTest, APartWithoutAChecker) {
  CompleteNomination();
  // Clearing drops the fixture's extra registrations. Only the recommendation and part classes
  // come back, so basic loses its checker while completePersonInfo keeps one.
  Ctx().Registry.Clear();
  RegisterRecommendationClasses(Ctx().Registry);
  RegisterPartClasses(Ctx().Registry);
  // Only the 34 parts of the shipped profiles have checkers: the small
  // profile's parts fail, without stopping the pass.
  json::Value root;
  EXPECT_EQ(Check(root), -1);
  EXPECT_FALSE(root.at(u"completePersonInfo")->isNull());
  EXPECT_TRUE(root.at(u"basic")->isNull());
}

// A nomination that cannot be written (a full disk) is no incomplete part:
// the pass ends with the writer's error, and no data file is written.
TEST_F(KVXPartManagerTest, ANominationThatCannotBeSavedEndsThePassInsteadOfFailingItsParts) {
  const QString path = CompleteNomination();  // unprotected: the check saves it protected
  const files::SaveFaultHook previous =
      files::SetSaveFaultHook([&](files::SaveStep step, const QString& copy) {
        // Only Write steps on copies whose name contains the nomination's file name fail. The
        // nomination's save therefore fails before any data file can be written.
        return step == files::SaveStep::Write && copy.contains(QFileInfo(path).fileName()) ? ENOSPC
                                                                                           : 0;
      });
  TKVXPartManager manager(Profile());
  EXPECT_THROW(manager.GenerateJsonFile(DataFile()), word::SaveFailed);
  files::SetSaveFaultHook(previous);
  EXPECT_FALSE(QFileInfo::exists(DataFile()));
}

// A manager created by class name through the registry protects the document for reading only and
// changes the button caption of lbCreateKVXD.
TEST_F(KVXPartManagerTest, TheWorkingCopyBecomesReadOnlyWithTheUnprotectButton) {
  const QString path = CompleteNomination();
  auto manager =
      Ctx().Registry.Create<TKVXPartManager>("uKVXPart.TKVXPartManager", QString(Profile()));
  EXPECT_EQ(manager->SetLocalWordFile(), 0);
  EXPECT_EQ(Doc(path)->ProtectionType(), word::wdAllowOnlyReading);
  EXPECT_EQ(Caption(path, "lbCreateKVXD"), "单击进行解除保护");
}

TEST(CheckedParts, EveryPartTheProfilesCheckHasItsChecker) {
  ClassRegistry registry;
  RegisterPartClasses(registry);
  QStringList checked;
  // Collects the parts each of the six award profiles checks; a part shared between profiles is
  // counted once.
  for (const char* award : {"FMJ", "JBJ", "ZRJ", "GZJ", "JCJ", "HZJ"})
    TKVXPartManager(LoadProfileText(award)).GetFormsToGetInfo(checked);
  checked.removeDuplicates();
  QStringList names = CheckedPartNames();
  // removeDuplicates returns how many entries it removed, so 0 means CheckedPartNames has no
  // repeats.
  EXPECT_EQ(names.removeDuplicates(), 0);
  std::sort(checked.begin(), checked.end());
  std::sort(names.begin(), names.end());
  // The profiles' parts and CheckedPartNames must be the same set, of 34 names, each registered
  // with a checker.
  EXPECT_EQ(checked, names);
  EXPECT_EQ(names.size(), 34);
  for (const QString& part : CheckedPartNames())
    EXPECT_TRUE((registry.Contains<TAbstractKVXPart, QString>("uKVXPart.T" + part)))
        << part.toStdString();
}

}  // namespace
}  // namespace qelm::testing
