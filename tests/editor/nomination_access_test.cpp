// Nominations the editor may look at but not write, and names it cannot
// open: a read-only nomination opens for reading only, said in one line at
// once and on every change tried, with nothing that writes it on offer; a
// name that is not UTF-8 (as the open dialog hands it over) is explained in
// the command line's words instead of "not found".
#include "editor_fixture.h"

#include "files/file_names.h"
#include "support/form_driving.h"

#include <QAction>
#include <QFile>
#include <QLabel>

#include <sys/stat.h>

#include <cstdio>

namespace qelm::testing {
namespace {

using editor::SceneText;

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList Everything(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                QDir::NoDotAndDotDot);
}

class NominationAccessTest : public EditorFixture {};

TEST_F(NominationAccessTest, AReadOnlyNominationIsShownForReadingOnlyAndSaysSoAtOnce) {
  path_ = NewNomination(QStringLiteral("FMJ"));
  ASSERT_EQ(::chmod(QFile::encodeName(path_).constData(), 0444), 0);
  const QByteArray before = Bytes(path_);
  const QStringList folder = Everything(QFileInfo(path_).absolutePath());

  window_ = std::make_unique<editor::EditorWindow>();
  ASSERT_TRUE(window_->OpenNomination(path_)) << ui_->texts().join(u'|').toStdString();
  window_->show();
  Settle();
  // Said at once, in one line naming the nomination; marked in the title.
  ASSERT_EQ(ui_->texts().size(), 1) << ui_->texts().join(u'|').toStdString();
  const QString notice = ui_->texts()[0];
  EXPECT_FALSE(notice.contains(u'\n'));
  EXPECT_TRUE(notice.contains(QDir::toNativeSeparators(path_)));
  EXPECT_TRUE(window_->windowTitle().endsWith(QStringLiteral("（只读）")));
  EXPECT_TRUE(window_->findChild<QLabel*>(QStringLiteral("savedState"))
                  ->text()
                  .startsWith(QStringLiteral("只读")));
  EXPECT_TRUE(window_->nomination()->readOnly());
  // Nothing that writes it is on offer; looking, checking and printing are.
  for (const char* writes : {"actSubmit", "actUnprotect", "actSave"})
    EXPECT_FALSE(window_->action(writes)->isEnabled()) << writes;
  for (const char* reads : {"actCheck", "actPrint", "actExportPdf", "actOpenInOffice"})
    EXPECT_TRUE(window_->action(reads)->isEnabled()) << reads;

  // Every change tried is refused with the same line, and nothing opens for it.
  ui_->Clear();
  ClickPage(SceneText::Kind::Field, QStringLiteral("bProjectName"));
  EXPECT_EQ(View()->fieldEditor(), nullptr);
  ClickPage(SceneText::Kind::Label, QStringLiteral("lbSummary"));
  EXPECT_EQ(Window(QStringLiteral("FrmTextArea")), nullptr);
  EXPECT_FALSE(window_->EditText(RowOf(QStringLiteral("fmjProjectTechnologyInvention"))));
  ClickPage(SceneText::Kind::Label, QStringLiteral("lbCreateKVXD"));  // the submit button
  EXPECT_EQ(ui_->texts(), QStringList(4, notice));

  // The parts panel still leads to each part, quietly.
  ui_->Clear();
  window_->partsPanel()->partActivated(RowOf(QStringLiteral("fmjProjectSummary")));
  EXPECT_EQ(Window(QStringLiteral("FrmTextArea")), nullptr);
  EXPECT_TRUE(ui_->texts().isEmpty()) << ui_->texts().join(u'|').toStdString();

  // It is checked and exported; the nomination and its folder stay as they were.
  window_->CheckParts();
  EXPECT_EQ(PanelState(QStringLiteral("fmjProjectSummary")), QStringLiteral("未完成"));
  const QString pdf = QDir(dir_.path()).filePath(QStringLiteral("只读.pdf"));
  EXPECT_TRUE(window_->ExportPdfTo(pdf)) << ui_->texts().join(u'|').toStdString();
  window_.reset();
  EXPECT_EQ(Bytes(path_), before);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path_).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  EXPECT_EQ(Everything(QFileInfo(path_).absolutePath()), folder);
}

// A GBK name from an old archive, as the open dialog hands it over: Qt's
// decoding has put U+FFFD where its bytes were.
TEST_F(NominationAccessTest, ANameThatIsNotUtf8IsExplainedAsTheCommandLineDoes) {
  struct Case {
    const char* what;
    const char* award;  // a new nomination of its own, moved to
    QByteArray folder;  // this folder under the test's folder
    QByteArray file;    // and this name
    bool opens;
  } cases[] = {
      {"the file's name", "FMJ", "FMJ", "\xcd\xc6\xbc\xf6.docx", false},
      {"a folder's name", "ZRJ", "\xcd\xc6\xbc\xf6", "推荐书.docx", false},
      {"a name that holds U+FFFD itself", "JBJ", "JBJ", "\xef\xbf\xbd.docx", true},
  };
  window_ = std::make_unique<editor::EditorWindow>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui_->Clear();
    const QFileInfo made(NewNomination(QString::fromLatin1(c.award)));
    const QByteArray from = QFile::encodeName(made.absolutePath());
    ASSERT_EQ(std::rename(QFile::encodeName(made.absoluteFilePath()).constData(),
                          (from + '/' + c.file).constData()),
              0);
    const QByteArray folder = QFile::encodeName(dir_.path()) + '/' + c.folder;
    ASSERT_EQ(std::rename(from.constData(), folder.constData()), 0);
    const QByteArray raw = folder + '/' + c.file;
    const QString chosen = QFile::decodeName(raw);
    EXPECT_EQ(window_->OpenNomination(chosen), c.opens) << ui_->texts().join(u'|').toStdString();
    if (c.opens) {
      opened_ << chosen;
      continue;
    }
    ASSERT_EQ(ui_->texts().size(), 1);
    EXPECT_EQ(ui_->texts()[0],
              QStringLiteral("无法打开推荐书：") + files::NotUtf8NameExplanation(raw));
    EXPECT_FALSE(ui_->texts()[0].contains(u'\n'));
    // Named back, so that the test's folder can be removed by its (decoded) names.
    ASSERT_EQ(std::rename(folder.constData(), from.constData()), 0);
    ASSERT_EQ(std::rename((from + '/' + c.file).constData(),
                          QFile::encodeName(made.absoluteFilePath()).constData()),
              0);
  }
}

}  // namespace
}  // namespace qelm::testing
