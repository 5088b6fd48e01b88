// callMain for a positive tag on an FMJ nomination, through the real dialogs:
// the summary text dialog (tags 3 and 9 share TFrmTextArea), the refusal of a
// second dialog class, the protected document and the tags beyond MaxIndex.
#include "dialog_fixture.h"
#include "dialogs/form_exchange.h"
#include "dialogs/frm_text_area.h"
#include "host/mutex_record.h"
#include "support/qt_printers.h"

#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace qelm::testing {
namespace {

// The part name and table kind that together address the summary text in the document.
// WriteSummary and the read-back checks must use the same pair.
const QString kSummaryPart = QStringLiteral("fmjProjectSummary");
const QString kFixedRows = QStringLiteral("SingleTableFixedRows");
// The message expected when CallMain asks for a dialog of another class while one is still open.
// It is compared whole, so it must match the dialog's text exactly.
const QString kOtherOpen = QStringLiteral("您已经打开了一个填写窗口，请先填写完已打开的窗口");

class FormDispatchTest : public DialogFixture {
 protected:
  // Seeds the document before CallMain so the dialog has text to load. The value goes under the
  // textPagesContent key of the fixed-rows table.
  void WriteSummary(const QString& text) {
    PartList values;
    values.setValue(QStringLiteral("textPagesContent"), text);
    WritePart(kSummaryPart, kFixedRows, values);
  }
  // Looks the open text dialog up by object name. It returns null once the dialog is closed, which
  // is how the tests tell a saved or cancelled dialog from one still open.
  TFrmTextArea* TextDialog() { return Window<TFrmTextArea>(QStringLiteral("FrmTextArea")); }
  // Calls TextDialog each time, so it may only be used while the dialog is open.
  QPlainTextEdit* Memo() {
    return TextDialog()->findChild<QPlainTextEdit*>(QStringLiteral("mmoTextArea"));
  }
  // Reads the whole file as bytes, so a cancelled dialog can be checked to leave the document
  // unchanged byte for byte. A file that cannot be opened reads as an empty array.
  static QByteArray Contents(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }
  // Clicks a named button of the text dialog with a real mouse event, so its slots run as they
  // would for a person.
  void Click(const char* button) {
    QTest::mouseClick(TextDialog()->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
  }
};

TEST_F(FormDispatchTest, SummaryOpensWithTheDocumentTextAndOkWritesItBack) {
  // The stored text uses CR LF. The memo must show it with LF only, and the write-back is compared
  // line by line through SplitLines.
  WriteSummary(QStringLiteral("本项目研究了一种新的方法。\r\n第二段。"));
  CallMain(3);
  ASSERT_NE(TextDialog(), nullptr);
  EXPECT_EQ(TextDialog()->windowTitle(), QStringLiteral("推荐书文字填写"));
  EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("本项目研究了一种新的方法。\n第二段。"));
  // A nonzero TFrmTextAreaMutex field marks the dialog as open in the shared record. It must drop
  // back to 0 once OK saves and closes.
  EXPECT_NE(*Ctx().MutexRecord.Field(QStringLiteral("TFrmTextAreaMutex")), 0);

  Memo()->setPlainText(QStringLiteral("改写后的综述。\n第二行。"));
  Click("btnOk");
  EXPECT_EQ(TextDialog(), nullptr) << "the dialog closes after saving";
  EXPECT_EQ(*Ctx().MutexRecord.Field(QStringLiteral("TFrmTextAreaMutex")), 0);
  EXPECT_EQ(
      SplitLines(ReadPart(kSummaryPart, kFixedRows).value(QStringLiteral("textPagesContent"))),
      QStringList({QStringLiteral("改写后的综述。"), QStringLiteral("第二行。")}));
  // No message at all may have been shown along the way.
  EXPECT_TRUE(ui_->texts().isEmpty()) << ui_->texts().join(u'|').toStdString();
}

TEST_F(FormDispatchTest, ADialogOpenedAndCancelledLeavesTheNominationFileAsItWas) {
  WriteSummary(QStringLiteral("综述。"));
  // File info and bytes are taken before the dialog opens. Cancel must leave the file untouched,
  // not merely rewrite the same contents, so the modification time and metadata-change time are
  // compared as well.
  const QFileInfo before(path_);
  const QByteArray bytes = Contents(path_);
  CallMain(3);
  ASSERT_NE(TextDialog(), nullptr);
  Memo()->setPlainText(QStringLiteral("不保存的改动。"));
  Click("BtnCancel");
  EXPECT_EQ(TextDialog(), nullptr);
  const QFileInfo after(path_);
  EXPECT_EQ(Contents(path_), bytes);
  EXPECT_EQ(after.lastModified(), before.lastModified());
  EXPECT_EQ(after.fileTime(QFileDevice::FileMetadataChangeTime),
            before.fileTime(QFileDevice::FileMetadataChangeTime));
}

TEST_F(FormDispatchTest, MemoLimitsCutTheTextWithTheInformationBox) {
  CallMain(3);
  ASSERT_NE(TextDialog(), nullptr);
  // Exactly 1200 characters is the limit for tag 3 and raises no box.
  Memo()->setPlainText(QString(1200, u'字'));
  EXPECT_TRUE(ui_->entries().empty()) << "1200 characters are within the limit";
  Memo()->moveCursor(QTextCursor::End);
  // One more key makes 1201 characters. The dialog cuts the text, and the expected length
  // afterwards is 1199.
  QTest::keyClick(Memo(), Qt::Key_A);
  EXPECT_EQ(Memo()->toPlainText().size(), 1199);
  ASSERT_EQ(ui_->entries().size(), 1u);
  const auto& box = ui_->entries()[0];
  EXPECT_EQ(box.kind, RecordingUiService::Kind::Information);
  EXPECT_EQ(box.caption, QStringLiteral("输入超出限制提示"));
  EXPECT_EQ(
      box.text,
      QStringLiteral(
          "对不起，您的输入长度超出1200个字，请您检查后重新输入，系统已为您自动去除多出的字符。"));
  // Only the start of the box's extra text is checked.
  EXPECT_TRUE(box.extra.startsWith(
      QStringLiteral("对不起，尊敬的用户，出现现在这个提示可能如下原因：\n\r一、")));

  // The length box is cleared so that the line limit's box is counted on its own.
  ui_->Clear();
  QStringList lines;
  // 43 lines is one more than the 42 allowed. Setting them at once must keep the first 42 and drop
  // the 43rd.
  for (int i = 1; i <= 43; ++i) lines << QStringLiteral("第%1行").arg(i);
  Memo()->setPlainText(lines.join(u'\n'));
  EXPECT_EQ(Memo()->toPlainText(), lines.mid(0, 42).join(u'\n'));
  ASSERT_EQ(ui_->entries().size(), 1u);
  EXPECT_EQ(
      ui_->entries()[0].text,
      QStringLiteral("为了使得您填报的数据在推荐书中可以显示较好的效果，本项填写时行数最多为42行，"
                     "现在您的数据已经超出此限制，系统为您自动去除多余的行"));
  // Unlike the length box, the line limit's box carries no extra text.
  EXPECT_TRUE(ui_->entries()[0].extra.isEmpty());
}

TEST_F(FormDispatchTest, TheRecommendingUnitsOpinionHasItsOwnLimits) {
  // Tag 9 opens the same TFrmTextArea class as tag 3, but with a 600 character limit and a 14 line
  // limit.
  CallMain(9);
  ASSERT_NE(TextDialog(), nullptr);
  // 601 characters, one over 600, ends at 599, just as 1201 ended at 1199 for tag 3.
  Memo()->setPlainText(QString(601, u'意'));
  EXPECT_EQ(Memo()->toPlainText().size(), 599);
  EXPECT_EQ(
      ui_->texts(),
      QStringList({QStringLiteral(
          "对不起，您的输入长度超出600个字，请您检查后重新输入，系统已为您自动去除多出的字符。")}));
  ui_->Clear();
  // 15 single-letter lines, of which 14 remain.
  Memo()->setPlainText(QStringLiteral("a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl\nm\nn\no"));
  EXPECT_EQ(SplitLines(Memo()->toPlainText()).size(), 14);
}

TEST_F(FormDispatchTest, BlankTextIsRefusedAndTheDialogStaysOpenAndMarked) {
  CallMain(3);
  ASSERT_NE(TextDialog(), nullptr);
  // Only spaces and line breaks: this counts as blank and is refused with the fill-in message. The
  // dialog and its mutex field stay set until Cancel.
  Memo()->setPlainText(QStringLiteral("  \n \n"));
  Click("btnOk");
  EXPECT_EQ(ui_->texts(), QStringList({QStringLiteral("请填写信息")}));
  ASSERT_NE(TextDialog(), nullptr);
  EXPECT_NE(*Ctx().MutexRecord.Field(QStringLiteral("TFrmTextAreaMutex")), 0);
  Click("BtnCancel");
  EXPECT_EQ(TextDialog(), nullptr);
  EXPECT_EQ(*Ctx().MutexRecord.Field(QStringLiteral("TFrmTextAreaMutex")), 0);
}

TEST_F(FormDispatchTest, TextNoDocumentCanHoldIsRefusedAndNothingIsWritten) {
  WriteSummary(QStringLiteral("原来的综述。"));
  CallMain(3);
  ASSERT_NE(TextDialog(), nullptr);
  // U+FFFF has three characters before it, so the message must name position 4. OK is refused, and
  // after Cancel the stored summary is compared to show nothing was written.
  Memo()->setPlainText(QStringLiteral("粘贴的") + QChar(0xFFFF) + QStringLiteral("文字"));
  Click("btnOk");
  EXPECT_EQ(ui_->texts(),
            QStringList({QStringLiteral(
                "您填写的内容中第4个字符（U+FFFF）无法保存到推荐书中，请删除后再保存")}));
  ASSERT_NE(TextDialog(), nullptr) << "stays open with the text";
  Click("BtnCancel");
  EXPECT_EQ(ReadPart(kSummaryPart, kFixedRows).value(QStringLiteral("textPagesContent")),
            QStringLiteral("原来的综述。"));
}

TEST_F(FormDispatchTest, OpenDialogIsBroughtForwardForItsClassAndRefusedForAnother) {
  CallMain(3);
  TFrmTextArea* first = TextDialog();
  ASSERT_NE(first, nullptr);
  Memo()->setPlainText(QStringLiteral("正在填写"));

  // Tag 9 maps to the same class, so CallMain returns the window already open. The pointer is the
  // same, FnTag is still 3, and the typed text is kept rather than reloaded for tag 9.
  CallMain(9);  // the same class: the open dialog again, with its content
  EXPECT_EQ(TextDialog(), first);
  EXPECT_EQ(first->FnTag, 3);
  EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("正在填写"));

  // Tag 10 needs another class while the text dialog is open. Only the refusal message appears,
  // and still just one window is visible.
  CallMain(10);  // another class
  EXPECT_EQ(ui_->texts(), QStringList({kOtherOpen}));
  EXPECT_EQ(Window(QStringLiteral("FrmIntellectualProperty")), nullptr);
  EXPECT_EQ(VisibleWindows(), 1);

  Click("BtnCancel");
  ui_->Clear();
  // After Cancel the class is free again, and tag 10 opens without a message.
  CallMain(10);  // free again once the text dialog is closed
  EXPECT_NE(Window(QStringLiteral("FrmIntellectualProperty")), nullptr);
  EXPECT_TRUE(ui_->texts().isEmpty());
}

TEST_F(FormDispatchTest, ProtectedDocumentIsRefusedWithTheInformationBox) {
  {
    auto doc = CreateRecommendation(QStringLiteral("FMJ"), path_, Ctx().ProfileInfoStr, 0);
    doc->SetUserPasswd(QStringLiteral("secret"));
    doc->RecoverPartSubmitWordFile();  // the submitted state: read-only, "单击进行解除保护"
    doc->Release();
  }
  CallMain(3);
  // A protected document opens no window and shows one information box. The total mutex count
  // stays 0, so no open marker is left behind.
  EXPECT_EQ(VisibleWindows(), 0);
  ASSERT_EQ(ui_->entries().size(), 1u);
  const auto& box = ui_->entries()[0];
  EXPECT_EQ(box.kind, RecordingUiService::Kind::Information);
  EXPECT_EQ(box.caption, QStringLiteral("信息提示"));
  EXPECT_EQ(box.text, QStringLiteral("文档受到保护，请先”解除保护“"));
  EXPECT_EQ(box.extra, QStringLiteral("文档已经经过密码保护，您需要首先单击第一页的”单击进行解除保"
                                      "护“,然后输入密码，正确后才能进行修改。"));
  EXPECT_EQ(GetTotalMutex(), 0);
}

TEST_F(FormDispatchTest, TagsBeyondTheProfileAndMissingDocumentsOpenNothing) {
  // Tag 11 lies beyond the FMJ profile, so nothing opens and no box is shown.
  CallMain(11);
  EXPECT_EQ(VisibleWindows(), 0);
  EXPECT_TRUE(ui_->entries().empty());

  // Hands the host a file name that does not exist, for FMJ. CallMain then opens nothing and
  // leaves no marker.
  GetStr(QStringLiteral("不存在.docx"), QStringLiteral("FMJ"));
  CallMain(3);
  EXPECT_EQ(VisibleWindows(), 0);
  EXPECT_EQ(GetTotalMutex(), 0) << "no marker is left for a dialog that was never shown";
}

TEST_F(FormDispatchTest, DialogThatCannotBeCreatedGivesErrorOne) {
  // A first dialog is opened and cancelled, so an earlier window exists that could be shown in the
  // new one's place.
  CallMain(3);
  Click("BtnCancel");
  Ctx().Registry.Clear();  // no dialog class can be found now
  CallMain(10);
  // With the registry emptied, creating the tag 10 dialog fails with the text error 1 and no
  // window becomes visible.
  EXPECT_EQ(ui_->texts(), QStringList({QStringLiteral("error 1")}));
  EXPECT_EQ(VisibleWindows(), 0) << "the earlier dialog is not shown in its place";
}

TEST_F(FormDispatchTest, EveryDialogOfTheProfileThatExistsIsRegistered) {
  // Each name has the form unit name, a dot, class name. Any name not found is reported by name
  // through the streamed message.
  for (const char* name :
       {"uFrmTextArea.TFrmTextArea", "uFrmIntellectualProperty.TFrmIntellectualProperty",
        "uFrmRecommend.TFrmRecommend", "uSubjectCategory.TFrmSubjectCategory",
        "uFrmMainCompletePerson.TFrmMainCompleteMen", "uFrmCompleteUnitInfo.TFrmCompleteUnitInfo"})
    EXPECT_TRUE((Ctx().Registry.Contains<TKVXSingleFrmInfo, QWidget*>(QString::fromLatin1(name))))
        << name;
}

}  // namespace
}  // namespace qelm::testing
