// The six built-in award profiles: complete, consistent with the code tables,
// and in agreement with the layouts of their templates (templates/<AWARD>.json).
#include "document/label_table.h"
#include "profile/json/json_reader.h"
#include "profile/resource_text.h"

#include <QFile>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qelm {
namespace {

using json::Value;

// ---------------------------------------------------------------------------
// What the profiles must say

struct Tag {
  // One FormsToShowIndex entry. The four strings are compared exactly, so a bookmark spelled
  // bbefore... and one spelled bBefore... are distinct here, though the layout check lowercases
  // them.
  QString part, formUnit, formClass, bookmark;
};

// A TableRange as the profile must write it; an empty string means the member is present with an
// empty value.
struct Range {
  QString start, end, insertPoint;
};

// The expected shape of one profile part, checked by PartsCarryTheKeysOfTheirType and used to
// select the layout table.
struct PartSpec {
  QString name;
  QString type;
  int tableIndex;                 // -1: found through TableRange
  std::optional<Range> range;     // the TableRange the part must carry, when it must carry one
  // A key absent from this map must also be absent from the profile part.
  std::map<QString, int> limits;  // MaxRows, RowNumPerPage, MaxPages, MaxLines
};

// The whole expected profile for one award code, built by Award from ProjectAward, PersonAward or
// HzjAward.
struct AwardSpec {
  QString code;
  QString version;
  // Index i holds the expectation for member "i+1" of FormsToShowIndex; the vector's size is the
  // expected MaxIndex.
  std::vector<Tag> tags;  // tag 1, 2, ...
  // Expected FormsToShow in order; HasDialog treats a part listed here as one with a dialog, which
  // must then carry all four mapping tables.
  QStringList formsToShow;
  QStringList formsToGetInfo;
  std::vector<PartSpec> parts;
  QStringList labels;      // the labels the submitted copy clears, besides lbCreateKVXD
  QStringList checkBoxes;  // and its check boxes
};

// The four PartType values. Each limit key belongs to exactly one of them (see limitOwners), and
// the loop checks depend on the type.
const QString kFixed = QStringLiteral("SingleTableFixedRows");
const QString kUnfixed = QStringLiteral("SingleTableUnFixedRows");
const QString kPageLimited = QStringLiteral("SingleTableFixedRowsPageLimitation");
const QString kMulti = QStringLiteral("MultiTableFixedRows");

// Limits of the list parts; a MaxRows below 1 makes ListAndEntryLoopsReadEachRowAndTable require
// row-relative cells.
const std::map<QString, int> kListLimits{{"MaxRows", -1}, {"RowNumPerPage", 13}};
// Unlike {} in a PartSpec, which leaves the optional empty, this fills it, so the part must carry
// a TableRange whose three values are all empty strings.
const Range kNoRange{};
const QStringList kWantedGradeBoxes{"bCheckboxAllow", "bCheckboxFirst", "bCheckboxSecond"};

// Builds the spec for the project awards, reached for every code except HZJ, GZJ and JCJ. ZRJ
// drops economyBenefit and intellectualProperty, gains zrjPaperAndBook and shifts several table
// indexes.
AwardSpec ProjectAward(const QString& code) {
  const bool zrj = code == "ZRJ";
  const QString p = code.toLower();
  // Part names take the lower-cased code as prefix: "FMJ" gives "fmjProjectSummary".
  const QString summary = p + "ProjectSummary";
  // Only FMJ and JBJ have their own name here; any other code gets the ZRJ one.
  const QString creative = code == "FMJ"   ? QStringLiteral("fmjProjectTechnologyInvention")
                           : code == "JBJ" ? QStringLiteral("jbjProjectMainCreativity")
                                           : QStringLiteral("zrjProjectScientificDiscovery");
  const QString evaluation = p + "EvaluationAndApplication";
  // Shared by the two suggestion parts, so both must find the same table; the insert point is
  // required to be empty.
  const Range suggestionRange{"bBeforeRecommendUnitSuggestions", "bBeforeIntellectualProperty", ""};

  AwardSpec a;
  a.code = code;
  // Exactly one version string per code is accepted, compared against ProfileVersion.
  a.version = code == "JBJ" ? "2010-11-15" : "2011-11-15";
  a.tags = {
      {"RecommendEtcInfo", "uFrmRecommend", "TFrmRecommend", "bbeforeProjectBasicInfo"},
      {"SubjectCategoryInfo", "uSubjectCategory", "TFrmSubjectCategory", "bbeforeProjectBasicInfo"},
      {summary, "uFrmTextArea", "TFrmTextArea", "bbeforeProjecSummary"}};
  // The economyBenefit tag sits fourth, shifting each later tag up by one. FMJ ends with 3+1+5+1 =
  // 10 tags, ZRJ with 3+5 = 8, which the pinned cases "FormsToShowIndex.10" for FMJ and "MaxIndex"
  // 8 for ZRJ confirm.
  if (!zrj)
    a.tags.push_back({"economyBenefit", "uFrmEconomy", "TFrmEconomy", "bBeforeInvestmentTable"});
  a.tags.insert(
      a.tags.end(),
      {{"awardInfo", "uFrmAward", "TFrmAward", "bBeforeAwardInfo"},
       {"techPlanInfo", "uFrmTechPlan", "TFrmTechPlan", "bBeforeTechPlanInfo"},
       {"completePersonInfo", "uFrmMainCompletePerson", "TFrmMainCompleteMen",
        "bbeforeProjectBasicInfo"},
       {"completeUnit", "uFrmCompleteUnitInfo", "TFrmCompleteUnitInfo", "bbeforeProjectBasicInfo"},
       {"projectRecommendUnitSuggestionPart", "uFrmTextArea", "TFrmTextArea",
        "bBeforeRecommendUnitSuggestions"}});
  if (!zrj) {
    a.tags.push_back({"intellectualProperty", "uFrmIntellectualProperty",
                      "TFrmIntellectualProperty", "bBeforeIntellectualProperty"});
  }
  // FormsToShow starts out in tag order.
  for (const Tag& t : a.tags) a.formsToShow << t.part;
  // Moves intellectualProperty from the last place to the one before it. For FMJ it moves from
  // index 9 to index 8, so projectRecommendUnitSuggestionPart ends the list while in the tags it
  // comes before intellectualProperty.
  if (!zrj)
    a.formsToShow.move(a.formsToShow.indexOf("intellectualProperty"), a.formsToShow.size() - 2);

  // Nine checked parts to begin with, plus intellectualProperty for non-ZRJ codes and the
  // suggestion last: 11 for FMJ and JBJ, 10 for ZRJ. Help must have one text for each.
  a.formsToGetInfo = {"projectBasicInfo",
                      summary,
                      creative,
                      evaluation,
                      zrj ? "zrjPaperAndBook" : "economyBenefit",
                      "awardInfo",
                      "techPlanInfo",
                      "completePersonInfo",
                      "completeUnit"};
  if (!zrj) a.formsToGetInfo << "intellectualProperty";
  a.formsToGetInfo << "projectRecommendUnitSuggestion";

  // A tableIndex of -1 means the table is found from the range's start bookmark.
  // completePersonInfo allows 12 entries for JBJ and 6 otherwise; completeUnit allows 7 and 3.
  a.parts = {
      {"projectBasicInfo", kFixed, 1, {}, {}},
      {"RecommendEtcInfo", kFixed, 1, {}, {}},
      {"SubjectCategoryInfo", kUnfixed, 1, {}, {{"MaxRows", 3}}},
      {summary, kFixed, 2, {}, {}},
      {creative, kPageLimited, zrj ? 4 : 3, {}, {{"MaxPages", 8}}},
      {evaluation, kPageLimited, zrj ? 6 : 4, {}, {{"MaxPages", 3}}},
      {"awardInfo", kUnfixed, zrj ? 9 : 6, {}, kListLimits},
      {"techPlanInfo", kUnfixed, zrj ? 10 : 7, {}, kListLimits},
      {"completePersonInfo",
       kMulti,
       -1,
       Range{"bBeforetbCompleteMen", "btbCompleteUnitTitle", "bBeforetbCompleteUnit"},
       {{"MaxLines", code == "JBJ" ? 12 : 6}}},
      {"completeUnit",
       kMulti,
       -1,
       Range{"btbCompleteUnitTitle", "bBeforeRecommendUnitSuggestions", "bAfterCompleteUnit"},
       {{"MaxLines", code == "JBJ" ? 7 : 3}}},
      {"projectRecommendUnitSuggestion", kFixed, -1, suggestionRange, {}},
      {"projectRecommendUnitSuggestionPart", kFixed, -1, suggestionRange, {}},
  };
  // ZRJ's extra part has a table of its own (8), which is why its later list tables sit at 9 and
  // 10 instead of 6 and 7.
  if (zrj) {
    a.parts.push_back({"zrjPaperAndBook", kFixed, 8, {}, {}});
  } else {
    a.parts.push_back({"economyBenefit", kFixed, 5, {}, {}});
    // intellectualProperty is a list part located by range alone: empty end and insert point, so
    // TableInRange takes the first table after its start bookmark.
    a.parts.push_back({"intellectualProperty", kUnfixed, -1,
                       Range{"btbIntellectualProperty", "", ""}, kListLimits});
  }

  // Labels the layout must place, checked in LayoutHoldsWhatTheProfileNames in addition to
  // lbCreateKVXD.
  a.labels = {
      "lbSummary",       "lbRecommendSuggestions", "RecommendUnit",     "subjectCategoryName1",
      "lbAwardItemName", "lbProjectNumber1",       "lbCompleteManName", "lbCompleteUnitName"};
  if (!zrj)
    a.labels << "BenefitNewProfitBefore1"
             << "bIntellectualName";
  // Only project awards require the three grade check boxes in the layout.
  a.checkBoxes = kWantedGradeBoxes;
  return a;
}

// Spec for GZJ and JCJ, whose part names share the structure and differ only in the lower-cased
// prefix, e.g. "gzjPaperAndBook".
AwardSpec PersonAward(const QString& code) {
  const QString p = code.toLower();
  AwardSpec a;
  a.code = code;
  a.version = code == "GZJ" ? "2012-04-19" : "2011-11-15";
  // Six tags, each one a dialog; the bookmarks differ from one tag to the next, unlike the project
  // awards, where several tags share bbeforeProjectBasicInfo.
  a.tags = {
      {"personBasicInfo", "uFrmPersonBasicInfo", "TFrmPersonBasicInfo", "bbeforePersonBasicInfo"},
      {"workHistory", "uFrmWorkHistory", "TFrmWorkHistory", "bBeforeWorkHistory"},
      {"awardInfo", "uFrmAward", "TFrmAward", "bBeforeAwardInfo"},
      {"intellectualProperty", "uFrmIntellectualProperty", "TFrmIntellectualProperty",
       "bBeforeIntellectualProperty"},
      {p + "PersonWorkUnitSuggestion", "uFrmTextArea", "TFrmTextArea", "bBeforeWorkUnitSuggestion"},
      {p + "PersonRecommendUnitSuggestion", "uFrmTextArea", "TFrmTextArea",
       "bBeforeRecommendUnitSuggestion"}};
  // For these awards FormsToShow is exactly the tag order, with no reordering.
  for (const Tag& t : a.tags) a.formsToShow << t.part;
  // Three page-limited text parts are checked but have no dialog, so they need no mapping tables.
  a.formsToGetInfo = {"personBasicInfo",
                      "workHistory",
                      p + "PersonMainContributions",
                      p + "PersonMainScienceDiscoveryEtc",
                      p + "PaperAndBook",
                      "awardInfo",
                      "intellectualProperty",
                      p + "PersonWorkUnitSuggestion",
                      p + "PersonRecommendUnitSuggestion"};
  // The two suggestion parts use kNoRange and so must carry an empty TableRange; the other parts
  // pass {} and may omit it.
  a.parts = {
      {"personBasicInfo", kFixed, 1, {}, {}},
      {"workHistory", kUnfixed, 2, {}, kListLimits},
      {p + "PersonMainContributions", kFixed, 3, {}, {}},
      {p + "PersonMainScienceDiscoveryEtc", kFixed, 4, {}, {}},
      {p + "PaperAndBook", kFixed, 5, {}, {}},
      {"awardInfo", kUnfixed, 6, {}, kListLimits},
      {"intellectualProperty", kUnfixed, -1, Range{"btbIntellectualProperty", "", ""}, kListLimits},
      {p + "PersonWorkUnitSuggestion", kFixed, 9, kNoRange, {}},
      {p + "PersonRecommendUnitSuggestion", kFixed, 11, kNoRange, {}},
  };
  a.labels = {"lbRecommendSuggestions", "lbWorkHistoryPeriod", "lbWorkUnitSuggestion",
              "lbAwardItemName", "bIntellectualName"};
  // Only JCJ's layout must also place bPersonName.
  if (code == "JCJ") a.labels << "bPersonName";
  return a;
}

// HZJ shows two dialogs but checks four parts: hzjExpertResume and hzjMainContributions have
// tables yet no tag.
AwardSpec HzjAward() {
  AwardSpec a;
  a.code = "HZJ";
  a.version = "2011-11-15";
  a.tags = {
      {"hzjPersonBasicInfo", "uFrmHZJBasicInfo", "TFrmHZJBasicInfo", "bBeforePersonBasicInfo"},
      {"hzjPersonRecommendUnitSuggestion", "uFrmHZJRecommendationSuggestions",
       "TFrmHZJRecommendationSuggestions", "bBeforeRecommendationSuggestions"}};
  a.formsToShow = {"hzjPersonBasicInfo", "hzjPersonRecommendUnitSuggestion"};
  a.formsToGetInfo = {"hzjPersonBasicInfo", "hzjPersonRecommendUnitSuggestion", "hzjExpertResume",
                      "hzjMainContributions"};
  a.parts = {{"hzjPersonBasicInfo", kFixed, 1, {}, {}},
             {"hzjExpertResume", kFixed, 2, {}, {}},
             {"hzjMainContributions", kFixed, 3, {}, {}},
             {"hzjPersonRecommendUnitSuggestion", kFixed, 4, {}, {}}};
  a.labels = {"lbhzjPersonBasicInfoName", "lbRecommendUnitSuggestion"};
  return a;
}

// Picks the spec builder by code; any code not listed first falls to ProjectAward.
AwardSpec Award(const QString& code) {
  if (code == "HZJ") return HzjAward();
  if (code == "GZJ" || code == "JCJ") return PersonAward(code);
  return ProjectAward(code);
}

// The help text each checked part must carry in the profile, compared exactly. For GZJ and JCJ the
// awardInfo and intellectualProperty texts differ from the shared ones, so those two are decided
// before the table lookup.
QString HelpText(const QString& code, const QString& part) {
  const bool person = code == "GZJ" || code == "JCJ";
  if (part == "awardInfo" && person) return QStringLiteral("被推荐人曾获奖励情况页内容没有填写");
  if (part == "intellectualProperty" && person)
    return QStringLiteral("主要知识产权证明目录页内容没有填写");
  static const std::map<QString, QString> kHelp{
      {"projectBasicInfo", "项目基本情况页中内容没有填写完整"},
      {"fmjProjectSummary", "项目综述页中内容没有填写"},
      {"jbjProjectSummary", "项目综述页中内容没有填写"},
      {"zrjProjectSummary", "项目综述页中内容没有填写"},
      {"fmjProjectTechnologyInvention", "主要科技创新页中内容没有填写或者超过了页数限制"},
      {"jbjProjectMainCreativity", "主要科技创新页中内容没有填写或者超过了页数限制"},
      {"zrjProjectScientificDiscovery", "重要科学发现页中内容没有填写或者超过了页数限制"},
      {"fmjEvaluationAndApplication", "第三方评价和应用情况页内容没有填写或者超过了页数限制"},
      {"jbjEvaluationAndApplication", "第三方评价和推广应用情况页内容没有填写或者超过了页数限制"},
      {"zrjEvaluationAndApplication", "第三方评价页内容没有填写或者超过了页数限制"},
      {"zrjPaperAndBook", "论文、论著目录页没有填写完整"},
      {"economyBenefit", "经济效益页内容没有填写完整"},
      {"awardInfo", "本项目曾获科技奖励情况页内容没有填写完整"},
      {"techPlanInfo", "本项目曾获科技计划、基金资助情况页内容没有填写完整"},
      {"completePersonInfo", "主要完成人情况表页内容没有填写完整"},
      {"completeUnit", "主要完成单位情况表页内容没有填写完整"},
      {"intellectualProperty", "主要知识产权证明目录页内容没有填写完整"},
      {"projectRecommendUnitSuggestion", "推荐单位意见没有填写"},
      {"personBasicInfo", "项目基本情况页中内容没有填写完整"},
      {"workHistory", "工作简历页中内容没有填写"},
      {"gzjPersonMainContributions", "被推荐人的主要科学技术成就和贡献页中内容没有填写"},
      {"jcjPersonMainContributions", "被推荐人的主要科学技术成就和贡献页中内容没有填写"},
      {"gzjPersonMainScienceDiscoveryEtc", "主要的科学发现、技术发明或科技创新要点中内容没有填写"},
      {"jcjPersonMainScienceDiscoveryEtc", "主要的科学发现、技术发明或科技创新要点中内容没有填写"},
      {"gzjPaperAndBook", "被推荐人发表论文、专著及被引用情况页没有填写"},
      {"jcjPaperAndBook", "被推荐人发表论文、专著及被引用情况页没有填写"},
      {"gzjPersonWorkUnitSuggestion", "被推荐人工作单位意见页内容没有填写"},
      {"jcjPersonWorkUnitSuggestion", "被推荐人工作单位意见页内容没有填写"},
      {"gzjPersonRecommendUnitSuggestion", "推荐单位意见没有填写"},
      {"jcjPersonRecommendUnitSuggestion", "推荐单位意见没有填写"},
      {"hzjPersonBasicInfo", "项目基本情况页中内容没有填写完整"},
      {"hzjPersonRecommendUnitSuggestion", "推荐单位意见没有填写"},
      {"hzjExpertResume", "专家简历或组织简介页中内容没有填写"},
      {"hzjMainContributions", "主要贡献页中内容没有填写"},
  };
  // A part missing from the table yields an empty string, which a profile's non-empty help would
  // then fail to match.
  auto it = kHelp.find(part);
  return it == kHelp.end() ? QString() : it->second;
}

// Joins a prefix to each stem: Keys("awardInfo", {"ID"}) gives "awardInfoID". An empty stem yields
// the bare prefix, as the first key "hzjRecommendUnit" of the HZJ suggestion part.
QStringList Keys(const char* prefix, std::initializer_list<const char*> stems) {
  QStringList keys;
  for (const char* s : stems) keys << QString::fromUtf8(prefix) + QString::fromUtf8(s);
  return keys;
}

// The value keys of a part, as the profiles must list them in DetailInfo.
QStringList ValueKeys(const QString& part) {
  // Free-text parts hold one value; page-limited parts add the two page bookmarks around the text.
  static const QStringList kText{"textPagesContent"};
  static const QStringList kPages{"flashStartPage", "flashEndPage", "textPagesContent"};
  // For each part, the exact set of DetailInfo keys, compared after sorting. A part missing from
  // the map must have an empty DetailInfo.
  static const std::map<QString, QStringList> kKeys{
      {"projectBasicInfo",
       Keys("projectBasicInfo",
            {"ProjectName", "CompleteMen", "CompleteUnit", "RecommendUnit", "AwardType",
             "NationalEconomy", "SecurityClassification", "CanPublic", "Keywords",
             "SubjectCategoryName1", "SubjectCategoryName2", "SubjectCategoryName3",
             "SubjectCategoryCode1", "SubjectCategoryCode2", "SubjectCategoryCode3", "Introduction",
             "StartDate", "EndDate"})},
      {"RecommendEtcInfo",
       {"RecommendUnit", "AwardType", "NationalEconomy", "SecurityClassification", "CanPublic",
        "projectBasicInfoIntroduction", "StartDate", "EndDate"}},
      {"SubjectCategoryInfo",
       {"SubjectCategoryName1", "SubjectCategoryName2", "SubjectCategoryName3",
        "SubjectCategoryCode1", "SubjectCategoryCode2", "SubjectCategoryCode3"}},
      {"fmjProjectSummary", kText},
      {"jbjProjectSummary", kText},
      {"zrjProjectSummary", kText},
      {"gzjPersonWorkUnitSuggestion", kText},
      {"gzjPersonRecommendUnitSuggestion", kText},
      {"jcjPersonWorkUnitSuggestion", kText},
      {"jcjPersonRecommendUnitSuggestion", kText},
      {"fmjProjectTechnologyInvention", kPages},
      {"fmjEvaluationAndApplication", kPages},
      {"jbjProjectMainCreativity", kPages},
      {"jbjEvaluationAndApplication", kPages},
      {"zrjProjectScientificDiscovery", kPages},
      {"zrjEvaluationAndApplication", kPages},
      {"zrjPaperAndBook", kPages},
      {"gzjPersonMainContributions", kPages},
      {"gzjPersonMainScienceDiscoveryEtc", kPages},
      {"gzjPaperAndBook", kPages},
      {"jcjPersonMainContributions", kPages},
      {"jcjPersonMainScienceDiscoveryEtc", kPages},
      {"jcjPaperAndBook", kPages},
      {"hzjExpertResume", kPages},
      {"hzjMainContributions", kPages},
      {"economyBenefit", Keys("economyBenefit", {"InvestYear1Before",
                                                 "InvestYear1",
                                                 "InvestYear2",
                                                 "InvestYear3",
                                                 "NewProfitBefore1",
                                                 "NewProfit1",
                                                 "NewProfit2",
                                                 "NewProfit3",
                                                 "NewTaxBefore1",
                                                 "NewTax1",
                                                 "NewTax2",
                                                 "NewTax3",
                                                 "NewForexBefore1",
                                                 "NewForex1",
                                                 "NewForex2",
                                                 "NewForex3",
                                                 "TotalUnderrunBefore1",
                                                 "TotalUnderrun1",
                                                 "TotalUnderrun2",
                                                 "TotalUnderrun3",
                                                 "TotalProfit",
                                                 "TotalTax",
                                                 "TotalForex",
                                                 "TotalUnderrun",
                                                 "SocialBenefit",
                                                 "CalulationPrinciple"})},
      {"awardInfo", Keys("awardInfo", {"ID", "ItemName", "ItemDate", "TypeName", "TypeNameExtra",
                                       "Rank", "Unit", "UnitExtra"})},
      {"techPlanInfo", Keys("techPlanInfo", {"ID", "ProjectIdentifier", "ProjectName",
                                             "ProjectType", "IssueUnit"})},
      {"completePersonInfo", QStringList{"completePersonID", "completePersonName",
                                         "completePersonSex", "completeMenOrder"} +
                                 Keys("completePerson", {"BirthDate",
                                                         "BirthPlace",
                                                         "Nation",
                                                         "Identifier",
                                                         "AdministrativeJob",
                                                         "WorkPlace",
                                                         "OfficePhone",
                                                         "CompleteUnit",
                                                         "HomePhone",
                                                         "Address",
                                                         "ZipCode",
                                                         "Email",
                                                         "MobilePhone",
                                                         "Party",
                                                         "GraduateSchool",
                                                         "GraduateDate",
                                                         "EducationalLevel",
                                                         "TechnicalTitle",
                                                         "Major",
                                                         "HighestDegree",
                                                         "AwardInfo",
                                                         "InProjectStartDate",
                                                         "InProjectEndDate",
                                                         "Contribution"})},
      {"completeUnit",
       Keys("completeUnit",
            {"ID", "Name", "Location", "Order", "Nature", "Fax", "ContactPerson", "ContactPhone",
             "MobilePhone", "Address", "ZipCode", "Email", "OrganizationCode", "Contribution"})},
      {"projectRecommendUnitSuggestion",
       {"projectRecommendUnitSuggestionWantedAwardGrade", "projectRecommendUnitSuggestionContent"}},
      {"projectRecommendUnitSuggestionPart", {"projectRecommendUnitSuggestionContent"}},
      {"intellectualProperty",
       Keys("intellectualProperty", {"ID", "Name", "Type", "Country", "Code"})},
      {"personBasicInfo", Keys("personBasicInfo", {"Name",
                                                   "Sex",
                                                   "Nation",
                                                   "Identifier",
                                                   "Party",
                                                   "BirthDate",
                                                   "BirthPlace",
                                                   "Major",
                                                   "EducationalLevel",
                                                   "HighestDegree",
                                                   "DegreeDate",
                                                   "TechnicalTitle",
                                                   "AdministrativeJob",
                                                   "Email",
                                                   "UnitName",
                                                   "UnitAddress",
                                                   "UnitZipCode",
                                                   "UnitPhone",
                                                   "UnitFax",
                                                   "UnitEmail",
                                                   "HomeAddress",
                                                   "HomePhone",
                                                   "HomeZipCode",
                                                   "HomeFax",
                                                   "EducationInfo"})},
      {"workHistory", Keys("workHistory", {"ID", "Period", "Unit", "AdministrativeJob"})},
      {"hzjPersonBasicInfo",
       Keys("hzjPersonBasicInfo",
            {"Name", "BirthDate", "Nationality", "Sex", "AdministrativeJob", "TechnicalTitle",
             "Major", "HighestDegree", "Unit", "Address", "ZipCode", "Phone", "Fax", "Email",
             "CooperationDirection", "CooperationUnit", "CooperationStartDate",
             "CooperationEndDate", "RecommendUnit"})},
      {"hzjPersonRecommendUnitSuggestion",
       Keys("hzjRecommendUnit",
            {"", "Address", "ZipCode", "ContactPerson", "Phone", "Email", "Fax", "Content"})},
  };
  auto it = kKeys.find(part);
  return it == kKeys.end() ? QStringList() : it->second;
}

// Every descriptor carries exactly these nine keys; only the two period keys of completePersonInfo
// add three more.
const QStringList kDescriptorKeys{"Need",      "Type",           "Name",
                                  "Cell_X",    "Cell_Y",         "ReturnType",
                                  "TableName", "CharLimitation", "LineLimitation"};
const QSet<QString> kValueTypes{"Text",     "MidResult",  "Label",  "Field",
                                "CheckBox", "FlashPaper", "AutoAdd"};
// ReturnType codes a descriptor may use, out of the codes the ReturnType table defines. The
// written set leaves out -1 (None), so such a descriptor produces no member in the generated data.
const QSet<int> kReturnTypesUsed{-1, 0, 1, 3, 5, 6};
const QSet<int> kWrittenReturnTypes{0, 1, 3, 5, 6};

// ---------------------------------------------------------------------------
// Reading profiles, code tables and layouts

QString Str(const Value* v) { return v ? v->toString() : QString(); }
// An absent value reads as 0, so callers assert a key's presence before comparing a number where 0
// would be a wrong but plausible value.
int Int(const Value* v) { return v ? static_cast<int>(v->toInteger()) : 0; }

// Member names in the order members() gives them; tests sort them wherever only the set matters.
QStringList Names(const Value& object) {
  QStringList names;
  for (const json::Member& m : object.members()) names << m.name;
  return names;
}

// Whether a part list key reaches a value of DetailInfo: the dialogs match the
// keys of their name=value lists ignoring letter case.
bool HasValueKey(const Value& detail, const QString& key) {
  // Letter case is ignored here, so a mapping value "edtname" would still reach a key "edtName".
  for (const json::Member& m : detail.members())
    if (m.name.compare(key, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Takes its argument by value and sorts the copy, leaving the caller's list alone.
QStringList Sorted(QStringList list) {
  list.sort();
  return list;
}

// A missing array gives an empty list, which then fails any comparison against a non-empty
// expectation.
QStringList Strings(const Value* array) {
  QStringList out;
  if (array)
    for (const Value& v : array->items()) out << v.toString();
  return out;
}

// Returns a copy of the KVXProfileInfo object and throws if the resource or that object is
// missing; SetUp wraps the call in ASSERT_NO_THROW.
Value LoadProfile(const QString& code) {
  std::optional<QString> text = LoadResourceText(code);
  if (!text) throw std::runtime_error("no built-in profile " + code.toStdString());
  Value root = json::Parse(*text);
  const Value* profile = root.find(u"KVXProfileInfo");
  if (!profile) throw std::runtime_error("no KVXProfileInfo in " + code.toStdString());
  return *profile;
}

// Built once by the lambda on first call and kept for the whole run. A missing AWARDDB resource
// leaves the set empty, and that empty set is also kept; CodeTablesAndControlsExist asserts
// against it.
const QSet<QString>& CodeTableNames() {
  static const QSet<QString> names = [] {
    QSet<QString> out;
    std::optional<QString> text = LoadResourceText(QStringLiteral("AWARDDB"));
    if (!text) return out;
    const Value db = json::Parse(*text);
    if (const Value* types = db.at(u"TableList.Type"))
      for (const QString& n : Names(*types)) out.insert(n);
    return out;
  }();
  return names;
}

// A template layout, flattened: its tables with their rows (a repeated row
// counted as often as it stands), and the bookmarks, labels, fields and check
// boxes it places, in document order where that matters. Cells point into the
// parsed layout, whose nodes are shared by every copy of it.
struct LayoutTable {
  // The layout's own number is checked against the counted one.
  int index = 0;   // the number the layout gives
  int number = 0;  // its number among the tables, counted
  // Each row description is pushed once per repeat, so rows.size() counts the rows as they stand.
  std::vector<std::vector<const Value*>> rows;
  // One-based row of the first repeated description.
  int dataRow = 0;  // first row of the repeated (data) row description, 0 when none
  // Row descriptions before repetition: a header plus one repeated row gives 2 whatever the repeat
  // count.
  int rowDescriptions = 0;
  QSet<QString> checkBoxes;
};

// A template layout flattened for lookup. It owns the parsed document, and the cell pointers in
// its tables point into it.
struct Layout {
  Value doc;
  std::vector<LayoutTable> tables;
  // Document order: a bookmark name (lower case) or a table number.
  std::vector<std::variant<QString, int>> sequence;
  QSet<QString> bookmarks;  // lower case
  QSet<QString> labels, fields, checkBoxes;

  // Table numbers are one-based: Table(1) is the first table counted, and 0 or a number past the
  // end gives nullptr.
  const LayoutTable* Table(int number) const {
    return number >= 1 && number <= int(tables.size()) ? &tables[number - 1] : nullptr;
  }

  // Position in document order of a bookmark or a table; -1 when absent.
  int PositionOf(const std::variant<QString, int>& item) const {
    // The variant compares both alternative and value, so a bookmark name never matches a table
    // number. Callers pass lower-case names because the sequence stores them that way.
    for (size_t i = 0; i < sequence.size(); ++i)
      if (sequence[i] == item) return int(i);
    return -1;
  }

  // The first table after bookmark start (and before end, when given).
  const LayoutTable* TableInRange(const QString& start, const QString& end) const {
    bool inside = false;
    for (const auto& item : sequence) {
      if (const QString* name = std::get_if<QString>(&item)) {
        if (*name == start.toLower())
          inside = true;
        else if (inside && !end.isEmpty() && *name == end.toLower())
          return nullptr;
      } else if (inside) {
        return Table(std::get<int>(item));
      }
    }
    return nullptr;
  }
};

// A cell's bookmark enters both the lookup set and the sequence; field and check box names enter
// only the lookup set. Check boxes are also recorded on the table that holds them, so a part's
// boxes can be matched to its own table.
void AddCellMarks(const Value& cell, LayoutTable& table, Layout& layout) {
  if (!cell.isObject()) return;
  if (const Value* b = cell.find(u"bookmark")) {
    layout.bookmarks.insert(b->toString().toLower());
    layout.sequence.emplace_back(b->toString().toLower());
  }
  if (const Value* f = cell.find(u"field")) {
    layout.fields.insert(f->toString());
    layout.bookmarks.insert(f->toString().toLower());
  }
  if (const Value* l = cell.find(u"label")) layout.labels.insert(l->toString());
  if (const Value* boxes = cell.find(u"checkBoxes"))
    for (const Value& box : boxes->items()) {
      layout.checkBoxes.insert(Str(box.find(u"name")));
      table.checkBoxes.insert(Str(box.find(u"name")));
      layout.bookmarks.insert(Str(box.find(u"name")).toLower());
    }
}

// Handles three block kinds: bookmark, label and table. A block with none of these keys is
// skipped.
void AddBlocks(const Value* blocks, Layout& layout) {
  if (!blocks) return;
  for (const Value& block : blocks->items()) {
    if (const Value* b = block.find(u"bookmark")) {
      // A bookmark block names the bookmark, or is an object with its name.
      const QString name = (b->isObject() ? Str(b->find(u"name")) : b->toString()).toLower();
      layout.bookmarks.insert(name);
      layout.sequence.emplace_back(name);
    } else if (const Value* l = block.find(u"label")) {
      layout.labels.insert(Str(l->find(u"name")));
    } else if (const Value* t = block.find(u"table")) {
      LayoutTable table;
      // Tables are numbered in the order they are met across both block lists.
      table.number = int(layout.tables.size()) + 1;
      table.index = Int(t->find(u"index"));
      if (const Value* rows = t->find(u"rows")) {
        for (const Value& row : rows->items()) {
          ++table.rowDescriptions;
          std::vector<const Value*> cells;
          if (const Value* cs = row.find(u"cells"))
            for (const Value& c : cs->items()) {
              cells.push_back(&c);
              AddCellMarks(c, table, layout);
            }
          // A missing repeat counts as one row. A repeat of 0 adds no rows yet still sets dataRow
          // to the place the next row will take.
          const int repeat = row.find(u"repeat") ? Int(row.find(u"repeat")) : 1;
          // Only the first repeated description sets dataRow. A header row followed by one row
          // repeated 12 times gives dataRow 2, 13 rows and 2 row descriptions, which is what a
          // list part with RowNumPerPage 13 must have.
          if (row.find(u"repeat") && table.dataRow == 0) table.dataRow = int(table.rows.size()) + 1;
          for (int i = 0; i < repeat; ++i) table.rows.push_back(cells);
        }
      }
      // The table enters the sequence after the bookmarks of its own cells, so a bookmark inside a
      // table comes before it in document order.
      layout.sequence.emplace_back(table.number);
      layout.tables.push_back(std::move(table));
    }
  }
}

// Reads templates/<code>.json below the source tree given by QELM_SOURCE_DIR. Title-page blocks go
// in first, so their tables take the lowest numbers.
Layout LoadLayout(const QString& code) {
  QFile file(QStringLiteral(QELM_SOURCE_DIR "/templates/") + code + QStringLiteral(".json"));
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error("no layout for " + code.toStdString());
  Layout layout;
  layout.doc = json::Parse(QString::fromUtf8(file.readAll()));
  AddBlocks(layout.doc.find(u"titlePage"), layout);
  AddBlocks(layout.doc.find(u"blocks"), layout);
  return layout;
}

// Row and column are one-based; any position outside the table gives nullptr rather than throwing.
const Value* CellAt(const LayoutTable& table, int row, int column) {
  if (row < 1 || row > int(table.rows.size())) return nullptr;
  const auto& cells = table.rows[row - 1];
  return column >= 1 && column <= int(cells.size()) ? cells[column - 1] : nullptr;
}

// ---------------------------------------------------------------------------
// The checks, for each award type

class AwardProfile : public ::testing::TestWithParam<const char*> {
 protected:
  // A fatal failure inside SetUp skips the test body, so every test may use profile_ without
  // checking it.
  void SetUp() override {
    code_ = QString::fromUtf8(GetParam());
    spec_ = Award(code_);
    ASSERT_NO_THROW(profile_ = LoadProfile(code_));
  }

  // Parts and their descriptors: fn(partName, part, key, descriptor).
  template <typename Fn>
  void ForEachDescriptor(Fn fn) const {
    for (const PartSpec& ps : spec_.parts) {
      const Value* part = profile_.find(ps.name);
      if (!part || !part->find(u"DetailInfo")) continue;
      for (const json::Member& m : part->find(u"DetailInfo")->members())
        fn(ps, *part, m.name, m.value);
    }
  }

  // A part counts as having a dialog exactly when FormsToShow lists it.
  bool HasDialog(const QString& part) const { return spec_.formsToShow.contains(part); }

  QString code_;
  AwardSpec spec_;
  Value profile_;
};

// Checks everything in the profile outside the parts: award code, version, ReturnType table,
// GlobalParams, the tags, both form lists and Help.
TEST_P(AwardProfile, TopLevelKeysAndValues) {
  EXPECT_EQ(Str(profile_.find(u"KVXAwardType")), code_);
  EXPECT_EQ(Str(profile_.find(u"ProfileVersion")), spec_.version);

  QStringList returnTypes{"None", "String", "Int",           "Float",
                          "Date", "Bool",   "SingleDBTable", "MultiDBTable"};
  // JBJ's ReturnType table lacks PlaceHolder; the other five have it.
  if (code_ != "JBJ") returnTypes << "PlaceHolder";
  const Value* rt = profile_.find(u"ReturnType");
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(Sorted(Names(*rt)), Sorted(returnTypes));
  // An unexpected name makes codes.at throw std::out_of_range, which gtest reports as a failure of
  // this test.
  const std::map<QString, int> codes{{"None", -1},         {"String", 0},       {"Int", 1},
                                     {"Float", 3},         {"Date", 4},         {"Bool", 5},
                                     {"SingleDBTable", 6}, {"MultiDBTable", 7}, {"PlaceHolder", 8}};
  for (const json::Member& m : rt->members()) {
    EXPECT_EQ(m.value.toInteger(), codes.at(m.name)) << m.name.toStdString();
  }

  const Value* gp = profile_.find(u"GlobalParams");
  ASSERT_NE(gp, nullptr);
  // Here the stored key spellings are pinned exactly, though readers of the model match them
  // ignoring case.
  EXPECT_EQ(Sorted(Names(*gp)), Sorted({"KVXNullStr", "ConStr", "KVXEnterTip"}));
  EXPECT_EQ(Str(gp->find(u"KVXNullStr")), "nil_rm");
  EXPECT_EQ(Str(gp->find(u"ConStr")), "&");
  EXPECT_EQ(Str(gp->find(u"KVXEnterTip")), "[单击录入修改]");

  const Value* index = profile_.find(u"FormsToShowIndex");
  ASSERT_NE(index, nullptr);
  // MaxIndex equals the tag count, and besides MaxIndex the index holds exactly one member per
  // tag, so no stray or missing tag passes.
  EXPECT_EQ(Int(index->find(u"MaxIndex")), int(spec_.tags.size()));
  EXPECT_EQ(index->members().size(), spec_.tags.size() + 1) << "MaxIndex and one member per tag";
  for (size_t i = 0; i < spec_.tags.size(); ++i) {
    const Tag& want = spec_.tags[i];
    // Tags are members named "1", "2", … in the index object.
    const Value* tag = index->find(QString::number(i + 1));
    ASSERT_NE(tag, nullptr) << "tag " << i + 1;
    EXPECT_EQ(Sorted(Names(*tag)),
              Sorted({"ProfilePartName", "FormUnit", "FormClass", "Bookmark"}));
    EXPECT_EQ(Str(tag->find(u"ProfilePartName")), want.part) << "tag " << i + 1;
    EXPECT_EQ(Str(tag->find(u"FormUnit")), want.formUnit) << "tag " << i + 1;
    EXPECT_EQ(Str(tag->find(u"FormClass")), want.formClass) << "tag " << i + 1;
    EXPECT_EQ(Str(tag->find(u"Bookmark")), want.bookmark) << "tag " << i + 1;
  }

  EXPECT_EQ(Strings(profile_.find(u"FormsToShow")), spec_.formsToShow);
  EXPECT_EQ(Strings(profile_.find(u"FormsToGetInfo")), spec_.formsToGetInfo);

  const Value* help = profile_.find(u"Help");
  ASSERT_NE(help, nullptr);
  // Help names exactly the checked parts, no more and no fewer.
  EXPECT_EQ(Sorted(Names(*help)), Sorted(spec_.formsToGetInfo)) << "one help text per checked part";
  for (const QString& part : spec_.formsToGetInfo) {
    EXPECT_EQ(Str(help->find(part)), HelpText(code_, part)) << part.toStdString();
  }
}

// Checks each part's keys against its PartType: flags, range, limits, mapping tables, SetMapping
// and the DetailInfo key set.
TEST_P(AwardProfile, PartsCarryTheKeysOfTheirType) {
  QStringList wantParts{"KVXAwardType",     "ProfileVersion", "ReturnType",     "GlobalParams",
                        "FormsToShowIndex", "FormsToShow",    "FormsToGetInfo", "Help"};
  for (const PartSpec& ps : spec_.parts) wantParts << ps.name;
  // The profile holds exactly the eight top-level members plus one per spec part, so an extra part
  // fails here.
  EXPECT_EQ(Sorted(Names(profile_)), Sorted(wantParts));

  for (const PartSpec& ps : spec_.parts) {
    SCOPED_TRACE(ps.name.toStdString());
    const Value* part = profile_.find(ps.name);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(Str(part->find(u"PartType")), ps.type);
    // Asserted first because Int would read a missing key as 0.
    ASSERT_NE(part->find(u"TableIndex"), nullptr);
    EXPECT_EQ(Int(part->find(u"TableIndex")), ps.tableIndex);
    ASSERT_NE(part->find(u"SingleTable"), nullptr);
    // SingleTable is 0 for the multi-table type and 1 for every other type.
    EXPECT_EQ(Int(part->find(u"SingleTable")), ps.type == kMulti ? 0 : 1);
    ASSERT_NE(part->find(u"UnfixedRows"), nullptr);
    const int unfixed = Int(part->find(u"UnfixedRows"));
    // Only an unfixed-rows list may set UnfixedRows to 1; every other type must write 0.
    EXPECT_TRUE(ps.type == kUnfixed ? (unfixed == 0 || unfixed == 1) : unfixed == 0) << unfixed;

    const Value* range = part->find(u"TableRange");
    if (ps.range) {
      ASSERT_NE(range, nullptr);
      EXPECT_EQ(Sorted(Names(*range)), Sorted({"RangeStart", "RangeEnd", "InsertNewTablePoint"}));
      EXPECT_EQ(Str(range->find(u"RangeStart")), ps.range->start);
      EXPECT_EQ(Str(range->find(u"RangeEnd")), ps.range->end);
      EXPECT_EQ(Str(range->find(u"InsertNewTablePoint")), ps.range->insertPoint);
    } else if (range) {
      EXPECT_TRUE(range->isObject());
    }

    // Each limit key belongs to one PartType. A spec limit on a part of another type fails, and a
    // limit the spec leaves out must be absent from the profile.
    const std::map<QString, QString> limitOwners{{"MaxRows", kUnfixed},
                                                 {"RowNumPerPage", kUnfixed},
                                                 {"MaxPages", kPageLimited},
                                                 {"MaxLines", kMulti}};
    for (const auto& [key, owner] : limitOwners) {
      auto want = ps.limits.find(key);
      if (want != ps.limits.end()) {
        EXPECT_EQ(owner, ps.type) << key.toStdString();
        ASSERT_NE(part->find(key), nullptr) << key.toStdString();
        EXPECT_EQ(Int(part->find(key)), want->second) << key.toStdString();
      } else {
        EXPECT_EQ(part->find(key), nullptr) << key.toStdString() << " is not a limit of this part";
      }
    }

    // All four mapping tables are required where the part has a dialog and optional elsewhere, but
    // wherever present they must be objects.
    for (const char* table :
         {"LVMappingTable", "ControlMappingTable", "TBMappingTable", "UniqueMapping"}) {
      const Value* t = part->find(QString::fromUtf8(table));
      if (HasDialog(ps.name)) {
        ASSERT_NE(t, nullptr) << table;
      }
      if (t) {
        EXPECT_TRUE(t->isObject()) << table;
      }
    }

    const Value* setMapping = part->find(u"SetMapping");
    // Every multi-table part has a SetMapping whose entries hold exactly five keys and point at
    // cell (1, 2); other parts must have none.
    if (ps.type == kMulti) {
      ASSERT_NE(setMapping, nullptr);
      ASSERT_FALSE(setMapping->members().empty());
      for (const json::Member& m : setMapping->members()) {
        EXPECT_EQ(Sorted(Names(m.value)),
                  Sorted({"Cell_X", "Cell_Y", "Cell_Set_X", "Cell_Set_Y", "TableIndex"}));
        EXPECT_EQ(Int(m.value.find(u"Cell_X")), 1) << "the summary joins the key cells";
        EXPECT_EQ(Int(m.value.find(u"Cell_Y")), 2);
      }
    } else {
      EXPECT_EQ(setMapping, nullptr);
    }

    const Value* detail = part->find(u"DetailInfo");
    ASSERT_NE(detail, nullptr);
    // The DetailInfo key set must equal ValueKeys for the part, compared after sorting.
    EXPECT_EQ(Sorted(Names(*detail)), Sorted(ValueKeys(ps.name)));
  }
}

// Checks each descriptor's key set and the type, range and presence of its values.
TEST_P(AwardProfile, EveryDescriptorHasItsNineKeys) {
  const QStringList periodKeys{"completePersonInProjectStartDate",
                               "completePersonInProjectEndDate"};
  ForEachDescriptor([&](const PartSpec& ps, const Value&, const QString& key, const Value& d) {
    SCOPED_TRACE((ps.name + "." + key).toStdString());
    QStringList want = kDescriptorKeys;
    // Only completePersonInfo's two period keys carry From, Index and Seperator; they read one
    // date each from a single text split on the separator.
    const bool period = ps.name == "completePersonInfo" && periodKeys.contains(key);
    if (period)
      want << "From"
           << "Index"
           << "Seperator";
    EXPECT_EQ(Sorted(Names(d)), Sorted(want));
    if (period) {
      EXPECT_EQ(Str(d.find(u"From")), "Date");
      // Index is the key's place in periodKeys: 0 for the start date, 1 for the end date.
      EXPECT_EQ(Int(d.find(u"Index")), periodKeys.indexOf(key));
      EXPECT_EQ(Str(d.find(u"Seperator")), "至");
    }
    const QString type = Str(d.find(u"Type"));
    EXPECT_TRUE(kValueTypes.contains(type)) << type.toStdString();
    EXPECT_TRUE(kReturnTypesUsed.contains(Int(d.find(u"ReturnType"))))
        << Int(d.find(u"ReturnType"));
    const int need = Int(d.find(u"Need"));
    EXPECT_TRUE(need == 0 || need == 1) << need;
    ASSERT_NE(d.find(u"Name"), nullptr);
    // Name is an array exactly for CheckBox descriptors and a plain value for every other type.
    EXPECT_EQ(d.find(u"Name")->isArray(), type == "CheckBox");
    if (type == "Field" || type == "Label" || type == "FlashPaper" || type == "CheckBox") {
      // These types need Name to point at something in the document, so an empty Name or one
      // reading "[]" fails.
      EXPECT_FALSE(d.find(u"Name")->toString().isEmpty() || d.find(u"Name")->toString() == "[]")
          << "names nothing";
    }
    // ReturnType 6 needs a TableName to look the code up in.
    if (Int(d.find(u"ReturnType")) == 6) {
      EXPECT_FALSE(Str(d.find(u"TableName")).isEmpty()) << "a code needs its code table";
    }
    // TableName is the only one of the nine keys that is not numeric; these six must be JSON
    // integers, not numeric strings.
    for (const char* number :
         {"Cell_X", "Cell_Y", "CharLimitation", "LineLimitation", "Need", "ReturnType"}) {
      const Value* v = d.find(QString::fromUtf8(number));
      EXPECT_TRUE(v && v->isInteger()) << number;
    }
  });
}

// Every table name in a descriptor or a combo box must be a built-in code table. Every control,
// column and unique column must reach a DetailInfo value.
TEST_P(AwardProfile, CodeTablesAndControlsExist) {
  const QSet<QString>& tables = CodeTableNames();
  // Guards against an empty CodeTableNames, which would otherwise fail every lookup below and hide
  // the real cause.
  ASSERT_FALSE(tables.isEmpty()) << "the built-in code tables list no tables";
  ForEachDescriptor([&](const PartSpec& ps, const Value&, const QString& key, const Value& d) {
    const QString table = Str(d.find(u"TableName"));
    if (!table.isEmpty()) {
      EXPECT_TRUE(tables.contains(table)) << (ps.name + "." + key + ": " + table).toStdString();
    }
  });
  for (const PartSpec& ps : spec_.parts) {
    SCOPED_TRACE(ps.name.toStdString());
    const Value* part = profile_.find(ps.name);
    ASSERT_NE(part, nullptr);
    const Value* detail = part->find(u"DetailInfo");
    ASSERT_NE(detail, nullptr);
    const Value* controls = part->find(u"ControlMappingTable");
    QSet<QString> controlNames;
    if (controls) {
      for (const json::Member& m : controls->members()) {
        controlNames.insert(m.name);
        // A control's value must name a DetailInfo key, matched ignoring letter case as the
        // dialogs do.
        EXPECT_TRUE(HasValueKey(*detail, m.value.toString()))
            << "control " << m.name.toStdString()
            << " binds no value: " << m.value.toString().toStdString();
      }
    }
    if (const Value* tb = part->find(u"TBMappingTable")) {
      for (const json::Member& m : tb->members()) {
        // A combo box must also be a bound control, and its value must name a code table.
        EXPECT_TRUE(controlNames.contains(m.name))
            << "combo box " << m.name.toStdString() << " is not bound";
        EXPECT_TRUE(tables.contains(m.value.toString())) << m.value.toString().toStdString();
      }
    }
    QStringList columns;
    if (const Value* lv = part->find(u"LVMappingTable")) {
      for (const json::Member& m : lv->members()) {
        columns << m.name;
        const QString stem = m.value.toString();
        // A column stem matches either the key itself or the key with "1" appended, so a stem
        // "xName" reaches a value "xName1".
        EXPECT_TRUE(HasValueKey(*detail, stem) || HasValueKey(*detail, stem + "1"))
            << "column " << m.name.toStdString() << " names no value: " << stem.toStdString();
      }
    }
    if (const Value* unique = part->find(u"UniqueMapping")) {
      for (const json::Member& m : unique->members()) {
        // A unique column must be one of the list's columns and must also reach a value.
        EXPECT_TRUE(columns.contains(m.name)) << "unique column " << m.name.toStdString();
        EXPECT_TRUE(HasValueKey(*detail, m.value.toString())) << m.value.toString().toStdString();
      }
    }
  }
}

TEST_P(AwardProfile, LabelsAreLabelsOfTheDocument) {
  ForEachDescriptor([&](const PartSpec& ps, const Value&, const QString& key, const Value& d) {
    if (Str(d.find(u"Type")) != "Label") return;
    // Each Label descriptor's Name must resolve through LabelControl to a non-empty control.
    EXPECT_TRUE(!LabelControl(Str(d.find(u"Name"))).isEmpty())
        << (ps.name + "." + key + ": " + Str(d.find(u"Name"))).toStdString();
  });
}

// The row loop of a list reads row i for each value, and the table loop of a
// per-entry part table t; a value read from anywhere else would read the same
// for every entry, and the loop that stops at the first empty entry would
// never stop. Only the first entry's key cell may be a label.
TEST_P(AwardProfile, ListAndEntryLoopsReadEachRowAndTable) {
  ForEachDescriptor([&](const PartSpec& ps, const Value& part, const QString& key, const Value& d) {
    SCOPED_TRACE((ps.name + "." + key).toStdString());
    const QString type = Str(d.find(u"Type"));
    const int x = Int(d.find(u"Cell_X"));
    const int y = Int(d.find(u"Cell_Y"));
    // Only lists with MaxRows below 1 are checked here: kListLimits sets -1, while
    // SubjectCategoryInfo's MaxRows 3 leaves it out. AutoAdd values are generated, not read, so
    // they are skipped.
    if (ps.type == kUnfixed && Int(part.find(u"MaxRows")) < 1) {
      if (type == "AutoAdd") return;
      EXPECT_EQ(x, -1) << "a list value is read from the row being processed";
      EXPECT_GE(y, 1);
      // A label is allowed in a list only in column 1.
      EXPECT_TRUE(type == "Text" || type == "MidResult" || (type == "Label" && y == 1))
          << type.toStdString();
    }
    if (ps.type == kMulti) {
      if (type == "AutoAdd") return;
      EXPECT_TRUE(x >= 1 && y >= 1) << "a per-entry value is a cell of each table";
      // In a per-entry table only the key cell (1, 2) may be a label.
      EXPECT_TRUE(type == "Text" || type == "MidResult" || (type == "Label" && x == 1 && y == 2))
          << type.toStdString();
    }
  });
  // Each multi-table part must have a value in its key cell (1, 2), and that value must be
  // required.
  for (const PartSpec& ps : spec_.parts) {
    if (ps.type != kMulti) continue;
    bool keyCell = false;
    for (const json::Member& m : profile_.at(ps.name + ".DetailInfo")->members()) {
      if (Int(m.value.find(u"Cell_X")) == 1 && Int(m.value.find(u"Cell_Y")) == 2) {
        keyCell = true;
        EXPECT_EQ(Int(m.value.find(u"Need")), 1)
            << ps.name.toStdString() << ": the key cell is required";
      }
    }
    EXPECT_TRUE(keyCell) << ps.name.toStdString() << " has no value in its key cell (1, 2)";
  }
}

// Loads the award's template layout and checks that it places every bookmark, label, field, check
// box, table and cell the profile names.
TEST_P(AwardProfile, LayoutHoldsWhatTheProfileNames) {
  Layout layout;
  ASSERT_NO_THROW(layout = LoadLayout(code_));
  EXPECT_EQ(Str(layout.doc.find(u"award")), code_);
  // The layout's own table numbers must count the tables, so TableIndex can be used as a counted
  // number.
  for (const LayoutTable& t : layout.tables)
    EXPECT_EQ(t.index, t.number) << "table numbers count the tables";

  // Bookmarks of ranges, of the pages brought into view, of page numbers.
  for (const Tag& t : spec_.tags) {
    // Bookmarks are looked up lower-cased, since the layout stores them that way.
    EXPECT_TRUE(layout.bookmarks.contains(t.bookmark.toLower())) << t.bookmark.toStdString();
  }
  // The document's own labels and check boxes, each where the submitted copy looks for it.
  EXPECT_TRUE(layout.labels.contains("lbCreateKVXD"));
  for (const QString& l : spec_.labels)
    EXPECT_TRUE(layout.labels.contains(l)) << "label " << l.toStdString();
  for (const QString& b : spec_.checkBoxes)
    EXPECT_TRUE(layout.checkBoxes.contains(b)) << "check box " << b.toStdString();

  for (const PartSpec& ps : spec_.parts) {
    SCOPED_TRACE(ps.name.toStdString());
    const Value* part = profile_.find(ps.name);
    ASSERT_NE(part, nullptr);
    // A positive TableIndex picks the table by number. Otherwise the part's table is the first one
    // after RangeStart and before RangeEnd, e.g. completePersonInfo's table between
    // bBeforetbCompleteMen and btbCompleteUnitTitle.
    const LayoutTable* table = nullptr;
    const int tableIndex = Int(part->find(u"TableIndex"));
    if (tableIndex >= 1) {
      table = layout.Table(tableIndex);
    } else {
      const QString start = Str(part->at(u"TableRange.RangeStart"));
      const QString end = Str(part->at(u"TableRange.RangeEnd"));
      table = layout.TableInRange(start, end);
    }
    // Every non-empty value of the range, insert point included, must be a bookmark of the layout.
    if (const Value* range = part->find(u"TableRange")) {
      for (const json::Member& m : range->members()) {
        if (!m.value.toString().isEmpty()) {
          EXPECT_TRUE(layout.bookmarks.contains(m.value.toString().toLower()))
              << m.value.toString().toStdString();
        }
      }
    }
    // Asserted after the range checks so that a missing range bookmark is reported before the
    // missing table stops the part.
    ASSERT_NE(table, nullptr) << "the layout has no table for the part";

    const Value* detail = part->find(u"DetailInfo");
    // A name placed only as a field or check box is absent from the sequence, so PositionOf gives
    // -1 and the check fails.
    if (detail->find(u"flashStartPage") && detail->find(u"flashEndPage")) {
      // The page count runs from the end of the first bookmark to the end of the second, around the
      // text.
      const int start = layout.PositionOf(Str(detail->at(u"flashStartPage.Name")).toLower());
      const int end = layout.PositionOf(Str(detail->at(u"flashEndPage.Name")).toLower());
      const int text = layout.PositionOf(table->number);
      EXPECT_TRUE(start >= 0 && start < text && text < end)
          << "page bookmarks " << start << ", " << end << " around table " << table->number;
    }

    // The expanded rows of a list table must equal one page: 13 rows as one header plus twelve
    // repeats of the data row.
    if (ps.type == kUnfixed && part->find(u"RowNumPerPage")) {
      EXPECT_EQ(int(table->rows.size()), Int(part->find(u"RowNumPerPage")))
          << "a list table holds one page";
      EXPECT_EQ(table->dataRow, 2) << "a header row, then the data rows";
      EXPECT_EQ(table->rowDescriptions, 2);
    }

    for (const json::Member& m : part->find(u"DetailInfo")->members()) {
      SCOPED_TRACE(m.name.toStdString());
      const Value& d = m.value;
      const QString type = Str(d.find(u"Type"));
      const QString name = Str(d.find(u"Name"));
      // A FlashPaper value names a page bookmark and has no cell, so only the bookmark is checked.
      if (type == "FlashPaper") {
        EXPECT_TRUE(layout.bookmarks.contains(name.toLower())) << name.toStdString();
        continue;
      }
      // Check boxes must sit in the part's own table, not just somewhere in the document.
      if (type == "CheckBox") {
        for (const QString& box : Strings(d.find(u"Name"))) {
          EXPECT_TRUE(table->checkBoxes.contains(box))
              << "check box " << box.toStdString() << " not in the part's table";
        }
        continue;
      }
      if (type == "Field") {
        EXPECT_TRUE(layout.fields.contains(name)) << "field " << name.toStdString();
      }
      if (type == "Label") {
        const QString control = LabelControl(name);
        if (!control.isEmpty()) {
          EXPECT_TRUE(layout.labels.contains(control)) << "label " << control.toStdString();
        }
      }
      const int x = Int(d.find(u"Cell_X"));
      const int y = Int(d.find(u"Cell_Y"));
      // Skips descriptors with no cell, such as AutoAdd or FlashPaper at (-1, -1). A Cell_X of -1
      // with a positive Cell_Y means the data row.
      if (y < 1 || (x < 1 && x != -1)) continue;
      // Cell_X is the row and Cell_Y the column: projectBasicInfoRecommendUnit at (4, 2) reads row
      // 4, column 2 of table 1.
      int row = x;
      if (x == -1) {
        ASSERT_GT(table->dataRow, 0) << "row -1 needs the data row of a list table";
        row = table->dataRow;
      }
      const Value* cell = CellAt(*table, row, y);
      ASSERT_NE(cell, nullptr) << "no cell (" << row << ", " << y << ") in table " << table->number;
      // The cell must be an object holding a value entry, or nothing would be read from it.
      ASSERT_TRUE(cell->isObject() && cell->find(u"value"))
          << "cell (" << row << ", " << y << ") holds no value";
      if (type == "Field") {
        EXPECT_EQ(Str(cell->find(u"field")), name);
      }
      if (type == "Label" && !LabelControl(name).isEmpty()) {
        EXPECT_EQ(Str(cell->find(u"label")), LabelControl(name));
      }
    }
  }
}

// Each award code becomes a test instance named by the code itself, e.g.
// SixAwards/AwardProfile.TopLevelKeysAndValues/FMJ.
INSTANTIATE_TEST_SUITE_P(SixAwards, AwardProfile,
                         ::testing::Values("FMJ", "JBJ", "ZRJ", "GZJ", "JCJ", "HZJ"),
                         [](const auto& info) { return std::string(info.param); });

// ---------------------------------------------------------------------------
// Pinned values

struct Pinned {
  // One expected value: a dotted path below KVXProfileInfo and the text the value must read as.
  std::string award;
  std::string path;  // below KVXProfileInfo
  std::string value;
};

// Lets gtest print a case as "award path = value" in failure messages instead of raw bytes.
void PrintTo(const Pinned& p, std::ostream* os) {
  *os << p.award << " " << p.path << " = " << p.value;
}

class PinnedValue : public ::testing::TestWithParam<Pinned> {};

TEST_P(PinnedValue, ReadsAsGiven) {
  const Pinned& p = GetParam();
  Value profile;
  ASSERT_NO_THROW(profile = LoadProfile(QString::fromStdString(p.award)));
  // at() follows the dotted path, so a numbered tag is the member "10" of FormsToShowIndex.
  const Value* v = profile.at(QString::fromStdString(p.path));
  ASSERT_NE(v, nullptr) << p.path;
  // Compared as text, so numbers are pinned by their printed form, such as "8" or "-1".
  EXPECT_EQ(v->toString(), QString::fromStdString(p.value));
}

// The descriptors that tell each value type, as every award type that has the part must write them.
void AddTellingDescriptors(std::vector<Pinned>& out) {
  struct Telling {
    std::string part, key;
    std::vector<std::pair<std::string, std::string>> values;
    std::vector<std::string> awards;
  };
  // The award codes that share a part; HZJ has no awardInfo, so it is left out of the second list.
  const std::vector<std::string> project{"FMJ", "JBJ", "ZRJ"};
  const std::vector<std::string> withAwards{"FMJ", "JBJ", "ZRJ", "GZJ", "JCJ"};
  const std::vector<Telling> telling{
      {"projectBasicInfo",
       "projectBasicInfoProjectName",
       {{"Need", "1"},
        {"Type", "Field"},
        {"Name", "bProjectName"},
        {"Cell_X", "1"},
        {"Cell_Y", "2"},
        {"ReturnType", "0"}},
       project},
      {"projectBasicInfo",
       "projectBasicInfoRecommendUnit",
       {{"Need", "1"},
        {"Type", "Label"},
        {"Name", "RecommendUnit"},
        {"Cell_X", "4"},
        {"Cell_Y", "2"},
        {"ReturnType", "6"},
        {"TableName", "tRecommendUnit"}},
       project},
      {"projectBasicInfo",
       "projectBasicInfoIntroduction",
       {{"Need", "0"},
        {"Type", "Text"},
        {"Name", "mmoText"},
        {"Cell_X", "12"},
        {"Cell_Y", "1"},
        {"ReturnType", "0"},
        {"CharLimitation", "200"},
        {"LineLimitation", "10"}},
       project},
      {"projectBasicInfo",
       "projectBasicInfoCanPublic",
       {{"Need", "1"},
        {"Type", "Text"},
        {"Name", ""},
        {"Cell_X", "6"},
        {"Cell_Y", "4"},
        {"ReturnType", "5"}},
       project},
      {"fmjProjectTechnologyInvention",
       "flashStartPage",
       {{"Need", "1"},
        {"Type", "FlashPaper"},
        {"Name", "bBeforeTechCreative"},
        {"Cell_X", "-1"},
        {"Cell_Y", "-1"},
        {"ReturnType", "1"}},
       {"FMJ"}},
      {"awardInfo",
       "awardInfoID",
       {{"Need", "1"},
        {"Type", "AutoAdd"},
        {"Name", ""},
        {"Cell_X", "-1"},
        {"Cell_Y", "-1"},
        {"ReturnType", "1"}},
       withAwards},
      {"awardInfo",
       "awardInfoTypeName",
       {{"Need", "1"},
        {"Type", "MidResult"},
        {"Name", ""},
        {"Cell_X", "-1"},
        {"Cell_Y", "3"},
        {"ReturnType", "6"},
        {"TableName", "tTechAwardTypeAndUnit"}},
       withAwards},
      {"projectRecommendUnitSuggestion",
       "projectRecommendUnitSuggestionWantedAwardGrade",
       {{"Need", "1"},
        {"Type", "CheckBox"},
        {"Name", R"(["bCheckboxAllow","bCheckboxFirst","bCheckboxSecond"])"},
        {"ReturnType", "0"}},
       project},
  };
  // Builds paths such as "awardInfo.DetailInfo.awardInfoID.Type".
  for (const Telling& t : telling)
    for (const std::string& award : t.awards)
      for (const auto& [name, value] : t.values)
        out.push_back({award, t.part + ".DetailInfo." + t.key + "." + name, value});
}

// The pinned values written out plus those from AddTellingDescriptors, evaluated once when the
// suite is instantiated.
std::vector<Pinned> PinnedCases() {
  std::vector<Pinned> out{
      {"FMJ", "FormsToShowIndex.10.FormClass", "TFrmIntellectualProperty"},
      {"ZRJ", "FormsToShowIndex.MaxIndex", "8"},
      {"ZRJ", "FormsToShowIndex.8.FormUnit", "uFrmTextArea"},
      // The free-text dialog: the memo's value and its limits.
      {"FMJ", "fmjProjectSummary.ControlMappingTable.mmoTextArea", "textPagesContent"},
      {"FMJ", "fmjProjectSummary.DetailInfo.textPagesContent.CharLimitation", "1200"},
      {"FMJ", "fmjProjectSummary.DetailInfo.textPagesContent.LineLimitation", "42"},
      {"JBJ", "jbjProjectSummary.DetailInfo.textPagesContent.CharLimitation", "1200"},
      {"ZRJ", "zrjProjectSummary.DetailInfo.textPagesContent.LineLimitation", "42"},
      {"JBJ", "projectRecommendUnitSuggestionPart.ControlMappingTable.mmoTextArea",
       "projectRecommendUnitSuggestionContent"},
      {"ZRJ",
       "projectRecommendUnitSuggestionPart.DetailInfo.projectRecommendUnitSuggestionContent."
       "CharLimitation",
       "600"},
      {"FMJ",
       "projectRecommendUnitSuggestionPart.DetailInfo.projectRecommendUnitSuggestionContent."
       "LineLimitation",
       "14"},
      {"GZJ", "gzjPersonWorkUnitSuggestion.ControlMappingTable.mmoTextArea", "textPagesContent"},
      {"GZJ", "gzjPersonWorkUnitSuggestion.DetailInfo.textPagesContent.CharLimitation", "600"},
      {"JCJ", "jcjPersonRecommendUnitSuggestion.DetailInfo.textPagesContent.LineLimitation", "25"},
      // Duplicate columns and limits of the list dialogs.
      {"FMJ", "completePersonInfo.UniqueMapping.身份证号", "completePersonIdentifier"},
      {"JBJ", "completeUnit.UniqueMapping.单位名称", "completeUnitName"},
      {"JBJ", "completePersonInfo.DetailInfo.completePersonContribution.CharLimitation", "300"},
      {"ZRJ", "completeUnit.DetailInfo.completeUnitContribution.LineLimitation", "18"},
      {"FMJ", "economyBenefit.DetailInfo.economyBenefitNewProfit1.CharLimitation", "16"},
      {"FMJ", "economyBenefit.DetailInfo.economyBenefitNewProfitBefore1.Name",
       "BenefitNewProfitBefore1"},
  };
  AddTellingDescriptors(out);
  return out;
}

// Names each case by award and its position in PinnedCases, since the same award repeats many
// times.
INSTANTIATE_TEST_SUITE_P(Profiles, PinnedValue, ::testing::ValuesIn(PinnedCases()),
                         [](const auto& info) {
                           return info.param.award + "_" + std::to_string(info.index);
                         });

// ---------------------------------------------------------------------------
// The members a part's generated data has, in the order they are written:
// the DetailInfo keys in reader order whose ReturnType writes a member.

QStringList WrittenMembers(const QString& award, const QString& part) {
  // Loads the profile anew each call. Keys keep members() order, and a part without DetailInfo
  // gives an empty list.
  const Value profile = LoadProfile(award);
  QStringList out;
  const Value* detail = profile.at(part + ".DetailInfo");
  if (!detail) return out;
  for (const json::Member& m : detail->members())
    if (kWrittenReturnTypes.contains(Int(m.value.find(u"ReturnType")))) out << m.name;
  return out;
}

TEST(AwardProfileData, MembersComeOutInTheOrderOfTheExamples) {
  // Pinned in reader order, not sorted. 15 of the part's 18 keys: the three SubjectCategoryName
  // keys carry ReturnType -1 and write no member, as the next test pins for Name1.
  EXPECT_EQ(
      WrittenMembers("JBJ", "projectBasicInfo"),
      QStringList({"projectBasicInfoIntroduction", "projectBasicInfoCompleteUnit",
                   "projectBasicInfoCompleteMen", "projectBasicInfoKeywords",
                   "projectBasicInfoEndDate", "projectBasicInfoAwardType",
                   "projectBasicInfoNationalEconomy", "projectBasicInfoCanPublic",
                   "projectBasicInfoSubjectCategoryCode3", "projectBasicInfoSubjectCategoryCode2",
                   "projectBasicInfoSubjectCategoryCode1", "projectBasicInfoSecurityClassification",
                   "projectBasicInfoProjectName", "projectBasicInfoRecommendUnit",
                   "projectBasicInfoStartDate"}));
  // All eight awardInfo keys are written, in reader order.
  EXPECT_EQ(WrittenMembers("JBJ", "awardInfo"),
            QStringList({"awardInfoTypeNameExtra", "awardInfoID", "awardInfoItemName",
                         "awardInfoItemDate", "awardInfoTypeName", "awardInfoUnitExtra",
                         "awardInfoUnit", "awardInfoRank"}));
  // All fourteen completeUnit keys are written.
  EXPECT_EQ(WrittenMembers("JBJ", "completeUnit"),
            QStringList({"completeUnitMobilePhone", "completeUnitZipCode", "completeUnitAddress",
                         "completeUnitEmail", "completeUnitID", "completeUnitNature",
                         "completeUnitOrganizationCode", "completeUnitOrder", "completeUnitFax",
                         "completeUnitContactPhone", "completeUnitName", "completeUnitLocation",
                         "completeUnitContribution", "completeUnitContactPerson"}));
  const QStringList persons = WrittenMembers("JBJ", "completePersonInfo");
  // 28 equals all of ValueKeys for completePersonInfo, 4 named keys plus 24 stems, so each
  // descriptor of the part writes a member.
  ASSERT_EQ(persons.size(), 28);
  EXPECT_EQ(persons.first(), "completePersonMobilePhone");
  EXPECT_EQ(persons.last(), "completePersonAddress");
}

// Pins the ReturnType and code table of values the data examples depend on, read from the JBJ
// profile.
TEST(AwardProfileData, MemberTypesOfTheExamples) {
  const Value jbj = LoadProfile("JBJ");
  struct Typed {
    const char* path;
    int returnType;
    const char* table;
  };
  const Typed typed[] = {
      {"projectBasicInfo.DetailInfo.projectBasicInfoAwardType", 6, "tAwardType"},
      {"projectBasicInfo.DetailInfo.projectBasicInfoCanPublic", 5, ""},
      {"projectBasicInfo.DetailInfo.projectBasicInfoSubjectCategoryCode1", 0, ""},
      {"projectBasicInfo.DetailInfo.projectBasicInfoSubjectCategoryName1", -1, ""},
      {"awardInfo.DetailInfo.awardInfoUnit", 6, "tTechAwardTypeAndUnit"},
      {"awardInfo.DetailInfo.awardInfoID", 1, ""},
      {"completeUnit.DetailInfo.completeUnitID", 1, ""},
      {"completeUnit.DetailInfo.completeUnitOrder", 1, ""},
      {"completeUnit.DetailInfo.completeUnitNature", 6, "tUnitNature"},
      {"completeUnit.DetailInfo.completeUnitLocation", 6, "tProvince"},
  };
  for (const Typed& t : typed) {
    const Value* d = jbj.at(QString::fromUtf8(t.path));
    ASSERT_NE(d, nullptr) << t.path;
    EXPECT_EQ(Int(d->find(u"ReturnType")), t.returnType) << t.path;
    // An empty table name skips the TableName comparison; 0, 1, 5 and -1 values have no table.
    if (*t.table) {
      EXPECT_EQ(Str(d->find(u"TableName")), QString::fromUtf8(t.table)) << t.path;
    }
  }
  // The page-limited parts write their two page numbers only.
  EXPECT_EQ(WrittenMembers("FMJ", "fmjProjectTechnologyInvention"),
            QStringList({"flashStartPage", "flashEndPage"}));
}

}  // namespace
}  // namespace qelm
