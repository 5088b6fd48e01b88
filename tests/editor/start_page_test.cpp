// The editor started without a nomination: its start page makes a new one in
// the folder chosen and opens it, opens the recent ones, and keeps the recent
// list in the user's configuration folder.
#include "editor_fixture.h"

#include "editor/new_nomination_form.h"
#include "editor/recent_nominations.h"
#include "editor/start_page.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTest>

namespace qelm::testing {
namespace {

using editor::EditorWindow;
using editor::RecentNominations;

class StartPageTest : public EditorFixture {
 protected:
  void SetUp() override { window_ = std::make_unique<EditorWindow>(); }
  template <class T>
  T* Child(const char* name) {
    return window_->startPage()->findChild<T*>(QLatin1String(name));
  }
};

TEST_F(StartPageTest, NewMakesTheNominationInTheChosenFolderAndOpensIt) {
  window_->show();
  EXPECT_TRUE(window_->startPage()->isVisible());
  EXPECT_FALSE(window_->action("actCheck")->isEnabled()) << "nothing to check yet";
  // The folder offered lies in the user's documents folder.
  EXPECT_TRUE(Child<QLineEdit>("edtFolder")
                  ->text()
                  .startsWith(QDir::toNativeSeparators(
                      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))));

  const QString folder = dir_.filePath(QStringLiteral("我的推荐书"));
  auto* award = Child<QComboBox>("cmbAwardType");
  award->setCurrentIndex(award->findData(QStringLiteral("ZRJ")));
  Child<QSpinBox>("edtAwardYear")->setValue(2027);
  Child<QLineEdit>("edtFolder")->setText(folder);
  QTest::mouseClick(Child<QPushButton>("btnNew"), Qt::LeftButton);
  Settle();  // the recent list is written after the pages are painted
  const QString made = QDir(folder).filePath(templates::NominationFileName());
  opened_ << made;
  ASSERT_NE(window_->nomination(), nullptr) << ui_->texts().join(u'|').toStdString();
  EXPECT_EQ(window_->nomination()->path(), made);
  EXPECT_EQ(window_->nomination()->awardType(), QStringLiteral("ZRJ"));
  EXPECT_EQ(window_->nomination()->awardYear(), 2027);
  EXPECT_FALSE(window_->startPage()->isVisible());
  EXPECT_TRUE(window_->action("actCheck")->isEnabled());
  EXPECT_EQ(EditorWindow::RecentFiles(), QStringList(made));
  EXPECT_TRUE(ui_->texts().isEmpty()) << ui_->texts().join(u'|').toStdString();
}

TEST_F(StartPageTest, NewRefusesAFolderThatHoldsANomination) {
  const QString existing = NewNomination(QStringLiteral("FMJ"));
  Child<QLineEdit>("edtFolder")->setText(QFileInfo(existing).absolutePath());
  QTest::mouseClick(Child<QPushButton>("btnNew"), Qt::LeftButton);
  EXPECT_EQ(window_->nomination(), nullptr);
  ASSERT_EQ(ui_->texts().size(), 1);
  EXPECT_TRUE(ui_->texts()[0].startsWith(QStringLiteral("这个文件夹中已经有一份推荐书")));
}

TEST_F(StartPageTest, RecentNominationsAreListedNewestFirstAndOpenOnActivation) {
  const QString fmj = NewNomination(QStringLiteral("FMJ"));
  const QString jbj = NewNomination(QStringLiteral("JBJ"));
  const QString gone = dir_.filePath(QStringLiteral("gone/推荐书.docx"));
  RecentNominations recent;
  for (const QString& path : {gone, fmj, jbj}) recent.Remember(path);
  // Kept in the configuration folder, one path a line.
  QFile file(QDir(dir_.path()).filePath(QStringLiteral("config/qelm/recent-nominations")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(file.readAll()), QStringList({jbj, fmj, gone}).join(u'\n') + u'\n');

  EditorWindow window;  // reads the list as it is now
  window.show();
  auto* list = window.startPage()->findChild<QListWidget*>(QStringLiteral("lstRecent"));
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(0)->text(), QDir::toNativeSeparators(jbj));
  EXPECT_FALSE(list->item(2)->flags() & Qt::ItemIsEnabled) << "a missing file cannot be chosen";
  Q_EMIT list->itemActivated(list->item(1));
  Settle();
  ASSERT_NE(window.nomination(), nullptr);
  EXPECT_EQ(window.nomination()->path(), fmj);
  EXPECT_EQ(EditorWindow::RecentFiles().mid(0, 2), QStringList({fmj, jbj}));

  // At most the newest eight are kept.
  for (int i = 0; i < 10; ++i) recent.Remember(QStringLiteral("/n/%1/推荐书.docx").arg(i));
  EXPECT_EQ(recent.Paths().size(), RecentNominations::kCount);
  EXPECT_EQ(recent.Paths().first(), QStringLiteral("/n/9/推荐书.docx"));
}

}  // namespace
}  // namespace qelm::testing
