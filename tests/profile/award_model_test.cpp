/*
 * Checks that ModelOf turns a stored profile text into an AwardModel: shown forms keyed by tag,
 * checked parts, help texts, global params, and each part's tables, ranges, limits and
 * descriptors. The first two tests read the small inline kProfile below, whose edge cases are
 * chosen on purpose. The third test reads the built-in profiles through LoadResourceText and pins
 * the values the other layers take from them. It also checks that every shown form, checked part
 * and help text of the six award types fits together.
 */
#include "profile/award_model.h"

#include "profile/resource_text.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace qelm::rules {
namespace {

// A small profile in the stored form, with what the model must get right:
// tags out of order and one above MaxIndex, GlobalParams names in another
// letter case, a part without a table range, a summary cell, check boxes.
const char16_t* kProfile =
    u"{KVXProfileInfo:{KVXAwardType:\"FMJ\",\r\n"
    u"\tGlobalParams:{kvxnullstr:\"nil_rm\",CONSTR:\"&\",KVXEnterTip:\"[单击录入修改]\",},\r\n"
    u"\tFormsToShowIndex:{MaxIndex:2,\r\n"
    u"\t\t\"2\":{ProfilePartName:\"completePersonInfo\",FormUnit:\"uFrmPersons\",FormClass:"
    u"\"TFrmPersons\"},\r\n"
    u"\t\t\"1\":{ProfilePartName:\"awardInfo\",FormUnit:\"uFrmAward\",FormClass:\"TFrmAward\","
    u"Bookmark:\"bAward\"},\r\n"
    u"\t\t\"3\":{ProfilePartName:\"hidden\",FormUnit:\"u\",FormClass:\"T\"}},\r\n"
    u"\tFormsToGetInfo:[\"awardInfo\",\"completePersonInfo\"],\r\n"
    u"\tHelp:{awardInfo:\"曾获奖励没有填写完整\"},\r\n"
    u"\tawardInfo:{PartType:\"SingleTableUnFixedRows\",TableIndex:6,MaxRows:0,RowNumPerPage:13,\r\n"
    u"\t\tControlMappingTable:{edtName:\"awardInfoItemName\"},TBMappingTable:{cbbRank:"
    u"\"tAwardRank\"},\r\n"
    u"\t\tLVMappingTable:{\"获奖项目名称\":\"awardInfoItemName\"},\r\n"
    u"\t\tDetailInfo:{awardInfoItemName:{Type:\"Text\",Cell_X:-1,Cell_Y:2,Need:1,ReturnType:0},\r\n"
    u"\t\t\tawardLevel:{Type:\"CheckBox\",Name:[\"bAllow\",\"bFirst\"],ReturnType:0}}},\r\n"
    u"\tcompletePersonInfo:{PartType:\"MultiTableFixedRows\",TableIndex:-1,MaxLines:6,\r\n"
    u"\t\tTableRange:{RangeStart:\"bMen\",RangeEnd:\"bUnits\",InsertNewTablePoint:\"bBeforeUnit\"},"
    u"\r\n"
    u"\t\tUniqueMapping:{\"身份证号\":\"completePersonIdentifier\"},\r\n"
    u"\t\tSetMapping:{completePersonName:{Cell_X:1,Cell_Y:2}},\r\n"
    u"\t\tDetailInfo:{zName:{Type:\"Text\",Cell_X:1,Cell_Y:2},aId:{Type:\"Text\",Cell_X:2,Cell_Y:2}"
    u"}},\r\n"
    u"}}\r\n";

TEST(AwardModel, ReadsTheFormsTheHelpAndTheGlobalParams) {
  // kProfile uses unquoted keys, trailing commas and CRLF line ends, and the model must still read
  // every value the assertions below name.
  const AwardModel& model = ModelOf(QString::fromUtf16(kProfile));
  EXPECT_EQ(model.code, QStringLiteral("FMJ"));
  ASSERT_TRUE(model.maxIndex);
  EXPECT_EQ(*model.maxIndex, 2);
  // Three entries although MaxIndex is 2: the tag "3" above it is kept, not dropped. They are
  // ordered by tag number, so index 0 is tag "1" (awardInfo) even though "2" comes first in the
  // text.
  ASSERT_EQ(model.shownForms.size(),
            3u);  // by tag; the tag above MaxIndex is the caller's to refuse
  EXPECT_EQ(model.shownForms[0].partName, QStringLiteral("awardInfo"));
  EXPECT_EQ(model.shownForms[0].bookmark, QStringLiteral("bAward"));
  // Shown(n) looks up the tag number, not a vector position: Shown(2) is the persons form, and
  // Shown(4) is nullptr because no tag 4 exists.
  ASSERT_NE(model.Shown(2), nullptr);
  EXPECT_EQ(model.Shown(2)->formClass, QStringLiteral("TFrmPersons"));
  // Tag "2" carries no Bookmark key, so the field stays an empty QString rather than failing.
  EXPECT_EQ(model.Shown(2)->bookmark, QString());
  EXPECT_EQ(model.Shown(4), nullptr);
  // checkedParts keeps the order of FormsToGetInfo as written.
  EXPECT_EQ(model.checkedParts, QStringList({"awardInfo", "completePersonInfo"}));
  EXPECT_EQ(model.HelpOf(u"awardInfo"), QStringLiteral("曾获奖励没有填写完整"));
  // A part with no entry under Help gets an empty string, not an error.
  EXPECT_EQ(model.HelpOf(u"completePersonInfo"), QString());
  ASSERT_TRUE(model.globalParams);
  // The profile spells these keys kvxnullstr and CONSTR, yet they are read, so GlobalParams names
  // are matched ignoring letter case.
  EXPECT_EQ(model.globalParams->nullText, QStringLiteral("nil_rm"));
  EXPECT_EQ(model.globalParams->joiner, QStringLiteral("&"));
  EXPECT_EQ(model.globalParams->enterTip, QStringLiteral("[单击录入修改]"));
  // A profile without GlobalParams leaves the optional empty instead of filling in defaults.
  EXPECT_FALSE(ModelOf(QStringLiteral("{KVXProfileInfo:{}}")).globalParams);
}

TEST(AwardModel, ReadsEachPartsTablesAndPlaces) {
  const AwardModel& model = ModelOf(QString::fromUtf16(kProfile));
  const PartModel* awards = model.Part(u"awardInfo");
  ASSERT_NE(awards, nullptr);
  EXPECT_EQ(awards->tableIndex, 6);
  EXPECT_EQ(awards->rangeStart, QString());
  // Pinned: with MaxRows 0 and RowNumPerPage 13, as kProfile gives them, the entry limit comes out
  // as 25.
  EXPECT_EQ(awards->EntryLimit(), 25);
  // Lookups in the mapping tables ignore letter case: "EDTNAME" finds the key written edtName.
  EXPECT_EQ(FindIgnoringCase(awards->controlKeys, u"EDTNAME"), QStringLiteral("awardInfoItemName"));
  EXPECT_EQ(FindIgnoringCase(awards->comboTables, u"cbbRank"), QStringLiteral("tAwardRank"));
  EXPECT_EQ(FindIgnoringCase(awards->columnStems, u"获奖项目名称"),
            QStringLiteral("awardInfoItemName"));
  ASSERT_NE(awards->Find(u"awardLevel"), nullptr);
  // A CheckBox descriptor's Name array becomes boxes, in the order of the array.
  EXPECT_EQ(awards->Find(u"awardLevel")->boxes, QStringList({"bAllow", "bFirst"}));
  // A Cell_X of -1 is kept as given; it marks a value read from the row being processed.
  EXPECT_EQ(awards->Find(u"awardInfoItemName")->cellX, -1);

  const PartModel* persons = model.Part(u"completePersonInfo");
  ASSERT_NE(persons, nullptr);
  // awardInfo has no TableRange, so its rangeStart above is empty; this part's three range values
  // come through unchanged.
  EXPECT_EQ(persons->rangeStart, QStringLiteral("bMen"));
  EXPECT_EQ(persons->rangeEnd, QStringLiteral("bUnits"));
  EXPECT_EQ(persons->insertPoint, QStringLiteral("bBeforeUnit"));
  // The summary cell comes from SetMapping's Cell_X and Cell_Y (1, 2).
  EXPECT_EQ(persons->summaryCellX, 1);
  EXPECT_EQ(persons->summaryCellY, 2);
  ASSERT_EQ(persons->uniqueKeys.size(), 1u);
  EXPECT_EQ(persons->uniqueKeys[0].value, QStringLiteral("completePersonIdentifier"));
  // Keys come back in the order the text writes them (zName before aId), not sorted; an unknown
  // part gives an empty list.
  EXPECT_EQ(KeysInTextOrder(model, QStringLiteral("completePersonInfo")),
            QStringList({"zName", "aId"}));
  EXPECT_EQ(KeysInTextOrder(model, QStringLiteral("nosuchPart")), QStringList());
  EXPECT_EQ(model.Part(u"nosuchPart"), nullptr);
}

// What the other layers take from the built-in profiles, pinned.
TEST(AwardModel, TheBuiltInProfiles) {
  // The optional from LoadResourceText is dereferenced unchecked, so this relies on the built-in
  // FMJ profile being present.
  const AwardModel& fmj = ModelOf(*LoadResourceText(QStringLiteral("FMJ")));
  ASSERT_NE(fmj.Shown(5), nullptr);
  EXPECT_EQ(fmj.Shown(5)->partName, QStringLiteral("awardInfo"));
  EXPECT_EQ(fmj.Shown(5)->formClass, QStringLiteral("TFrmAward"));
  EXPECT_EQ(fmj.Shown(5)->bookmark, QStringLiteral("bBeforeAwardInfo"));
  EXPECT_EQ(fmj.HelpOf(u"awardInfo"), QStringLiteral("本项目曾获科技奖励情况页内容没有填写完整"));
  const PartModel* persons = fmj.Part(u"completePersonInfo");
  ASSERT_NE(persons, nullptr);
  EXPECT_EQ(persons->maxLines, 6);
  EXPECT_EQ(persons->insertPoint, QStringLiteral("bBeforetbCompleteUnit"));
  EXPECT_EQ(persons->summaryCellX, 1);
  EXPECT_EQ(persons->summaryCellY, 2);
  // For each built-in profile, shownForms must have exactly MaxIndex entries, so no tag lies above
  // MaxIndex. Every checked part needs a part model and non-empty help, and every shown form must
  // name an existing part.
  for (const char* award : {"FMJ", "JBJ", "ZRJ", "GZJ", "JCJ", "HZJ"}) {
    const AwardModel& model = ModelOf(*LoadResourceText(QString::fromLatin1(award)));
    ASSERT_TRUE(model.maxIndex) << award;
    EXPECT_EQ(model.shownForms.size(), std::size_t(*model.maxIndex)) << award;
    for (const QString& part : model.checkedParts) {
      EXPECT_NE(model.Part(part), nullptr) << award << " " << part.toStdString();
      EXPECT_FALSE(model.HelpOf(part).isEmpty()) << award << " " << part.toStdString();
    }
    for (const ShownForm& form : model.shownForms)
      EXPECT_NE(model.Part(form.partName), nullptr) << award << " " << form.partName.toStdString();
  }
}

}  // namespace
}  // namespace qelm::rules
