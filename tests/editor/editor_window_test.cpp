// The editor's window on an FMJ nomination, driven as a nominator drives it:
// a click on a placeholder opens its part's dialog and the parts panel shows
// the part complete after OK; form fields are edited in place; a protected
// nomination refuses edits; the toolbar's submission and unprotect are wired.
#include "editor_fixture.h"

#include "document/recommendation_operations.h"
#include "document/word_recommendation.h"
#include "support/form_driving.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidgetItem>

namespace qelm::testing {
namespace {

using editor::EditorWindow;
using editor::SceneText;

// Each test starts with the editor's window open on a new FMJ nomination.
class EditorWindowTest : public EditorFixture {
 protected:
  void SetUp() override { OpenWindow(QStringLiteral("FMJ")); }

  // Reads a form field's result from the document itself, so a check sees what was written rather
  // than what the view shows.
  QString FieldText(const QString& name) {
    return window_->nomination()->document()->FormFields()->Item(name)->Result();
  }
  // The dialogs shown modally so far, by object name.
  QStringList ModalDialogs() const {
    // Keeps only the recorded entries of the modal kind, in the order they were shown. Their
    // captions hold the dialogs' object names.
    QStringList names;
    for (const RecordingUiService::Entry& e : ui_->entries())
      if (e.kind == RecordingUiService::Kind::Modal) names << e.caption;
    return names;
  }
};

// The text dialog's OK must both write the summary and turn part 3, the summary's part, from 未完成
// to 已完成.
TEST_F(EditorWindowTest, PlaceholderOpensItsDialogAndThePanelShowsThePartFilledAfterOk) {
  EXPECT_EQ(window_->windowTitle(),
            QStringLiteral("推荐书填写 — ") + QDir::toNativeSeparators(path_));
  EXPECT_EQ(StateOfTag(3), QStringLiteral("未完成"));
  ClickPage(SceneText::Kind::Label, QStringLiteral("lbSummary"));
  auto* dialog = Window(QStringLiteral("FrmTextArea"));
  ASSERT_NE(dialog, nullptr) << "the summary placeholder opens the text dialog";
  EXPECT_EQ(dialog->parentWidget(), window_.get()) << "it stays above the editor's window";
  dialog->findChild<QPlainTextEdit*>(QStringLiteral("mmoTextArea"))
      ->setPlainText(QStringLiteral("本项目研究了一种新的水稻育种方法。"));
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
  QApplication::processEvents();
  // The dialog is gone after OK, and no message was shown along the way.
  EXPECT_EQ(Window(QStringLiteral("FrmTextArea")), nullptr);
  EXPECT_EQ(StateOfTag(3), QStringLiteral("已完成"));
  bool shown = false;
  // Searches every text of every page of the scene, so the result does not depend on which page
  // the summary falls on.
  for (const editor::ScenePage& page : View()->scene().pages)
    for (const SceneText& t : page.texts)
      shown = shown || t.text.contains(QStringLiteral("水稻育种方法"));
  EXPECT_TRUE(shown) << "the pages show the text after OK";
  EXPECT_TRUE(ui_->texts().isEmpty()) << ui_->texts().join(u'|').toStdString();
}

// Parts 1 and 2 share one check of the basic information. Filling only the subject name and code
// must complete part 2 while part 1 stays incomplete.
TEST_F(EditorWindowTest, PartsSharingTheBasicInformationAreJudgedByTheirOwnValuesAndSayWhy) {
  // The recommending unit's part (1) and the subject categories (2) share the
  // check of the basic information; each is complete once its own values are.
  EXPECT_EQ(StateOfTag(2), QStringLiteral("未完成"));
  window_->nomination()
      ->document()
      ->Control(QStringLiteral("SubjectCategoryName1"))
      ->SetCaption(QStringLiteral("数学"));
  // and its code, in the cell beside it, as the subject dialog writes both
  window_->nomination()->document()->Tables()->Item(1)->Cell(7, 4)->Range()->SetText(
      QStringLiteral("110"));
  // The document was edited directly, not through the window, so the parts are checked again by
  // hand.
  window_->CheckParts();
  EXPECT_EQ(StateOfTag(2), QStringLiteral("已完成"));
  EXPECT_EQ(StateOfTag(1), QStringLiteral("未完成"));
  // Under the help line, what is missing.
  const auto& parts = window_->nomination()->parts().parts();
  for (int row = 0; row < parts.size(); ++row) {
    if (parts[row].tag != 1) continue;
    QTreeWidgetItem* item = window_->partsPanel()->topLevelItem(row);
    // At least two children: the help line and at least one line saying what is missing.
    ASSERT_GE(item->childCount(), 2);
    QStringList lines;
    for (int i = 0; i < item->childCount(); ++i) lines << item->child(i)->text(0);
    EXPECT_TRUE(lines.join(u'|').contains(QStringLiteral("没有填写")))
        << lines.join(u'|').toStdString();
  }
}

// Only the grade of the first award entry is filled in, so the award's name is the missing value.
TEST_F(EditorWindowTest, AFailingValueIsNamedByItsCaption) {
  // An award entry holding its grade only: its award's name (the first value
  // the check reads) is missing, and the panel names it as the nomination does.
  window_->nomination()->document()->Tables()->Item(6)->Cell(2, 4)->Range()->SetText(
      QStringLiteral("一等奖"));
  window_->CheckParts();
  EXPECT_EQ(StateOfTag(5), QStringLiteral("未完成"));
  QTreeWidgetItem* item = window_->partsPanel()->topLevelItem(RowOfTag(5));
  QStringList lines;
  for (int i = 0; i < item->childCount(); ++i) lines << item->child(i)->text(0);
  EXPECT_TRUE(lines.join(u'|').contains(QStringLiteral("第1项的奖项名称")))
      << lines.join(u'|').toStdString();
  // The missing value is named by its caption, not by a generic phrase about the content.
  EXPECT_FALSE(lines.join(u'|').contains(QStringLiteral("填写的内容")))
      << lines.join(u'|').toStdString();
}

TEST_F(EditorWindowTest, ListPlaceholderAndPanelOpenTheirDialogs) {
  ClickPage(SceneText::Kind::Label, QStringLiteral("bIntellectualName"));
  auto* list = Window(QStringLiteral("FrmIntellectualProperty"));
  ASSERT_NE(list, nullptr);
  list->close();
  QApplication::processEvents();
  // The panel's row of the summary scrolls to it and opens its dialog.
  const auto& parts = window_->nomination()->parts().parts();
  for (int row = 0; row < parts.size(); ++row)
    if (parts[row].tag == 3) Q_EMIT window_->partsPanel()->partActivated(row);
  EXPECT_NE(Window(QStringLiteral("FrmTextArea")), nullptr);
}

TEST_F(EditorWindowTest, FormFieldIsEditedInPlace) {
  // An empty field opens an empty line editor. Return writes the typed text and closes the editor.
  ClickPage(SceneText::Kind::Field, QStringLiteral("bProjectName"));
  QLineEdit* editor = View()->fieldEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QString()) << "an empty field opens empty";
  Type(editor, QStringLiteral("新型水稻育种技术"));
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(FieldText(QStringLiteral("bProjectName")), QStringLiteral("新型水稻育种技术"));
  EXPECT_EQ(View()->fieldEditor(), nullptr);

  // Escape drops what was typed; Tab keeps it.
  ClickPage(SceneText::Kind::Field, QStringLiteral("bProjectName"));
  ASSERT_NE(View()->fieldEditor(), nullptr);
  EXPECT_EQ(View()->fieldEditor()->text(), QStringLiteral("新型水稻育种技术"));
  Type(View()->fieldEditor(), QStringLiteral("错"));
  // Escape drops the typed 错, so the field keeps the text from before.
  QTest::keyClick(View()->fieldEditor(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(FieldText(QStringLiteral("bProjectName")), QStringLiteral("新型水稻育种技术"));
  ClickPage(SceneText::Kind::Field, QStringLiteral("bKeywords"));
  ASSERT_NE(View()->fieldEditor(), nullptr);
  QTest::keyClicks(View()->fieldEditor(), QStringLiteral("rice; breeding"));
  // Tab commits like Return does.
  QTest::keyClick(View()->fieldEditor(), Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(FieldText(QStringLiteral("bKeywords")), QStringLiteral("rice; breeding"));

  // A field's length limit holds while typing.
  View()->EditField(QStringLiteral("bKeywords"), QString(), 5);
  QTest::keyClicks(View()->fieldEditor(), QStringLiteral("abcdefgh"));
  EXPECT_EQ(View()->fieldEditor()->text(), QStringLiteral("abcde"));
  EXPECT_TRUE(ui_->texts().isEmpty()) << ui_->texts().join(u'|').toStdString();
}

TEST_F(EditorWindowTest, APastedCharacterTheDocumentCannotHoldIsRefusedAndTheFieldKept) {
  ClickPage(SceneText::Kind::Field, QStringLiteral("bProjectName"));
  ASSERT_NE(View()->fieldEditor(), nullptr);
  // setText puts in U+FFFF, which typing could not. The message counts from 1, so 水稻 plus it makes
  // it the 3rd character.
  View()->fieldEditor()->setText(QStringLiteral("水稻") + QChar(0xFFFF));  // as a paste does
  QTest::keyClick(View()->fieldEditor(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(ui_->texts(),
            QStringList(QStringLiteral(
                "您填写的内容中第3个字符（U+FFFF）无法保存到推荐书中，请删除后再保存")));
  // Nothing was written: the field does not start with the refused text.
  EXPECT_NE(FieldText(QStringLiteral("bProjectName")).left(2), QStringLiteral("水稻"));
}

TEST_F(EditorWindowTest, OneRecommendedGradeAtATimeIsTickedByAClick) {
  // Lists the grade boxes that are ticked, in a fixed order, by reading each control's value.
  auto ticked = [&] {
    QStringList boxes;
    for (const char* name : {"bCheckboxAllow", "bCheckboxFirst", "bCheckboxSecond"})
      if (window_->nomination()->document()->Control(QLatin1String(name))->Value())
        boxes << QLatin1String(name);
    return boxes;
  };
  ASSERT_EQ(ticked(), QStringList());
  ClickPage(SceneText::Kind::CheckBox, QStringLiteral("bCheckboxFirst"));
  EXPECT_EQ(ticked(), QStringList({QStringLiteral("bCheckboxFirst")}));
  // Ticking the other grade clears the first: the nomination asks for one.
  ClickPage(SceneText::Kind::CheckBox, QStringLiteral("bCheckboxSecond"));
  EXPECT_EQ(ticked(), QStringList({QStringLiteral("bCheckboxSecond")}));
  ClickPage(SceneText::Kind::CheckBox, QStringLiteral("bCheckboxAllow"));
  EXPECT_EQ(ticked(), QStringList({QStringLiteral("bCheckboxAllow")}));
  // A ticked box is cleared by a click, the others left clear.
  ClickPage(SceneText::Kind::CheckBox, QStringLiteral("bCheckboxAllow"));
  EXPECT_EQ(ticked(), QStringList());
}

TEST_F(EditorWindowTest, TitlePageShowsTheAwardYear) {
  QStringList firstPage;
  for (const SceneText& t : View()->scene().pages.at(0).texts) firstPage << t.text;
  EXPECT_TRUE(firstPage.join(QString()).contains(QStringLiteral("（2026年度）")))
      << firstPage.join(u'|').toStdString();
}

TEST_F(EditorWindowTest, ProtectedNominationRefusesEditsAndItsButtonUnprotects) {
  {
    // Protects the nomination on disk with a password through the document layer, outside the
    // window. Refresh then reloads it.
    auto doc = CreateRecommendation(QStringLiteral("FMJ"), path_, Ctx().ProfileInfoStr, 0);
    doc->SetUserPasswd(QStringLiteral("secret"));
    doc->RecoverPartSubmitWordFile();
    doc->Release();
  }
  window_->Refresh();
  ClickPage(SceneText::Kind::Field, QStringLiteral("bProjectName"));
  EXPECT_EQ(View()->fieldEditor(), nullptr);
  // One message, the protection notice, and no field editor.
  ASSERT_EQ(ui_->entries().size(), 1u);
  EXPECT_EQ(ui_->entries()[0].text, QStringLiteral("文档受到保护，请先”解除保护“"));
  ClickPage(SceneText::Kind::Label, QStringLiteral("lbCreateKVXD"));
  EXPECT_EQ(ModalDialogs(), QStringList{QStringLiteral("FrmUncheckProtect")})
      << "the title page's button of a protected nomination unprotects it";
}

// Submit opens FrmSubmission and unprotect opens FrmUncheckProtect. The title page's button of
// this unprotected nomination opens FrmSubmission again.
TEST_F(EditorWindowTest, SubmissionAndUnprotectAreWiredThroughCallMain) {
  window_->action("actSubmit")->trigger();
  window_->action("actUnprotect")->trigger();
  ClickPage(SceneText::Kind::Label, QStringLiteral("lbCreateKVXD"));
  EXPECT_EQ(ModalDialogs(),
            (QStringList{QStringLiteral("FrmSubmission"), QStringLiteral("FrmUncheckProtect"),
                         QStringLiteral("FrmSubmission")}));
}

TEST_F(EditorWindowTest, NewNominationOfTheChosenTypeOpensAndIsRemembered) {
  const QString folder = dir_.filePath(QStringLiteral("new"));
  // The new-nomination dialog is filled with JBJ, 2025 and a new folder. Returning 1 accepts it.
  ui_->SetModalHandler([&](QObject* dialog) {
    auto* award = dialog->findChild<QComboBox*>(QStringLiteral("cmbAwardType"));
    award->setCurrentIndex(award->findData(QStringLiteral("JBJ")));
    dialog->findChild<QSpinBox*>(QStringLiteral("edtAwardYear"))->setValue(2025);
    dialog->findChild<QLineEdit*>(QStringLiteral("edtFolder"))->setText(folder);
    return 1;
  });
  window_->action("actNew")->trigger();
  // Waits for the recent-files list, which is written after the pages are painted.
  Settle();  // the recent list is written after the pages are painted
  const QString made = QDir(folder).filePath(templates::NominationFileName());
  opened_ << made;
  ASSERT_EQ(window_->nomination()->path(), made);
  EXPECT_EQ(window_->nomination()->awardType(), QStringLiteral("JBJ"));
  EXPECT_EQ(window_->nomination()->awardYear(), 2025);
  EXPECT_EQ(Ctx().AwardCode, QStringLiteral("JBJ"));
  // The recent list puts the newest first: the new file, then the nomination the fixture opened.
  EXPECT_EQ(EditorWindow::RecentFiles().mid(0, 2), QStringList({made, path_}));
  // A second new nomination in the same folder is refused: nothing is overwritten.
  ui_->SetModalHandler([&](QObject* dialog) {
    dialog->findChild<QLineEdit*>(QStringLiteral("edtFolder"))->setText(folder);
    // This time the dialog's own OK is clicked, so the window's check of the folder runs. It
    // refuses the folder and shows a message.
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
    return qobject_cast<QDialog*>(dialog)->result();
  });
  window_->action("actNew")->trigger();
  ASSERT_FALSE(ui_->texts().isEmpty());
  EXPECT_TRUE(ui_->texts().last().startsWith(QStringLiteral("这个文件夹中已经有一份推荐书")))
      << ui_->texts().last().toStdString();
}

TEST_F(EditorWindowTest, ZoomFitAndPageCounter) {
  window_->resize(1000, 800);
  QApplication::processEvents();
  window_->action("actFitWidth")->trigger();
  // Page width in pixels is points × zoom × dpi / 72. Fit-width must make it the viewport width
  // less 32, within 2 px; for example, a 968 px viewport gives a 936 px page.
  const double pagePx =
      View()->scene().pages[0].size.width() * View()->zoom() * View()->logicalDpiX() / 72.0;
  EXPECT_NEAR(pagePx, View()->viewport()->width() - 32, 2);
  auto* counter = window_->findChild<QLabel*>(QStringLiteral("pageCounter"));
  EXPECT_TRUE(
      counter->text().startsWith(QStringLiteral("第 1 页 / 共 %1 页").arg(View()->PageCount())))
      << counter->text().toStdString();
  View()->ScrollToPosition(window_->nomination()
                               ->document()
                               ->Bookmarks()
                               ->Item(QStringLiteral("bBeforeIntellectualProperty"))
                               ->Range()
                               ->Start());
  // Scrolling to the intellectual property bookmark lands past page 5, and the counter follows the
  // current page.
  EXPECT_GT(View()->CurrentPage(), 5);
  EXPECT_TRUE(counter->text().startsWith(QStringLiteral("第 %1 页").arg(View()->CurrentPage())));
}

}  // namespace
}  // namespace qelm::testing
