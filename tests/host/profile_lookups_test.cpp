/*
 * Tests the host's lookups on the profile text held in the shared context: form lookups by tag,
 * bounded by FormsToShowIndex.MaxIndex; the global parameters copied into GlobalRecord; the
 * per-part mapping tables; and the open-window markers in MutexRecord. Each test of the first
 * fixture starts from kProfile with the marker record reset. Tests share Ctx() but do not inherit
 * each other's changes. The second fixture loads the built-in profile of an award type by its code
 * before it looks anything up.
 */
#include "host/profile_lookups.h"
#include "host/host_context.h"
#include "host/mutex_record.h"
#include "profile/award_model.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace qelm {
namespace {

// A small profile in the stored form: unquoted names, trailing commas, tabs.
const char16_t* kProfile =
    u"{KVXProfileInfo:{\r\n"
    u"\tGlobalParams:{KVXNullStr:\"nil_rm\",ConStr:\"&\",KVXEnterTip:\"[单击录入修改]\",},\r\n"
    u"\tFormsToShowIndex:{MaxIndex:3,\r\n"
    u"\t\t\"1\":{ProfilePartName:\"awardInfo\",FormUnit:\"uFrmAward\",FormClass:\"TFrmAward\","
    u"Bookmark:\"b\"},\r\n"
    u"\t\t\"2\":{ProfilePartName:\"fmjProjectSummary\",FormUnit:\"uFrmTextArea\",FormClass:"
    u"\"TFrmTextArea\"},\r\n"
    u"\t\t\"3\":{ProfilePartName:\"projectRecommendUnitSuggestionPart\",FormUnit:\"uFrmTextArea\","
    u"FormClass:"
    u"\"TFrmTextArea\"}},\r\n"
    u"\tawardInfo:{DetailInfo:{},ControlMappingTable:{edtA:\"awardInfoA\",edtB:\"awardInfoB\"},"
    u"LVMappingTable:{\"获奖项目名称\":"
    u"\"awardInfoItemName\"},RowNumPerPage:13},\r\n"
    u"}}\r\n";

class ProfileLookupsTest : public ::testing::Test {
 protected:
  // Ctx() is shared by every test, and OpenWindowMarkers sets markers and clears the profile text,
  // so both are restored before each test.
  void SetUp() override {
    Ctx().ProfileInfoStr = QString::fromUtf16(kProfile);
    InitialMutexRecord();
  }
};

// Tag 3 equals MaxIndex 3 and still resolves.
TEST_F(ProfileLookupsTest, TagLookupsRefuseTagsAboveMaxIndex) {
  QString unit, formClass;
  EXPECT_EQ(GetSysStrInfoFromTag(1, unit, formClass), 0);
  EXPECT_EQ(unit, QStringLiteral("uFrmAward"));
  EXPECT_EQ(formClass, QStringLiteral("TFrmAward"));
  EXPECT_EQ(GetProfilePartString(3), QStringLiteral("projectRecommendUnitSuggestionPart"));
  // Tag 4 exceeds MaxIndex 3, so it yields -1 and an empty part name.
  EXPECT_EQ(GetSysStrInfoFromTag(4, unit, formClass), -1);
  EXPECT_EQ(GetProfilePartString(4), QString());
}

// The profile writes KVXNullStr while the record's field is KVXnullStr; the lookup still fills it.
TEST_F(ProfileLookupsTest, GlobalParamsMatchFieldNamesIgnoringCase) {
  // Clearing the record first shows that the values come from the profile and not from an earlier
  // test.
  Ctx().GlobalRecord = {};
  EXPECT_EQ(InitialGlobalParams(), 0);
  EXPECT_EQ(Ctx().GlobalRecord.KVXnullStr, QStringLiteral("nil_rm"));
  EXPECT_EQ(Ctx().GlobalRecord.ConStr, QStringLiteral("&"));
  EXPECT_EQ(Ctx().GlobalRecord.KVXEnterTip, QStringLiteral("[单击录入修改]"));
  // A profile with no GlobalParams gives -1 and leaves the record as the previous call filled it.
  Ctx().ProfileInfoStr = QStringLiteral("{KVXProfileInfo:{}}");
  EXPECT_EQ(InitialGlobalParams(), -1);
  EXPECT_EQ(Ctx().GlobalRecord.ConStr, QStringLiteral("&"));  // kept on failure
}

TEST_F(ProfileLookupsTest, MappingTablesAndIntegers) {
  // The list starts with a stale line, so a size of 2 shows the call replaces the content with the
  // two key=value pairs of ControlMappingTable rather than appending to it.
  QStringList lines{QStringLiteral("stale")};
  GetControlMappingList(QStringLiteral("awardInfo"), lines);
  EXPECT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines.contains(QStringLiteral("edtA=awardInfoA")));
  EXPECT_EQ(GetLVMappingKey(QStringLiteral("awardInfo"), QStringLiteral("获奖项目名称")),
            QStringLiteral("awardInfoItemName"));
  // An unknown part name throws rules::UnknownPart; neither lookup returns an empty result for it.
  EXPECT_THROW(GetControlMappingList(QStringLiteral("nosuchPart"), lines), rules::UnknownPart);
  EXPECT_THROW(GetLVMappingKey(QStringLiteral("nosuchPart"), QStringLiteral("获奖项目名称")),
               rules::UnknownPart);
}

// GetMutexExist gives 0 with no marker set, 1 when only the asked class's own marker is set, and
// -1 when another class's marker is set or the name is unknown.
TEST_F(ProfileLookupsTest, OpenWindowMarkers) {
  EXPECT_EQ(GetTotalMutex(), 0);
  EXPECT_EQ(GetMutexExist(QStringLiteral("TFrmTextAreaMutex")), 0);
  *Ctx().MutexRecord.Field(QStringLiteral("TFrmTextAreaMutex")) = 1;
  EXPECT_EQ(GetMutexExist(QStringLiteral("TFrmTextAreaMutex")), 1);  // its own class, alone
  EXPECT_EQ(GetMutexExist(QStringLiteral("TFrmAwardMutex")), -1);    // another class is open
  // A marker of a class the profile cannot open does not count.
  *Ctx().MutexRecord.Field(QStringLiteral("TFrmEconomyMutex")) = 1;
  // Only TFrmTextAreaMutex counts, because no tag of kProfile names TFrmEconomy as its form class.
  EXPECT_EQ(GetTotalMutex(), 1);
  EXPECT_EQ(GetMutexExist(QStringLiteral("NoSuchMutex")), -1);
  InitialMutexRecord();
  // After the reset no marker is set, so the award form reads as free again.
  EXPECT_EQ(GetMutexExist(QStringLiteral("TFrmAwardMutex")), 0);
  Ctx().ProfileInfoStr.clear();
  // With no profile text there is nothing to count against, and the result is -1.
  EXPECT_EQ(GetTotalMutex(), -1);
}

}  // namespace
}  // namespace qelm

namespace qelm {
namespace {

// The lookups on the built-in profiles of the six award types.
class BuiltInProfileLookups : public ::testing::Test {
 protected:
  // Only the profile text is replaced here; this fixture does not reset the markers.
  void Load(const char* award) { Ctx().ProfileInfoStr = LoadProfileText(QLatin1String(award)); }
};

TEST_F(BuiltInProfileLookups, TagsOfTheAwardTypes) {
  struct Case {
    const char* award;
    int tag;
    int result;
    const char* unit;
    const char* formClass;
  };
  // For each award, the last tag resolves and the tag past it gives -1 with both outputs empty:
  // FMJ has 10 tags, ZRJ 8 and HZJ 2.
  const Case cases[] = {
      {"FMJ", 10, 0, "uFrmIntellectualProperty", "TFrmIntellectualProperty"},
      {"FMJ", 11, -1, "", ""},
      {"ZRJ", 8, 0, "uFrmTextArea", "TFrmTextArea"},
      {"ZRJ", 9, -1, "", ""},
      {"GZJ", 6, 0, "uFrmTextArea", "TFrmTextArea"},
      {"HZJ", 2, 0, "uFrmHZJRecommendationSuggestions", "TFrmHZJRecommendationSuggestions"},
      {"HZJ", 3, -1, "", ""},
  };
  for (const Case& c : cases) {
    Load(c.award);
    // The outputs are declared inside the loop, so the empty outputs of a refused tag are not
    // leftovers from the previous case.
    QString unit, formClass;
    EXPECT_EQ(GetSysStrInfoFromTag(c.tag, unit, formClass), c.result) << c.award << c.tag;
    EXPECT_EQ(unit, QString::fromUtf8(c.unit)) << c.award << c.tag;
    EXPECT_EQ(formClass, QString::fromUtf8(c.formClass)) << c.award << c.tag;
  }
  Load("FMJ");
  // In FMJ, tag 5 names awardInfo, and tag 11, past its last tag, names nothing.
  EXPECT_EQ(GetProfilePartString(5), QStringLiteral("awardInfo"));
  EXPECT_EQ(GetProfilePartString(11), QString());
}

TEST_F(BuiltInProfileLookups, GlobalParamsAreTheSameInAllSix) {
  // JBJ and JCJ appear only here, so every award type's GlobalParams is read at least once.
  for (const char* award : {"FMJ", "GZJ", "HZJ", "JBJ", "JCJ", "ZRJ"}) {
    Load(award);
    Ctx().GlobalRecord = {};
    ASSERT_EQ(InitialGlobalParams(), 0) << award;
    EXPECT_EQ(Ctx().GlobalRecord.KVXnullStr, QStringLiteral("nil_rm")) << award;
    EXPECT_EQ(Ctx().GlobalRecord.ConStr, QStringLiteral("&")) << award;
    EXPECT_EQ(Ctx().GlobalRecord.KVXEnterTip, QStringLiteral("[单击录入修改]")) << award;
  }
}

}  // namespace
}  // namespace qelm
