// Which dialog a click on a label opens, and the parts the panel lists.
#include "editor_fixture.h"

#include "editor/part_map.h"
#include "host/profile_lookups.h"

namespace qelm::testing {
namespace {

using editor::Nomination;
using editor::PartMap;

// Fixture whose helper maps each label of a fresh nomination to the tag `PartMap` gives it.
class PartMapTest : public EditorFixture {
 protected:
  // The tag each label of the nomination opens.
  std::map<QString, int> TagsOfLabels(const QString& award) {
    auto nomination = Nomination::Open(NewNomination(award));
    const editor::DocumentPicture picture = nomination->Picture();
    std::map<QString, int> tags;
    // Bookmark positions come from the same picture, and a bookmark it lacks is looked up as -1; a
    // label name seen twice keeps only its last tag.
    for (const word::LabelLook& label : picture.looks.labels)
      tags[label.name] = nomination->parts().TagOfLabel(
          label.name, label.start,
          [&](const QString& b) { return picture.bookmarks.value(b, -1); });
    return tags;
  }
};

TEST_F(PartMapTest, EveryLabelOfAnFmjNominationOpensItsPart) {
  // The map is compared whole, so a label missing, added or tagged differently fails; the submit
  // button has its own tag, the other labels run from 1 to 10.
  const std::map<QString, int> expected = {{"lbCreateKVXD", PartMap::kSubmitTag},
                                           {"RecommendUnit", 1},
                                           {"subjectCategoryName1", 2},
                                           {"lbSummary", 3},
                                           {"BenefitNewProfitBefore1", 4},
                                           {"lbAwardItemName", 5},
                                           {"lbProjectNumber1", 6},
                                           {"lbCompleteManName", 7},
                                           {"lbCompleteUnitName", 8},
                                           {"lbRecommendSuggestions", 9},
                                           {"bIntellectualName", 10}};
  EXPECT_EQ(TagsOfLabels(QStringLiteral("FMJ")), expected);
}

TEST_F(PartMapTest, NoLabelOfAnyAwardTypeIsDead) {
  for (const QString& award : templates::BuiltinAwards()) {
    const std::map<QString, int> tags = TagsOfLabels(award);
    // A label counts as dead when its tag is zero or negative and is not the submit tag; each
    // award type must yield at least three labels.
    EXPECT_GE(tags.size(), 3u) << award.toStdString();
    for (const auto& [label, tag] : tags)
      EXPECT_TRUE(tag > 0 || tag == PartMap::kSubmitTag)
          << award.toStdString() << " " << label.toStdString();
  }
}

TEST_F(PartMapTest, PanelListsTheDialogsInTagOrderThenThePartsTypedIntoTheDocument) {
  const PartMap map(LoadProfileText(QStringLiteral("FMJ")));
  QStringList rows;
  for (const editor::EditorPart& p : map.parts())
    rows << QStringLiteral("%1 %2 %3").arg(p.tag).arg(p.caption, p.checkedPart);
  // Dialog rows come first in tag order 1 to 10, then the tag-0 parts typed straight into the
  // document.
  EXPECT_EQ(rows, QStringList(
                      {"1 推荐单位及项目信息 projectBasicInfo", "2 学科分类 projectBasicInfo",
                       "3 项目简介 fmjProjectSummary", "4 经济效益 economyBenefit",
                       "5 曾获科技奖励情况 awardInfo", "6 曾获科技计划、基金资助情况 techPlanInfo",
                       "7 主要完成人情况表 completePersonInfo", "8 主要完成单位情况表 completeUnit",
                       "9 推荐单位意见 projectRecommendUnitSuggestion",
                       "10 主要知识产权证明目录 intellectualProperty",
                       "0 主要技术发明 fmjProjectTechnologyInvention",
                       "0 第三方评价和应用情况 fmjEvaluationAndApplication"}));
  for (const QString& award : templates::BuiltinAwards()) {
    const PartMap awardMap(LoadProfileText(award));  // outlives the loop over its parts
    // A caption equal to the part's own name counts as having no Chinese caption.
    for (const editor::EditorPart& p : awardMap.parts())
      EXPECT_NE(p.caption, p.partName) << "no Chinese caption for " << p.partName.toStdString();
  }
}

}  // namespace
}  // namespace qelm::testing
