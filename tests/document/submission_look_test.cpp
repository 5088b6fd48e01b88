// The submitted look of a nomination and the way back, per award type.
#include "engine_fixture.h"
#include "support/qt_printers.h"
#include "word/wd_constants.h"

namespace qelm::testing {
namespace {

using SubmissionLookTest = EngineFixture;

TEST_F(SubmissionLookTest, PlaceholdersGoAndComeBackContentStaysAndTickedBoxesFreeze) {
  const QString path = BuildNomination();
  auto doc = Open(path);
  Doc(path)->Control("RecommendUnit")->SetCaption("南宁市科学技术局");
  Doc(path)->Control("lbSummary")->SetCaption(" " + kTip + " ");
  Doc(path)->Control("bCheckboxFirst")->SetValue(true);

  DocumentOperations().Invoke("SetSubmitWordFile", *doc);
  EXPECT_EQ(Caption(path, "lbSummary"), "");
  EXPECT_EQ(Caption(path, "RecommendUnit"), "南宁市科学技术局");
  EXPECT_EQ(Caption(path, "BenefitNewProfitBefore1"), "");  // shown empty, not as "48"
  for (const char* label :
       {"lbSummary", "RecommendUnit", "subjectCategoryName1", "lbCompleteManName"})
    EXPECT_EQ(Doc(path)->Control(label)->BackColor(), kWhite) << label;
  EXPECT_EQ(Caption(path, "lbCreateKVXD"), "");
  EXPECT_EQ(Doc(path)->Control("lbCreateKVXD")->BackColor(), kWhite);
  EXPECT_FALSE(Doc(path)->Control("bCheckboxFirst")->Enabled());
  EXPECT_TRUE(Doc(path)->Control("bCheckboxSecond")->Enabled());

  // The working copy after the package copy: red unprotect button, read only, still clean.
  DocumentOperations().Invoke("RecoverPartSubmitWordFile", *doc);
  EXPECT_EQ(Caption(path, "lbCreateKVXD"), "单击进行解除保护");
  EXPECT_EQ(Caption(path, "lbSummary"), "");
  EXPECT_EQ(Doc(path)->ProtectionType(), word::wdAllowOnlyReading);

  doc->Word_CheckProtect(-1);
  DocumentOperations().Invoke("RecoverSubmitWordFile", *doc);
  EXPECT_EQ(Caption(path, "lbSummary"), kTip);
  EXPECT_EQ(Caption(path, "RecommendUnit"), "南宁市科学技术局");
  EXPECT_EQ(Caption(path, "BenefitNewProfitBefore1"), kTip);  // clickable again, as every label
  for (const char* label :
       {"lbSummary", "RecommendUnit", "BenefitNewProfitBefore1", "bIntellectualName"})
    EXPECT_EQ(Doc(path)->Control(label)->BackColor(), kSilver) << label;
  EXPECT_EQ(Caption(path, "lbCreateKVXD"), "单击进行检查保护");
  EXPECT_EQ(Doc(path)->Control("lbCreateKVXD")->BackColor(), kRed);
  EXPECT_TRUE(Doc(path)->Control("bCheckboxFirst")->Enabled());
  EXPECT_TRUE(Doc(path)->Control("bCheckboxFirst")->Value());
}

TEST_F(SubmissionLookTest, EachAwardTypeHandlesItsOwnLabels) {
  // The natural-science award has no benefit label: it stays as it is.
  const QString path = BuildNomination();
  auto doc = Open(path, 0, "ZRJ");
  doc->SetSubmitWordFile();
  EXPECT_EQ(Doc(path)->Control("lbCompleteUnitName")->BackColor(), kWhite);
  EXPECT_EQ(Doc(path)->Control("BenefitNewProfitBefore1")->BackColor(), kSilver);
  EXPECT_EQ(Caption(path, "BenefitNewProfitBefore1"), kTip);
}

TEST_F(SubmissionLookTest, ALabelMissingFromTheDocumentRaises) {
  // The nomination has no lbWorkHistoryPeriod: a person-based class cannot find it.
  const QString path = BuildNomination();
  auto doc = Open(path, 0, "GZJ");
  EXPECT_THROW(doc->SetSubmitWordFile(), std::exception);
}

}  // namespace
}  // namespace qelm::testing
