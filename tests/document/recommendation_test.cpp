// The recommendation document: attaching, releasing, and the values that are
// not table cells.
#include "document/award_recommendations.h"
#include "document/document_service.h"
#include "document/missing_value.h"
#include "engine_fixture.h"
#include "files/atomic_file.h"
#include "host/class_registry.h"
#include "profile/json/json_reader.h"
#include "support/qt_printers.h"
#include "word/automation_error.h"
#include "word/protection/document_protection.h"
#include "word/wd_constants.h"

#include <QFile>

#include <cerrno>

namespace qelm::testing {
namespace {

using RecommendationTest = EngineFixture;

// An empty array stands for a file that cannot be opened. The tests compare these bytes before and
// after an operation to see whether anything was saved.
QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The descriptor of a value the profile names by `name` (a control, field or bookmark).
rules::ValueDescriptor Descriptor(const char* type, const char* name) {
  rules::ValueDescriptor d;
  d.type = QString::fromUtf8(type);
  d.control = QString::fromUtf8(name);
  return d;
}

// Each of the six award codes opens successfully and marks Word as ready. ZRJ yields a
// project-based and HZJ a person-based recommendation, and an unknown code throws
// UnknownNameError.
TEST_F(RecommendationTest, EveryAwardTypeHasItsClassAndNoOtherHasOne) {
  const QString path = BuildNomination();
  for (const char* award : {"FMJ", "JBJ", "ZRJ", "GZJ", "JCJ", "HZJ"}) {
    auto doc = Open(path, 0, award);
    ASSERT_TRUE(doc) << award;
    EXPECT_TRUE(doc->FResult);
    EXPECT_TRUE(Ctx().WordReady);
  }
  EXPECT_TRUE(dynamic_cast<TProjectBasedRecommendation*>(Open(path, 0, "ZRJ").get()));
  EXPECT_TRUE(dynamic_cast<TPersonBasedRecommendation*>(Open(path, 0, "HZJ").get()));
  EXPECT_THROW(Open(path, 0, "XYZ"), UnknownNameError);
}

// A missing file gives exactly one message with its path and leaves FResult and WordReady false.
// Release still does not throw.
TEST_F(RecommendationTest, AMissingFileIsReportedAndLeavesTheDocumentUntouched) {
  const QString missing = dir_.filePath("nothing.docx");
  auto doc = Open(missing);
  EXPECT_FALSE(doc->FResult);
  EXPECT_FALSE(Ctx().WordReady);
  EXPECT_EQ(ui_->texts(), QStringList{"未找到科技进步奖推荐书，请检查 :" + missing});
  EXPECT_NO_THROW(doc->Release());
}

TEST_F(RecommendationTest, WithoutTheDocumentServiceTheUserIsToldSo) {
  const QString path = BuildNomination();
  // Removes the document service for this scope, so opening cannot reach Word.
  ScopedDocumentService none(nullptr);
  auto doc = Open(path);
  EXPECT_FALSE(doc->FResult);
  EXPECT_FALSE(Ctx().WordReady);
  ASSERT_EQ(ui_->texts().size(), 1);
  EXPECT_TRUE(ui_->texts()[0].startsWith("对不起，您的word可能并未成功安装"));
}

// Unlike a missing file, a file that is no document fails without any message.
TEST_F(RecommendationTest, AFileThatIsNoDocumentFailsSilently) {
  const QString path = dir_.filePath("broken.docx");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a package");
  f.close();
  auto doc = Open(path);
  EXPECT_FALSE(doc->FResult);
  EXPECT_FALSE(Ctx().WordReady);
  EXPECT_TRUE(ui_->texts().isEmpty());
}

TEST_F(RecommendationTest, AttachingLiftsTheFormProtectionAndReleasingSavesItBack) {
  const QString path = BuildNomination();
  // Form-field protection is set before opening, to check that attaching lifts it.
  Doc(path)->Protect(word::wdAllowOnlyFormFields, true, word::ProtectionPassword(), false, false);
  {
    auto doc = Open(path);
    EXPECT_EQ(Doc(path)->ProtectionType(), word::wdNoProtection);
    Doc(path)->Tables()->Item(1)->Cell(1, 4)->Range()->SetText("稻米");
    doc->Release();
  }
  // Closing makes the next Doc reopen the file, so the check sees what Release saved. Word's cell
  // text ends with "\r\a".
  Doc(path)->Close();  // read the file again from disk
  EXPECT_EQ(Doc(path)->ProtectionType(), word::wdAllowOnlyFormFields);
  EXPECT_EQ(Doc(path)->Tables()->Item(1)->Cell(1, 4)->Range()->Text(), "稻米\r\a");
}

TEST_F(RecommendationTest, OnlyReleaseSavesAndAFailingSaveReachesTheCaller) {
  const QString path = BuildNomination();
  Doc(path)->Protect(word::wdAllowOnlyFormFields, true, word::ProtectionPassword(), false, false);
  Doc(path)->Save();
  const QByteArray saved = FileBytes(path);
  {
    auto doc = Open(path);
    Doc(path)->Tables()->Item(1)->Cell(1, 4)->Range()->SetText("稻米");
  }  // dropped as an operation that raised drops it: nothing saved
  EXPECT_EQ(FileBytes(path), saved);
  EXPECT_EQ(Doc(path)->ProtectionType(), word::wdAllowOnlyFormFields);

  auto doc = Open(path);
  Doc(path)->Tables()->Item(1)->Cell(1, 4)->Range()->SetText("小麦");
  // The hook makes the write step fail with ENOSPC, so Release throws SaveFailed and the file
  // keeps its earlier bytes. The previous hook is restored so later saves are not affected.
  const files::SaveFaultHook previous =
      files::SetSaveFaultHook([](files::SaveStep step, const QString&) {
        return step == files::SaveStep::Write ? ENOSPC : 0;
      });
  EXPECT_THROW(doc->Release(), word::SaveFailed);
  files::SetSaveFaultHook(previous);
  EXPECT_EQ(FileBytes(path), saved);
}

TEST_F(RecommendationTest, AReadOnlyDocumentStaysReadOnly) {
  const QString path = BuildNomination();
  // Opening and releasing do not replace read-only protection with form protection.
  Doc(path)->Protect(word::wdAllowOnlyReading, true, word::ProtectionPassword(), false, true);
  Open(path)->Release();
  EXPECT_EQ(Doc(path)->ProtectionType(), word::wdAllowOnlyReading);
}

TEST_F(RecommendationTest, LabelsHideTheirPlaceholderAndShowItForABlankValue) {
  const QString path = BuildNomination();
  auto doc = Open(path);
  const rules::ValueDescriptor unit = Descriptor("Label", "RecommendUnit");
  const rules::PartModel none;
  // A label still showing its placeholder reads as empty.
  EXPECT_EQ(doc->GetLabelResult(unit, none, 1), "");

  // The value is trimmed before it becomes the caption.
  doc->SetLabelInfo(unit, none, "  南宁市科学技术局 ", 1);
  EXPECT_EQ(Caption(path, "RecommendUnit"), "南宁市科学技术局");
  EXPECT_EQ(doc->GetLabelResult(unit, none, 1), "南宁市科学技术局");

  // A value that is blank after trimming puts the placeholder back.
  doc->SetLabelInfo(unit, none, " \r\n", 1);
  EXPECT_EQ(Caption(path, "RecommendUnit"), kTip);

  // Only the exact placeholder reads as empty; with a trailing blank the caption is returned as it
  // stands.
  Doc(path)->Control("RecommendUnit")->SetCaption(kTip + " ");
  EXPECT_EQ(doc->GetLabelResult(unit, none, 1), kTip + " ");

  // Profile names are translated to their controls; unknown names read and write nothing.
  EXPECT_EQ(doc->GetLabelResult(Descriptor("Label", "ProjectIdentifier"), none, 1), "");
  // The profile name ProjectIdentifier writes to the control lbProjectNumber1. Writing by the
  // control's own name does nothing, and subjectCategoryName1 reads as empty although the control
  // exists.
  doc->SetLabelInfo(Descriptor("Label", "ProjectIdentifier"), none, "2011-01", 1);
  EXPECT_EQ(Caption(path, "lbProjectNumber1"), "2011-01");
  doc->SetLabelInfo(Descriptor("Label", "lbProjectNumber1"), none, "x", 1);
  EXPECT_EQ(Caption(path, "lbProjectNumber1"), "2011-01");
  EXPECT_EQ(doc->GetLabelResult(Descriptor("Label", "subjectCategoryName1"), none, 1), "");
}

TEST_F(RecommendationTest, TheAwardLevelIsTheLastTickedBox) {
  const QString path = BuildNomination();
  auto doc = Open(path);
  struct Case {
    bool allow, first, second;
    const char* level;
  };
  // The result comes from the last ticked box in the order allow, first, second. With no box
  // ticked the result is still "同意评审结果", and first plus second gives "二等奖".
  for (const Case& c : {Case{false, false, false, "同意评审结果"},
                        Case{true, false, false, "同意评审结果"}, Case{true, true, false, "一等奖"},
                        Case{false, true, true, "二等奖"}, Case{false, false, true, "二等奖"}}) {
    Doc(path)->Control("bCheckboxAllow")->SetValue(c.allow);
    Doc(path)->Control("bCheckboxFirst")->SetValue(c.first);
    Doc(path)->Control("bCheckboxSecond")->SetValue(c.second);
    EXPECT_EQ(doc->GetCheckBoxResult({}, {}, 0), c.level) << c.allow << c.first << c.second;
  }
  // Setting a level ticks only its own box and clears the others. A level without a box throws
  // invalid_argument.
  doc->SetCheckBoxInfo({}, {}, "一等奖", 1);
  EXPECT_EQ(doc->GetCheckBoxResult({}, {}, 0), "一等奖");
  EXPECT_FALSE(Doc(path)->Control("bCheckboxSecond")->Value());
  EXPECT_THROW(doc->SetCheckBoxInfo({}, {}, "三等奖", 1), std::invalid_argument);
}

TEST_F(RecommendationTest, ABlankOrMissingFormFieldIsAMissingValue) {
  const QString withField = BuildNomination();
  const rules::ValueDescriptor field = Descriptor("Field", "bProjectName");
  auto doc = Open(withField);
  // An empty form field reads as kMissingValue rather than as an empty string.
  EXPECT_EQ(doc->GetFieldResult(field, {}, 1), kMissingValue);
  doc->SetFieldInfo(field, {}, QString("  水稻") + QChar(0xE000) + "育种 ", 1);
  // Private-use characters become blanks, while leading and trailing blanks are kept.
  EXPECT_EQ(doc->GetFieldResult(field, {}, 1), "  水稻 育种 ");
  doc->SetFieldInfo(field, {}, "   ", 1);
  EXPECT_EQ(doc->GetFieldResult(field, {}, 1), kMissingValue);

  NominationShape noField;
  noField.withField = false;
  auto other = Open(BuildNomination(noField, "other.docx"));
  // A document without the field also reads as kMissingValue.
  EXPECT_EQ(other->GetFieldResult(field, {}, 1), kMissingValue);
}

TEST_F(RecommendationTest, PrivateUseCharactersBecomeBlanks) {
  // Each private-use character becomes one blank, here U+E001 and U+F8FF alike.
  EXPECT_EQ(
      TWordRecommendation::GetRealUnicodeStr(QString("a") + QChar(0xE001) + QChar(0xF8FF) + "b中"),
      "a  b中");
}

TEST_F(RecommendationTest, PagesOfBookmarks) {
  NominationShape shape;
  shape.pageBreaksInText = 3;
  const QString path = BuildNomination(shape);
  auto doc = Open(path);
  int first = 0, second = 0;
  doc->GetPagesOfBookmarks("bBeforeText", "bAfterText", first, second);
  // With three page breaks between the bookmarks, their pages differ by three. An unknown bookmark
  // reads as page 0, while a FlashPaper value names a page and throws when its bookmark does not
  // exist.
  EXPECT_EQ(second - first, 3);
  EXPECT_EQ(doc->GetBookmarkPageNumber("bAfterText"), second);
  EXPECT_EQ(doc->GetBookmarkPageNumber("noSuchBookmark"), 0);
  EXPECT_EQ(doc->GetFlashPaperResult(Descriptor("FlashPaper", "bAfterText"), {}, 1),
            QString::number(second));
  EXPECT_THROW(doc->GetFlashPaperResult(Descriptor("FlashPaper", "nothing"), {}, 1),
               std::exception);
}

TEST_F(RecommendationTest, GoingToThePageOfATagsPart) {
  NominationShape shape;
  shape.pageBreaksInText = 2;
  const QString path = BuildNomination(shape);
  // The selection is taken before any call, so the later checks show where each call has moved it.
  const auto selection = Doc(path)->Selection();
  Open(path, 2)->GoToCorrespondingPage();  // no bookmark
  Open(path, 3)->GoToCorrespondingPage();  // no member Bookmark
  Open(path, 0)->GoToCorrespondingPage();  // no such tag
  // None of the three tags above moves the selection off page 1.
  EXPECT_EQ(selection->Information(word::wdActiveEndPageNumber), 1);
  Open(path, 1)->GoToCorrespondingPage();  // bBeforePersons, on page 3
  EXPECT_EQ(selection->Information(word::wdActiveEndPageNumber), 3);
}

TEST_F(RecommendationTest, TheFooterGetsTheNextVersion) {
  const QString path = BuildNomination();
  auto doc = Open(path);
  // AddPageFooter returns 0 on success. It raises "1.000.000" to "1.1.x" with a random third
  // number, and the view returns to the main document.
  EXPECT_EQ(doc->AddPageFooter(), 0);
  const QString footer =
      Doc(path)->Sections()->Item(1)->Footers()->Item(word::wdHeaderFooterPrimary)->Range()->Text();
  EXPECT_TRUE(footer.startsWith("第一版  版本：1.1.")) << footer.toStdString();
  EXPECT_EQ(Doc(path)->SeekView(), word::wdSeekMainDocument);
}

TEST_F(RecommendationTest, AFooterWhoseVersionCannotBeRaisedIsLeftAsItWas) {
  const QString path = BuildNomination();
  auto footer = Doc(path)->Sections()->Item(1)->Footers()->Item(word::wdHeaderFooterPrimary);
  footer->Range()->SetText("第一版 版本：1.x");
  auto doc = Open(path);
  // A version that cannot be raised throws invalid_argument and leaves the footer text as it was.
  EXPECT_THROW(doc->AddPageFooter(), std::invalid_argument);
  EXPECT_TRUE(footer->Range()->Text().startsWith("第一版 版本：1.x"));
}

TEST_F(RecommendationTest, ProtectionAndPasswordAreMembers) {
  const QString path = BuildNomination();
  auto doc = Open(path);
  EXPECT_FALSE(doc->IsProtectedWord());
  doc->SetUserPasswd("秘密 1");
  // The password comparison is exact, so a trailing blank makes it return 0.
  EXPECT_EQ(doc->ComparePasswd("秘密 1"), 1);
  EXPECT_EQ(doc->ComparePasswd("秘密 1 "), 0);
  doc->RecoverPartSubmitWordFile();
  // RecoverPartSubmitWordFile leaves the document under read-only protection.
  EXPECT_TRUE(doc->IsProtectedWord());
  EXPECT_EQ(Doc(path)->ProtectionType(), word::wdAllowOnlyReading);
  doc->Word_CheckProtect(-1);
  // After Word_CheckProtect(-1) and removing the password, the document no longer reports itself
  // as protected.
  doc->DeleteUserPasswd();
  EXPECT_TRUE(doc->GetUserPasswd().isEmpty());
  EXPECT_FALSE(doc->IsProtectedWord());
}

}  // namespace
}  // namespace qelm::testing
