// A whole nomination of each award type entered in the editor alone, as a
// clerk enters it: made on the start page; every entry dialog opened from the
// parts panel and filled through its controls; the form fields typed in
// place and the grade ticked on the pages; every free-text page typed with
// the keys and the input method, formatted (bold, subscript, superscript),
// pasted into from another program and, on the first, illustrated; a step
// undone and redone. Then the check passes, 检查保护并提交 leaves the package on
// the desktop, and the package decodes valid with the typed pages in its
// document.
#include "editor_fixture.h"

#include "dialogs/nomination_fills.h"
#include "editor/start_page.h"
#include "office/package_decode.h"
#include "submit/frm_check_protect.h"
#include "submit/frm_submission.h"
#include "submit/package_settings.h"
#include "support/form_driving.h"
#include "support/qt_printers.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QSpinBox>

namespace qelm::testing {
namespace {

using editor::SceneText;
using word::VerticalAlign;

const QString kPackage = QStringLiteral("推荐书提交.kvxd");

class WholeNominationTest : public EditorFixture,
                            public ::testing::WithParamInterface<NominationFill> {
 protected:
  void SetUp() override { qputenv("QELM_DESKTOP_DIR", Desktop().toUtf8()); }
  void TearDown() override {
    qunsetenv("QELM_DESKTOP_DIR");
    EditorFixture::TearDown();
  }
  QString Desktop() const { return dir_.filePath(QStringLiteral("desktop")); }

  // A new nomination of the award type made on the start page.
  void NewOnTheStartPage(const QString& award) {
    window_ = std::make_unique<editor::EditorWindow>();
    window_->show();
    QApplication::setActiveWindow(window_.get());
    QWidget* start = window_->startPage();
    auto* type = Control<QComboBox>(start, "cmbAwardType");
    type->setCurrentIndex(type->findData(award));
    Control<QSpinBox>(start, "edtAwardYear")->setValue(2026);
    Type(Control(start, "edtFolder"), dir_.filePath(award));
    Click(start, "btnNew");
    Settle();
    ASSERT_NE(window_->nomination(), nullptr) << ui_->texts().join(u'|').toStdString();
    path_ = window_->nomination()->path();
    opened_ << path_;
  }

  // Types a page as a clerk does: "H₂O 10⁶公顷" and a bold "高产", a pasted
  // passage of two paragraphs, and with `picture` a picture and its caption.
  void TypePage(const QString& part, bool picture) {
    Q_EMIT window_->partsPanel()->partActivated(RowOf(part));
    Settle();                                      // a closed dialog's last events
    QApplication::setActiveWindow(window_.get());  // the window's shortcuts, not a closed dialog's
    ASSERT_TRUE(Text()->active()) << part.toStdString();
    QTest::keyClicks(View(), QStringLiteral("H"));
    window_->action("actSubscript")->trigger();
    QTest::keyClicks(View(), QStringLiteral("2"));
    window_->action("actSubscript")->trigger();
    QTest::keyClicks(View(), QStringLiteral("O 10"));
    window_->action("actSuperscript")->trigger();
    QTest::keyClicks(View(), QStringLiteral("6"));
    window_->action("actSuperscript")->trigger();
    Compose(QStringLiteral("gongqing"), QStringLiteral("公顷"));
    Key(Qt::Key_B, Qt::ControlModifier);
    Compose(QStringLiteral("gaochan"), QStringLiteral("高产"));
    Key(Qt::Key_B, Qt::ControlModifier);
    Key(Qt::Key_Return);
    auto* mime = new QMimeData;
    mime->setHtml(
        QStringLiteral("<p style='font-size:18pt'>推广<b>十二</b>个省</p><p>效益显著</p>"));
    mime->setText(QStringLiteral("推广十二个省\n效益显著"));
    QGuiApplication::clipboard()->setMimeData(mime);
    Key(Qt::Key_V, Qt::ControlModifier);
    if (!picture) return;
    Key(Qt::Key_Return);
    InsertCaptionedPicture(QSize(240, 120));
  }

  // Drives the submission's two dialogs: its OK, then the password twice.
  static int Drive(QObject* dialog) {
    if (auto* submission = qobject_cast<TFrmSubmission*>(dialog)) {
      submission->show();
      Click(submission, "BtnOk");
      return submission->result();
    }
    if (auto* protect = qobject_cast<TFrmCheckProtect*>(dialog)) {
      QTest::keyClicks(Control<QLineEdit>(protect, "edtPassWd"), QStringLiteral("secret"));
      QTest::keyClicks(Control<QLineEdit>(protect, "edtPasswdAgain"), QStringLiteral("secret"));
      Click(protect, "BtnOk");
      return protect->result();
    }
    return 0;
  }
};

TEST_P(WholeNominationTest, EnteredInTheEditorAloneItPassesTheCheckAndIsSubmitted) {
  const NominationFill& n = GetParam();
  NewOnTheStartPage(QLatin1String(n.award));
  if (HasFatalFailure()) return;
  for (const DialogFill& d : n.dialogs) {
    SCOPED_TRACE(d.window);
    FillDialog(d, *ui_,
               [this](int tag) { Q_EMIT window_->partsPanel()->partActivated(RowOfTag(tag)); });
    if (HasFatalFailure()) return;
  }
  ui_->Clear();
  for (const auto& [name, text] : n.fields) {
    ClickPage(SceneText::Kind::Field, QLatin1String(name));
    ASSERT_NE(View()->fieldEditor(), nullptr) << name;
    Type(View()->fieldEditor(), text);
    QTest::keyClick(View()->fieldEditor(), Qt::Key_Return);
    QApplication::processEvents();
  }
  for (const QString& box : n.checkBoxes) ClickPage(SceneText::Kind::CheckBox, box);
  const QString first = n.pages.first();
  for (const QString& page : n.pages) {
    TypePage(page, page == first);
    if (HasFatalFailure()) return;
    if (page != first) continue;
    // The picture's caption is undone and typed again (redone).
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Plain(SavedText(first).back()), QStringLiteral("图1  "));
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Plain(SavedText(first).back()), QStringLiteral("图1  示意图"));
  }

  window_->action("actCheck")->trigger();
  EXPECT_EQ(ui_->texts(), QStringList(QStringLiteral("检查完毕：推荐书各部分都已填写完整。")));
  ui_->Clear();
  ui_->SetModalHandler(&WholeNominationTest::Drive);
  window_->action("actSubmit")->trigger();
  EXPECT_EQ(
      ui_->texts(),
      QStringList(QStringLiteral("提交文件生成完毕，保存在您的桌面，名称为\"%1\"").arg(kPackage)));

  const QString decoded = dir_.filePath(QStringLiteral("decoded"));
  const office::DecodeResult result = office::DecodePackageInto(
      QDir(Desktop()).filePath(kPackage), decoded, PackageSettings::FromEnvironment());
  ASSERT_EQ(result.verdict, office::PackageVerdict::Valid) << result.line.toStdString();
  // The submitted document holds the pages as typed.
  const QString submitted = QDir(decoded).filePath(QStringLiteral("submit.doc"));
  for (const QString& page : n.pages) {
    const word::RichText text = CellText(submitted, page);
    ASSERT_GE(text.size(), 3) << page.toStdString();
    EXPECT_EQ(Plain(text[0]), QStringLiteral("H2O 106公顷高产")) << page.toStdString();
    EXPECT_EQ(Plain(text[1]), QStringLiteral("推广十二个省")) << page.toStdString();
    EXPECT_EQ(Plain(text[2]), QStringLiteral("效益显著")) << page.toStdString();
  }
  const word::RichText text = CellText(submitted, first);
  struct Look {
    QString text;
    bool bold;
    VerticalAlign align;
  };
  const QVector<Look> looks = {{QStringLiteral("H"), false, VerticalAlign::Baseline},
                               {QStringLiteral("2"), false, VerticalAlign::Subscript},
                               {QStringLiteral("O 10"), false, VerticalAlign::Baseline},
                               {QStringLiteral("6"), false, VerticalAlign::Superscript},
                               {QStringLiteral("公顷"), false, VerticalAlign::Baseline},
                               {QStringLiteral("高产"), true, VerticalAlign::Baseline}};
  ASSERT_EQ(text[0].items.size(), looks.size());
  for (int i = 0; i < looks.size(); ++i) {
    EXPECT_EQ(text[0].items[i].run.text, looks[i].text) << i;
    EXPECT_EQ(text[0].items[i].run.bold, looks[i].bold) << i;
    EXPECT_EQ(text[0].items[i].run.align, looks[i].align) << i;
  }
  EXPECT_TRUE(text[1].items[1].run.bold) << "the pasted bold is kept";
  ASSERT_EQ(text.size(), 5);
  ASSERT_EQ(text[3].items.size(), 1);
  EXPECT_TRUE(text[3].items[0].isPicture);
  EXPECT_EQ(Plain(text[4]), QStringLiteral("图1  示意图"));
}

INSTANTIATE_TEST_SUITE_P(, WholeNominationTest, ::testing::ValuesIn(EveryNomination()),
                         [](const ::testing::TestParamInfo<NominationFill>& info) {
                           return std::string(info.param.award);
                         });

}  // namespace
}  // namespace qelm::testing
