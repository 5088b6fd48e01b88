// A document built and edited by the back end survives LibreOffice: it
// renders to PDF with its texts, and after LibreOffice has saved it as .docx
// again the back end reads back every bookmark, label, check box, form field,
// variable and the protection.
#include "support/libreoffice.h"
#include "support/qt_printers.h"
#include "word/wd_constants.h"
#include "word_fixture.h"

namespace qelm::word {
namespace {

using templates::DocxWriter;

// The same password protects the document in BuildAndEdit and unprotects it after LibreOffice has
// saved it.
const QString kPassword = QStringLiteral("5mto8ckb");

class LibreOfficeRoundTrip : public WordFixture {
 protected:
  void SetUp() override {
    // Each test is skipped on machines without the tools, instead of failing.
    if (!libreoffice::Available()) GTEST_SKIP() << "LibreOffice or poppler-utils are not installed";
  }

  // The nomination-like document, built, then edited through the object model.
  QString BuildAndEdit() {
    // The built document has a blue and a grey label, a text field with an empty result, and two
    // unchecked check boxes. It also has bookmarks before, around and after a three-row table with
    // at-least row heights, a footer and a variable.
    DocxWriter b;
    b.Paragraph(QStringLiteral("推荐书 "))
        .Label(QStringLiteral("lbCreateKVXD"), QStringLiteral("单击进行检查保护"), 0x0000FF);
    b.Paragraph(QStringLiteral("项目名称："))
        .Label(QStringLiteral("lbAwardItemName"), QStringLiteral("[单击录入修改]"), 0xC0C0C0);
    b.Paragraph(QStringLiteral("完成人：")).TextField(QStringLiteral("edtManName"), QString());
    b.Paragraph()
        .CheckBox(QStringLiteral("bCheckboxAllow"), false)
        .Text(QStringLiteral("同意评审结果 "))
        .CheckBox(QStringLiteral("bCheckboxFirst"), false)
        .Text(QStringLiteral("一等奖"));
    b.Paragraph().Bookmarked(QStringLiteral("bBeforeAwardInfo"), QStringLiteral("获奖情况"));
    b.BookmarkStart(QStringLiteral("btbAwardInfo"));
    auto t = b.Table({1200, 4000, 2400}, 3,
                     templates::RowHeight{templates::RowHeight::Rule::AtLeast, 400});
    t.Cell(1, 1).Text(QStringLiteral("序号"));
    t.Cell(1, 2).Text(QStringLiteral("奖项名称"));
    t.Cell(1, 3).Text(QStringLiteral("授奖部门"));
    b.BookmarkEnd(QStringLiteral("btbAwardInfo"));
    b.Paragraph().Bookmarked(QStringLiteral("bAfterAwardInfo"), QStringLiteral("完"));
    b.Footer(QStringLiteral("第一版"));
    b.Variable(QStringLiteral("AwardType"), QStringLiteral("FMJ"));
    const QString path = Write(b);

    DocumentPtr doc = Open(path);
    TablePtr table = doc->Tables()->Item(1);
    // Adding two rows before row 3 gives five rows. Rows 2 to 4 are then filled below.
    table->Rows()->Add(table->Rows()->Item(3));
    table->Rows()->Add(table->Rows()->Item(3));
    const QStringList awards = {QStringLiteral("国家科技进步奖"),
                                QStringLiteral("省科学技术奖 Provincial"),
                                QStringLiteral("市级奖励")};
    for (int r = 0; r < awards.size(); ++r) {
      table->Cell(r + 2, 1)->Range()->SetText(QString::number(r + 1));
      table->Cell(r + 2, 2)->Range()->SetText(awards[r]);
      table->Cell(r + 2, 3)->Range()->SetText(QStringLiteral("科技部"));
    }
    doc->Control(QStringLiteral("lbAwardItemName"))
        ->SetCaption(QStringLiteral("一种高强度复合材料"));
    // Only this label's colour changes; lbCreateKVXD must come back still 0x0000FF.
    doc->Control(QStringLiteral("lbAwardItemName"))->SetBackColor(0xFFFFFF);
    doc->Control(QStringLiteral("lbCreateKVXD"))->SetCaption(QStringLiteral("单击进行解除保护"));
    doc->Control(QStringLiteral("bCheckboxFirst"))->SetValue(true);
    doc->FormFields()->Item(QStringLiteral("edtManName"))->SetResult(QStringLiteral("张三丰"));
    // The variable is added after the build, so both written and added variables make the round
    // trip.
    doc->Variables()->Add(QStringLiteral("SecurePW"), QStringLiteral("c2VjcmV0"));
    // Protection comes after all edits. The document is then saved and closed, so LibreOffice
    // reads the finished file from disk.
    doc->Protect(wdAllowOnlyFormFields, true, kPassword, false, false);
    doc->Save();
    doc->Close();
    return path;
  }
};

TEST_F(LibreOfficeRoundTrip, RendersTheEditedTextsToPdf) {
  const libreoffice::RenderedPdf pdf =
      libreoffice::Render(BuildAndEdit(), dir_.filePath(QStringLiteral("pdf")));
  ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
  const QString& content = pdf.text;
  // The expected texts cover an edited caption, the field result, the added rows, a header cell
  // and the footer.
  for (const QString& expected :
       {QStringLiteral("推荐书"), QStringLiteral("单击进行解除保护"),
        QStringLiteral("一种高强度复合材料"), QStringLiteral("张三丰"),
        QStringLiteral("国家科技进步奖"), QStringLiteral("Provincial"), QStringLiteral("市级奖励"),
        QStringLiteral("授奖部门"), QStringLiteral("第一版")})
    EXPECT_TRUE(content.contains(expected)) << expected.toStdString() << " missing from:\n"
                                            << content.toStdString();
}

TEST_F(LibreOfficeRoundTrip, EverythingReadsBackAfterLibreOfficeSavedTheDocument) {
  const QString converted =
      libreoffice::SaveAsDocx(BuildAndEdit(), dir_.filePath(QStringLiteral("lo")));
  // SaveAsDocx gives an empty path when LibreOffice fails.
  ASSERT_FALSE(converted.isEmpty());
  DocumentPtr doc = Open(converted);

  // LibreOffice renames the bookmark around a text field: the field's name still finds it.
  for (const char* name : {"lbCreateKVXD", "lbAwardItemName", "bBeforeAwardInfo", "btbAwardInfo",
                           "bAfterAwardInfo", "bCheckboxAllow", "bCheckboxFirst", "edtManName"})
    EXPECT_TRUE(doc->Bookmarks()->Exists(QString::fromUtf8(name))) << name;
  EXPECT_EQ(doc->Control(QStringLiteral("lbCreateKVXD"))->Caption(),
            QStringLiteral("单击进行解除保护"));
  EXPECT_EQ(doc->Control(QStringLiteral("lbCreateKVXD"))->BackColor(), 0x0000FFu);
  EXPECT_EQ(doc->Control(QStringLiteral("lbAwardItemName"))->Caption(),
            QStringLiteral("一种高强度复合材料"));
  EXPECT_FALSE(doc->Control(QStringLiteral("bCheckboxAllow"))->Value());
  EXPECT_TRUE(doc->Control(QStringLiteral("bCheckboxFirst"))->Value());
  EXPECT_EQ(doc->FormFields()->Item(QStringLiteral("edtManName"))->Result(),
            QStringLiteral("张三丰"));
  EXPECT_EQ(doc->Variables()->Item(QStringLiteral("AwardType"))->Value(), QStringLiteral("FMJ"));
  EXPECT_EQ(doc->Variables()->Item(QStringLiteral("SecurePW"))->Value(),
            QStringLiteral("c2VjcmV0"));
  EXPECT_EQ(doc->ProtectionType(), wdAllowOnlyFormFields);

  TablePtr table =
      doc->Bookmarks()->Item(QStringLiteral("btbAwardInfo"))->Range()->Tables()->Item(1);
  ASSERT_EQ(table->Rows()->Count(), 5);
  RangePtr cell = table->Cell(3, 2)->Range();
  // Pulling End back by one drops the cell-end mark, so only the typed text is compared.
  cell->SetEnd(cell->End() - 1);
  EXPECT_EQ(cell->Text(), QStringLiteral("省科学技术奖 Provincial"));
  // And it can be worked on again: the password LibreOffice kept still opens it.
  doc->Unprotect(kPassword);
  EXPECT_EQ(doc->ProtectionType(), wdNoProtection);
  // Editing after Unprotect, then saving and reopening, shows that the back end can save over the
  // file LibreOffice wrote.
  doc->FormFields()->Item(QStringLiteral("edtManName"))->SetResult(QStringLiteral("李四"));
  doc = SaveAndReopen(doc);
  EXPECT_EQ(doc->FormFields()->Item(QStringLiteral("edtManName"))->Result(),
            QStringLiteral("李四"));
}

}  // namespace
}  // namespace qelm::word
