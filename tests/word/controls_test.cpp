// Labels, check boxes, form fields, variables and footers.
#include "support/qt_printers.h"
#include "word/automation_error.h"
#include "word/wd_constants.h"
#include "word_fixture.h"

namespace qelm::word {
namespace {

using templates::DocxWriter;

// Compared as raw numbers with BackColor(), so each must equal exactly what a label reports, also
// after a round trip through the file.
constexpr std::uint32_t kRed = 0x0000FF, kSilver = 0xC0C0C0, kWhite = 0xFFFFFF;

// Fixture whose Form() builds a fresh form document for each test, using Build and SaveAndReopen
// from WordFixture.
class ControlsTest : public WordFixture {
 protected:
  // The form holds two labels, two check boxes, two text fields and one variable, and the counts
  // below rely on that; the second text field is named innerName and wrapped in bookmark bOuter,
  // so lookups by either name can be told apart.
  DocumentPtr Form() {
    DocxWriter b;
    b.Paragraph(QStringLiteral("推荐书 "))
        .Label(QStringLiteral("lbCreateKVXD"), QStringLiteral("单击进行检查保护"), kRed);
    b.Paragraph(QStringLiteral("项目名称："))
        .Label(QStringLiteral("lbAwardItemName"), QStringLiteral("[单击录入修改]"), kSilver)
        .Text(QStringLiteral(" 止"));
    b.Paragraph()
        .CheckBox(QStringLiteral("bCheckboxAllow"), false)
        .Text(QStringLiteral("同意"))
        .CheckBox(QStringLiteral("bCheckboxFirst"), true)
        .Text(QStringLiteral("一等奖"));
    b.Paragraph(QStringLiteral("姓名："))
        .TextField(QStringLiteral("edtName"), QStringLiteral("张三"))
        .BookmarkStart(QStringLiteral("bOuter"))
        .TextField(QStringLiteral("innerName"), QStringLiteral("inner"))
        .BookmarkEnd(QStringLiteral("bOuter"));
    b.Variable(QStringLiteral("AwardType"), QStringLiteral("FMJ"));
    return Build(b);
  }
};

TEST_F(ControlsTest, LabelCaptionAndBackColorLiveInTheBookmarkedShadedRun) {
  DocumentPtr doc = Form();
  // Control lookup ignores case, so the upper-case name still finds lbCreateKVXD.
  std::shared_ptr<Control> label = doc->Control(QStringLiteral("LBCREATEKVXD"));
  EXPECT_EQ(label->ControlKind(), Control::Kind::Label);
  EXPECT_EQ(label->Caption(), QStringLiteral("单击进行检查保护"));
  EXPECT_EQ(label->BackColor(), kRed);
  label->SetCaption(QStringLiteral("单击进行解除保护"));
  label->SetBackColor(kWhite);
  EXPECT_EQ(label->Caption(), QStringLiteral("单击进行解除保护"));
  EXPECT_EQ(label->BackColor(), kWhite);
  // Emptied, then coloured and written again: the label keeps its place and colour.
  std::shared_ptr<Control> item = doc->Control(QStringLiteral("lbAwardItemName"));
  // Emptying the caption must not drop the shaded run; otherwise the later SetCaption has nowhere
  // to write and the paragraph check below fails.
  item->SetCaption(QString());
  EXPECT_EQ(item->Caption(), QString());
  item->SetBackColor(kSilver);
  item->SetCaption(QStringLiteral("一种新材料"));
  EXPECT_EQ(item->Caption(), QStringLiteral("一种新材料"));
  EXPECT_EQ(item->BackColor(), kSilver);
  // Content text ends each paragraph with \r, and the new caption must sit between its paragraph's
  // prefix and trailing text.
  EXPECT_TRUE(doc->Content()->Text().contains(QStringLiteral("项目名称：一种新材料 止\r")));
  // SaveAndReopen returns a new document, so doc is replaced and every later control is fetched
  // from it.
  doc = SaveAndReopen(doc);
  EXPECT_EQ(doc->Control(QStringLiteral("lbCreateKVXD"))->Caption(),
            QStringLiteral("单击进行解除保护"));
  EXPECT_EQ(doc->Control(QStringLiteral("lbCreateKVXD"))->BackColor(), kWhite);
  EXPECT_EQ(doc->Control(QStringLiteral("lbAwardItemName"))->BackColor(), kSilver);
  // Only check boxes carry a value, so asking a label throws; an unknown name already throws
  // MissingControl at lookup.
  EXPECT_THROW(doc->Control(QStringLiteral("lbCreateKVXD"))->Value(), AutomationError);
  EXPECT_THROW(doc->Control(QStringLiteral("lbMissing")), MissingControl);
}

TEST_F(ControlsTest, CheckBoxValueAndEnabledLiveInTheFormField) {
  DocumentPtr doc = Form();
  // The lower-case name shows that check boxes are also found case-insensitively.
  std::shared_ptr<Control> allow = doc->Control(QStringLiteral("bcheckboxallow"));
  std::shared_ptr<Control> first = doc->Control(QStringLiteral("bCheckboxFirst"));
  EXPECT_EQ(allow->ControlKind(), Control::Kind::CheckBox);
  EXPECT_FALSE(allow->Value());
  EXPECT_TRUE(first->Value());
  EXPECT_TRUE(first->Enabled());
  allow->SetValue(true);
  first->SetValue(false);
  first->SetEnabled(false);
  // All three changes are made before saving, so the reopened document proves they were written to
  // the file and not only kept in memory.
  doc = SaveAndReopen(doc);
  EXPECT_TRUE(doc->Control(QStringLiteral("bCheckboxAllow"))->Value());
  EXPECT_FALSE(doc->Control(QStringLiteral("bCheckboxFirst"))->Value());
  EXPECT_FALSE(doc->Control(QStringLiteral("bCheckboxFirst"))->Enabled());
  // Through the form field collection, a checked box reads back as the result "1".
  EXPECT_EQ(doc->FormFields()->Item(QStringLiteral("bCheckboxAllow"))->Result(),
            QStringLiteral("1"));
  // Back colour belongs to labels, so setting it on a check box throws.
  EXPECT_THROW(doc->Control(QStringLiteral("bCheckboxAllow"))->SetBackColor(kWhite),
               AutomationError);
}

TEST_F(ControlsTest, TextFieldsAreFoundByTheirNameOrTheirBookmark) {
  DocumentPtr doc = Form();
  // There are four form fields, the two check boxes and the two text fields; labels are not
  // counted.
  EXPECT_EQ(doc->FormFields()->Count(), 4);
  EXPECT_EQ(doc->FormFields()->Item(QStringLiteral("EDTNAME"))->Result(), QStringLiteral("张三"));
  // bOuter is a bookmark, not a field name: it resolves to the field inside it, whose own Name
  // stays innerName.
  EXPECT_EQ(doc->FormFields()->Item(QStringLiteral("bOuter"))->Result(), QStringLiteral("inner"));
  EXPECT_EQ(doc->FormFields()->Item(QStringLiteral("bOuter"))->Name(), QStringLiteral("innerName"));
  doc->FormFields()->Item(QStringLiteral("edtName"))->SetResult(QStringLiteral("李四 Li"));
  doc->FormFields()->Item(QStringLiteral("bOuter"))->SetResult(QString());
  EXPECT_EQ(doc->FormFields()->Item(QStringLiteral("edtName"))->Result(),
            QStringLiteral("李四 Li"));
  // The inner field was just emptied, so this paragraph's text ends right after the new name.
  EXPECT_TRUE(doc->Content()->Text().contains(QStringLiteral("姓名：李四 Li\r")));
  doc = SaveAndReopen(doc);
  EXPECT_EQ(doc->FormFields()->Item(QStringLiteral("edtName"))->Result(),
            QStringLiteral("李四 Li"));
  // The empty result written through the bookmark survives the save under the field's own name,
  // and writing by that name reads back through the bookmark, so both names address one field.
  EXPECT_EQ(doc->FormFields()->Item(QStringLiteral("innerName"))->Result(), QString());
  doc->FormFields()->Item(QStringLiteral("innerName"))->SetResult(QStringLiteral("again"));
  EXPECT_EQ(doc->FormFields()->Item(QStringLiteral("bOuter"))->Result(), QStringLiteral("again"));
  EXPECT_THROW(doc->FormFields()->Item(QStringLiteral("edtMissing")), MissingControl);
}

TEST_F(ControlsTest, VariablesAreStoredWithTheDocument) {
  DocumentPtr doc = Form();
  std::shared_ptr<VariableCollection> vars = doc->Variables();
  EXPECT_EQ(vars->Count(), 1);
  // Variable names ignore case on lookup.
  EXPECT_EQ(vars->Item(QStringLiteral("awardtype"))->Value(), QStringLiteral("FMJ"));
  // The value carries CR LF and must come back unchanged after the save.
  vars->Add(QStringLiteral("SecurePW"), QStringLiteral("abc=\r\n"));
  // Names must be unique regardless of case, so adding securepw beside SecurePW throws.
  EXPECT_THROW(vars->Add(QStringLiteral("securepw"), QStringLiteral("x")), AutomationError);
  vars->Item(QStringLiteral("AwardType"))->SetValue(QStringLiteral("JBJ"));
  doc = SaveAndReopen(doc);
  vars = doc->Variables();
  // ASSERT stops the test before Item(2) is asked of a shorter collection; numeric indices are
  // 1-based, in the order the variables were added.
  ASSERT_EQ(vars->Count(), 2);
  EXPECT_EQ(vars->Item(2)->Name(), QStringLiteral("SecurePW"));
  EXPECT_EQ(vars->Item(2)->Value(), QStringLiteral("abc=\r\n"));
  EXPECT_EQ(vars->Item(1)->Value(), QStringLiteral("JBJ"));
  // After Delete the count drops, and looking up the name throws MissingVariable.
  vars->Item(QStringLiteral("SecurePW"))->Delete();
  EXPECT_EQ(vars->Count(), 1);
  EXPECT_THROW(vars->Item(QStringLiteral("SecurePW")), MissingVariable);
}

// A document built without variables starts at zero, and Add must create whatever storage the
// value needs to be there after reopening.
TEST_F(ControlsTest, VariablesOfADocumentWithoutCustomPropertiesCreateThem) {
  DocxWriter b;
  b.Paragraph(QStringLiteral("x"));
  DocumentPtr doc = Build(b);
  EXPECT_EQ(doc->Variables()->Count(), 0);
  doc->Variables()->Add(QStringLiteral("AwardYear"), QStringLiteral("2024"));
  doc = SaveAndReopen(doc);
  EXPECT_EQ(doc->Variables()->Item(QStringLiteral("AwardYear"))->Value(), QStringLiteral("2024"));
}

// The footer set before the first paragraph belongs to section 1; section 2 only links to it.
TEST_F(ControlsTest, FootersPerSectionAndTheCurrentPageFooterThroughTheSelection) {
  DocxWriter b;
  b.Footer(QStringLiteral("第一版 版本：1.000.000"));
  b.Paragraph(QStringLiteral("one"));
  b.SectionBreak();
  b.Paragraph(QStringLiteral("two"));
  DocumentPtr doc = Build(b);
  ASSERT_EQ(doc->Sections()->Count(), 2);
  std::shared_ptr<FooterCollection> footers = doc->Sections()->Item(1)->Footers();
  // Each section has three footers, indexed 1 to 3 by the wdHeaderFooter kinds, which the clearing
  // loop below walks.
  EXPECT_EQ(footers->Count(), 3);
  EXPECT_TRUE(footers->Item(wdHeaderFooterPrimary)->Exists());
  EXPECT_EQ(footers->Item(wdHeaderFooterPrimary)->Range()->Text(),
            QStringLiteral("第一版 版本：1.000.000\r"));
  // A footer never written reads as the empty string with no paragraph mark, unlike a written
  // footer that was later cleared.
  EXPECT_EQ(footers->Item(wdHeaderFooterFirstPage)->Range()->Text(), QString());
  // The second section shows the first one's footer.
  EXPECT_FALSE(doc->Sections()->Item(2)->Footers()->Item(wdHeaderFooterPrimary)->Exists());
  // Item(1) is the primary footer: section 2 has none of its own, yet its range reads section 1's
  // text.
  EXPECT_EQ(doc->Sections()->Item(2)->Footers()->Item(1)->Range()->Text(),
            QStringLiteral("第一版 版本：1.000.000\r"));
  // Clearing all six footer ranges, including section 2's linked ones, leaves section 1's primary
  // footer holding only its paragraph mark.
  for (int s = 1; s <= 2; ++s)
    for (int f = 1; f <= 3; ++f) doc->Sections()->Item(s)->Footers()->Item(f)->Range()->Delete();
  EXPECT_EQ(footers->Item(wdHeaderFooterPrimary)->Range()->Text(), QStringLiteral("\r"));

  // With the seek view on the current page's footer, the selection edits that footer; back in the
  // main document the selection holds no text, which shows nothing was typed into the body.
  doc->SetSeekView(wdSeekCurrentPageFooter);
  SelectionPtr s = doc->Selection();
  s->SetText(QStringLiteral("第一版  版本：1.1.5"));
  s->ParagraphFormat()->SetAlignment(wdAlignParagraphCenter);
  doc->SetSeekView(wdSeekMainDocument);
  EXPECT_EQ(s->Text(), QString());
  doc = SaveAndReopen(doc);
  RangePtr footer = doc->Sections()->Item(1)->Footers()->Item(wdHeaderFooterPrimary)->Range();
  // After reopening, the text is in section 1's primary footer, the footer the current page
  // showed.
  EXPECT_EQ(footer->Text(), QStringLiteral("第一版  版本：1.1.5\r"));
}

TEST_F(ControlsTest, TheCurrentPageFooterIsCreatedWhenTheDocumentHasNone) {
  DocxWriter b;
  b.Paragraph(QStringLiteral("one"));
  DocumentPtr doc = Build(b);
  // With no footer yet, the primary footer reads empty; seeking to it must create one, which then
  // exists after the save.
  EXPECT_EQ(doc->Sections()->Item(1)->Footers()->Item(1)->Range()->Text(), QString());
  doc->SetSeekView(wdSeekCurrentPageFooter);
  doc->Selection()->SetText(QStringLiteral("版本：1.000.000"));
  doc = SaveAndReopen(doc);
  EXPECT_TRUE(doc->Sections()->Item(1)->Footers()->Item(1)->Exists());
  EXPECT_EQ(doc->Sections()->Item(1)->Footers()->Item(1)->Range()->Text(),
            QStringLiteral("版本：1.000.000\r"));
}

}  // namespace
}  // namespace qelm::word
