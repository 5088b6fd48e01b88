// A page-limited part typed in place, as a clerk types it: a click in the
// part's box puts the caret there; Latin text is typed, Chinese committed by
// the input method, HTML from another program pasted (bold, italic,
// superscript and subscript kept, the rest dropped), bold set, a picture
// inserted with its caption; undo and redo step through it; the text read
// back from the saved file through the document layer is what was typed.
// A part typed past its page limit is marked in the panel at once, as the
// check marks it, and undo brings it back.
#include "editor_fixture.h"

#include "word/docx/package.h"
#include "word/docx/package_parts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

namespace qelm::testing {
namespace {

using word::RichText;
using word::VerticalAlign;

class TextEditingTest : public EditorFixture {
 protected:
  void SetUp() override { OpenWindow(QStringLiteral("FMJ")); }
};

const QString kInvention = QStringLiteral("fmjProjectTechnologyInvention");

// The image parts of a document file, after checking that its package holds
// together: every part a relationship names is there, every part has its
// content type and every content type override names a part. `imageLinks`
// receives the number of image relationships.
QStringList ImageParts(const QString& path, int* imageLinks) {
  const word::docx::Package package = word::docx::Package::Read(path);
  QStringList extensions, images;
  *imageLinks = 0;
  QXmlStreamReader types(package.Entry(QStringLiteral("[Content_Types].xml")));
  QStringList overrides;
  while (types.readNextStartElement() || !types.atEnd()) {
    if (!types.isStartElement()) continue;
    if (types.name() == QLatin1String("Default"))
      extensions << types.attributes().value(QLatin1String("Extension")).toString().toLower();
    if (types.name() == QLatin1String("Override"))
      overrides << types.attributes().value(QLatin1String("PartName")).toString().mid(1);
  }
  for (const QString& name : overrides) EXPECT_TRUE(package.Has(name)) << name.toStdString();
  for (const QString& name : package.Names()) {
    if (name == QLatin1String("[Content_Types].xml")) continue;
    EXPECT_TRUE(overrides.contains(name) || extensions.contains(name.section(u'.', -1).toLower()))
        << name.toStdString() << " has no content type";
    if (name.startsWith(QLatin1String("word/media/"))) images << name;
    if (!name.endsWith(QLatin1String(".rels"))) continue;
    QXmlStreamReader rels(package.Entry(name));
    while (!rels.atEnd()) {
      if (rels.readNext() != QXmlStreamReader::StartElement ||
          rels.name() != QLatin1String("Relationship"))
        continue;
      const QXmlStreamAttributes a = rels.attributes();
      if (a.value(QLatin1String("TargetMode")) == QLatin1String("External")) continue;
      const QString target =
          word::docx::ResolveTarget(word::docx::FolderOf(word::docx::FolderOf(name)),
                                    a.value(QLatin1String("Target")).toString());
      EXPECT_TRUE(package.Has(target)) << name.toStdString() << " names " << target.toStdString();
      if (a.value(QLatin1String("Type")).endsWith(QLatin1String("/image"))) ++*imageLinks;
    }
  }
  return images;
}

TEST_F(TextEditingTest, TypingPastingAPictureAndUndoLandInTheDocument) {
  ClickInto(kInvention);
  ASSERT_TRUE(Text()->active()) << "a click in the part's box puts the caret there";
  EXPECT_EQ(Text()->part().partName, kInvention);
  QTest::keyClicks(View(), QStringLiteral("CO2, 3.5%: "));
  Compose(QStringLiteral("shuidao"), QStringLiteral("水稻育种，"));
  Key(Qt::Key_Backspace);  // the comma goes again
  Key(Qt::Key_Return);

  // HTML from a word processor: paragraphs, bold, italic, sub- and superscript kept.
  auto* mime = new QMimeData;
  mime->setHtml(QStringLiteral(
      "<html><body><p style='font-family:Arial;font-size:20pt'>甲<b>粗</b><i>斜</i>H<sub>2</sub>O "
      "m<sup>2</sup><span "
      "style='color:#ff0000;font-size:30pt;text-decoration:underline'>红</span></p>"
      "<p align='center'>第二段</p></body></html>"));
  mime->setText(QStringLiteral("甲粗斜H2O m2红\n第二段"));
  QGuiApplication::clipboard()->setMimeData(mime);
  Key(Qt::Key_V, Qt::ControlModifier);
  Key(Qt::Key_B, Qt::ControlModifier);
  EXPECT_TRUE(window_->action("actBold")->isChecked());
  QTest::keyClicks(View(), QStringLiteral("B"));
  Key(Qt::Key_Return);

  const QString png = InsertCaptionedPicture(QSize(300, 150));

  const auto* saved = window_->findChild<QLabel*>(QStringLiteral("savedState"));
  RichText text = SavedText(kInvention);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^已保存 (\\d{4}-\\d{2}-\\d{2} )?\\d{2}:\\d{2}$"))
                  .match(saved->text())
                  .hasMatch())
      << saved->text().toStdString();
  ASSERT_EQ(text.size(), 5) << "typed, pasted (two), the picture, its caption";
  EXPECT_EQ(Plain(text[0]), QStringLiteral("CO2, 3.5%: 水稻育种"));
  EXPECT_EQ(Plain(text[1]), QStringLiteral("甲粗斜H2O m2红"));
  struct Look {
    QString text;
    bool bold, italic;
    VerticalAlign align;
  };
  const QVector<Look> looks = {{QStringLiteral("甲"), false, false, VerticalAlign::Baseline},
                               {QStringLiteral("粗"), true, false, VerticalAlign::Baseline},
                               {QStringLiteral("斜"), false, true, VerticalAlign::Baseline},
                               {QStringLiteral("H"), false, false, VerticalAlign::Baseline},
                               {QStringLiteral("2"), false, false, VerticalAlign::Subscript},
                               {QStringLiteral("O m"), false, false, VerticalAlign::Baseline},
                               {QStringLiteral("2"), false, false, VerticalAlign::Superscript},
                               {QStringLiteral("红"), false, false, VerticalAlign::Baseline}};
  ASSERT_EQ(text[1].items.size(), looks.size());
  for (int i = 0; i < looks.size(); ++i) {
    const word::RichRun& run = text[1].items[i].run;
    EXPECT_EQ(run.text, looks[i].text);
    EXPECT_EQ(run.bold, looks[i].bold) << i;
    EXPECT_EQ(run.italic, looks[i].italic) << i;
    EXPECT_EQ(run.align, looks[i].align) << i;
  }
  EXPECT_EQ(Plain(text[2]), QStringLiteral("第二段B"));
  EXPECT_FALSE(text[2].centered) << "the paste's alignment is dropped";
  EXPECT_TRUE(text[2].items.back().run.bold);
  ASSERT_EQ(text[3].items.size(), 1);
  ASSERT_TRUE(text[3].items[0].isPicture);
  EXPECT_TRUE(text[3].centered);
  QFile file(png);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(text[3].items[0].picture.bytes, file.readAll());
  const double width = text[3].items[0].picture.widthPt;
  EXPECT_GT(width, 400) << "scaled to the text's width";
  EXPECT_NEAR(text[3].items[0].picture.heightPt, width / 2, 0.5);
  EXPECT_EQ(Plain(text[4]), QStringLiteral("图1  示意图"));
  EXPECT_TRUE(text[4].centered);
  // The pages show the picture.
  bool painted = false;
  for (const editor::ScenePage& page : View()->scene().pages)
    for (const editor::SceneText& t : page.texts)
      painted = painted || (t.kind == editor::SceneText::Kind::Picture &&
                            !View()->scene().images.value(t.name).isNull());
  EXPECT_TRUE(painted);

  // Undo goes back a step at a time: the caption, the picture; redo forward again.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Plain(SavedText(kInvention).back()), QStringLiteral("图1  "));
  Key(Qt::Key_Z, Qt::ControlModifier);
  text = SavedText(kInvention);
  ASSERT_EQ(text.size(), 4) << "the empty paragraph the picture went into stays";
  EXPECT_EQ(Plain(text[2]), QStringLiteral("第二段B"));
  EXPECT_TRUE(text[3].items.isEmpty());
  EXPECT_TRUE(Text()->active()) << "undo puts the caret back into the text";
  Key(Qt::Key_Y, Qt::ControlModifier);
  Key(Qt::Key_Y, Qt::ControlModifier);
  text = SavedText(kInvention);
  ASSERT_EQ(text.size(), 5);
  EXPECT_EQ(Plain(text[4]), QStringLiteral("图1  示意图"));
  EXPECT_TRUE(text[3].items[0].isPicture);
  // Typing into the text again after undo forgets what could be redone.
  Key(Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClicks(View(), QStringLiteral("x"));
  EXPECT_FALSE(window_->action("actRedo")->isEnabled());

  window_->CheckParts();
  EXPECT_TRUE(PanelState(kInvention).startsWith(QStringLiteral("已完成")))
      << PanelState(kInvention).toStdString();
  EXPECT_TRUE(ui_->texts().isEmpty()) << ui_->texts().join(u'|').toStdString();
}

TEST_F(TextEditingTest, SelectionCutCopyPasteAndAClipboardPicture) {
  ClickInto(kInvention);
  ASSERT_TRUE(Text()->active());
  QTest::keyClicks(View(), QStringLiteral("abcdef"));
  for (int i = 0; i < 3; ++i) Key(Qt::Key_Left, Qt::ShiftModifier);
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("def"));
  Key(Qt::Key_X, Qt::ControlModifier);
  Key(Qt::Key_Home);
  Key(Qt::Key_V, Qt::ControlModifier);
  Key(Qt::Key_A, Qt::ControlModifier);
  Key(Qt::Key_I, Qt::ControlModifier);
  RichText text = SavedText(kInvention);
  ASSERT_EQ(text.size(), 1);
  EXPECT_EQ(Plain(text[0]), QStringLiteral("defabc"));
  for (const word::RichInline& item : text[0].items) EXPECT_TRUE(item.run.italic);
  // A picture copied in another program arrives as a picture with its caption.
  Key(Qt::Key_End, Qt::ControlModifier);
  QImage image(120, 80, QImage::Format_RGB32);
  image.fill(Qt::red);
  QGuiApplication::clipboard()->setImage(image);
  Key(Qt::Key_V, Qt::ControlModifier);
  text = SavedText(kInvention);
  ASSERT_EQ(text.size(), 3);
  ASSERT_EQ(text[1].items.size(), 1);
  EXPECT_TRUE(text[1].items[0].isPicture);
  EXPECT_EQ(text[1].items[0].picture.extension, QStringLiteral("png"));
  EXPECT_EQ(Plain(text[2]), QStringLiteral("图1  "));
  EXPECT_TRUE(ui_->texts().isEmpty()) << ui_->texts().join(u'|').toStdString();
}

TEST_F(TextEditingTest, ADialogsOkIsUndoneAndRedone) {
  auto summaryState = [&] {
    const auto& parts = window_->nomination()->parts().parts();
    for (int row = 0; row < parts.size(); ++row)
      if (parts[row].tag == 3) return window_->partsPanel()->StateText(row);
    return QString();
  };
  window_->OpenPart(3);
  auto* dialog = qobject_cast<QDialog*>(Ctx().LastDialog.data());
  ASSERT_NE(dialog, nullptr);
  dialog->findChild<QPlainTextEdit*>(QStringLiteral("mmoTextArea"))
      ->setPlainText(QStringLiteral("本项目研究了一种新的水稻育种方法。"));
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(summaryState(), QStringLiteral("已完成"));
  window_->action("actUndo")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(summaryState(), QStringLiteral("未完成"));
  window_->action("actRedo")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(summaryState(), QStringLiteral("已完成"));
  EXPECT_TRUE(ui_->texts().isEmpty()) << ui_->texts().join(u'|').toStdString();
}

TEST_F(TextEditingTest, APartTypedPastItsLimitIsMarkedAtOnceAndUndoBringsItBack) {
  const QString part = QStringLiteral("fmjEvaluationAndApplication");
  const int maxPages = Part(part).text.maxPages;
  ASSERT_EQ(maxPages, 3);
  window_->EditText(RowOf(part));
  ASSERT_TRUE(Text()->active()) << "the panel's row of the part puts the caret into it";
  const QString paragraph =
      QString(QStringLiteral("该技术已在十二个省推广应用，增产效果显著。")).repeated(10);
  // Paragraph by paragraph up to the last page the part may take.
  QString state;
  for (int i = 0; i < 60; ++i) {
    Compose(QStringLiteral("pinyin"), paragraph);
    Key(Qt::Key_Return);
    state = PanelState(part);
    if (state == QStringLiteral("已完成 %1 / %1 页").arg(maxPages)) break;
  }
  ASSERT_EQ(state, QStringLiteral("已完成 %1 / %1 页").arg(maxPages))
      << "the page count shows while typing";
  window_->SaveNow();  // a pause in typing
  // One paste more runs over the limit: the panel marks it at once.
  auto* mime = new QMimeData;
  mime->setText(QStringList(12, paragraph).join(u'\n'));
  QGuiApplication::clipboard()->setMimeData(mime);
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(PanelState(part),
            QStringLiteral("超出页数 %1 / %2 页").arg(maxPages + 1).arg(maxPages));
  EXPECT_EQ(window_->nomination()->Check().value(part).kind, editor::PartState::Kind::OverPageLimit)
      << "the check marks it as the panel did";
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(PanelState(part), QStringLiteral("已完成 %1 / %1 页").arg(maxPages));
  EXPECT_EQ(window_->nomination()->Check().value(part).kind, editor::PartState::Kind::Complete);
}

// A picture deleted by an edit takes its image part, its relationship and,
// with the last picture of its kind, its content type out of the file; the
// picture still shown keeps its own; undo brings the deleted one back.
TEST_F(TextEditingTest, ADeletedPictureLeavesTheFileWithItsImagePart) {
  ClickInto(kInvention);
  QTest::keyClicks(View(), QStringLiteral("ab"));
  Key(Qt::Key_Return);
  InsertCaptionedPicture(QSize(200, 100), Qt::red);
  Key(Qt::Key_Return);
  const QString kept = InsertCaptionedPicture(QSize(120, 60), Qt::blue);
  QTest::keyClicks(View(), QStringLiteral("cd"));  // the text is written again after the pictures
  window_->SaveNow();
  int links = 0;
  EXPECT_EQ(ImageParts(path_, &links), QStringList({QStringLiteral("word/media/image1.png"),
                                                    QStringLiteral("word/media/image2.png")}))
      << "each picture keeps its one part while the text around it is written again";
  EXPECT_EQ(links, 2);

  // The red picture's paragraph and its caption go.
  const int picture = Text()->start() + 3;  // after "ab" and its paragraph mark
  Text()->SetCaret(picture, false);
  Text()->SetCaret(picture + QStringLiteral("X\n图1  示意图\n").size(), true);
  Key(Qt::Key_Delete);
  RichText text = SavedText(kInvention);
  ASSERT_EQ(text.size(), 3);
  ASSERT_TRUE(text[1].items.value(0).isPicture);
  const QStringList images = ImageParts(path_, &links);
  ASSERT_EQ(images.size(), 1);
  EXPECT_EQ(links, 1);
  QFile file(kept);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(word::docx::Package::Read(path_).Entry(images[0]), file.readAll());

  // Without pictures, no image part, relationship or PNG content type is left.
  Key(Qt::Key_A, Qt::ControlModifier);
  Key(Qt::Key_Delete);
  window_->SaveNow();
  EXPECT_EQ(ImageParts(path_, &links), QStringList());
  EXPECT_EQ(links, 0);
  EXPECT_FALSE(word::docx::Package::Read(path_)
                   .Entry(QStringLiteral("[Content_Types].xml"))
                   .contains("Extension=\"png\""));
  Key(Qt::Key_Z, Qt::ControlModifier);
  text = SavedText(kInvention);
  ASSERT_EQ(text.size(), 3);
  EXPECT_TRUE(text[1].items.value(0).isPicture);
  EXPECT_EQ(ImageParts(path_, &links).size(), 1);
  EXPECT_TRUE(ui_->texts().isEmpty()) << ui_->texts().join(u'|').toStdString();
}

}  // namespace
}  // namespace qelm::testing
