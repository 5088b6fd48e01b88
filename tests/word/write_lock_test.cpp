// One writer at a time: the lock beside a document, shared within a process,
// refused to a second process after the wait, never left behind by a crash.
#include "word/write_lock.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

namespace qelm::word {
namespace {

using namespace std::chrono_literals;

class WriteLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc_ = dir_.filePath(QStringLiteral("推荐书.docx"));
    Touch(doc_);
  }
  static void Touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QStringList Files() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }
  QByteArray LockFile() const {
    return QFile::encodeName(dir_.filePath(QStringLiteral(".推荐书.docx.qelm-lock")));
  }

  QTemporaryDir dir_;
  QString doc_;
};

TEST_F(WriteLockTest, HoldersInOneProcessShareItAndTheLastOneRemovesTheLockFile) {
  {
    WriteLock outer(doc_);
    EXPECT_TRUE(Files().contains(QStringLiteral(".推荐书.docx.qelm-lock")));
    WriteLock inner(doc_, 0ms);
  }
  EXPECT_EQ(Files(), QStringList{QStringLiteral("推荐书.docx")});
}

TEST_F(WriteLockTest, TakingItRemovesTheCopiesInterruptedSavesLeft) {
  const QStringList left = {QStringLiteral(".推荐书.docx.qelm-save-a1B2c3"),
                            QStringLiteral(".推荐书.docx.qelm-save-zzzzzz")};
  const QStringList kept = {QStringLiteral("推荐书.docx.bak"),
                            QStringLiteral(".推荐书.docx.qelm-save-notours"),
                            QStringLiteral(".其他.docx.qelm-save-a1B2c3")};
  for (const QString& name : left + kept) Touch(dir_.filePath(name));
  WriteLock lock(doc_);
  for (const QString& name : left) EXPECT_FALSE(Files().contains(name)) << name.toStdString();
  for (const QString& name : kept) EXPECT_TRUE(Files().contains(name)) << name.toStdString();
}

TEST_F(WriteLockTest, ASecondProcessIsRefusedAfterTheWaitAndGetsItOnceTheFirstIsDone) {
  // Another open file description stands for another process: flock locks
  // conflict between them as between processes.
  const int other = ::open(LockFile().constData(), O_RDWR | O_CREAT, 0666);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  EXPECT_THROW(WriteLock(doc_, 200ms), DocumentLocked);
  ::close(other);
  EXPECT_NO_THROW(WriteLock(doc_, 0ms));
}

TEST_F(WriteLockTest, AKilledHolderLeavesNothingLocked) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    WriteLock lock(doc_);
    ::raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_TRUE(Files().contains(
      QStringLiteral(".推荐书.docx.qelm-lock")));  // the file stays, its lock does not
  EXPECT_NO_THROW(WriteLock(doc_, 0ms));
  EXPECT_EQ(Files(), QStringList{QStringLiteral("推荐书.docx")});
}

}  // namespace
}  // namespace qelm::word
