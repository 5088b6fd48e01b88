/*
 * Makes a file in a hidden folder of its own and moves it to its name only while that name is
 * still free. The constructor creates the folder with mkdtemp, callers write copy() inside it,
 * Place renames without replacing and syncs the parent folder, and the destructor removes the
 * folder, which after a Place is empty.
 */
#include "files/new_file.h"

#include "files/save_steps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <cerrno>
#include <cstdlib>

namespace qelm::files {

QString NewFolderPrefix(const QString& fileName) {
  return u'.' + fileName + QStringLiteral(".qelm-new-");
}

namespace {

// Renames `from` to `to` unless a file is there: EEXIST then. Where the file
// system cannot rename without replacing, it looks first.
int RenameNoReplace(const QByteArray& from, const QByteArray& to) {
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
    return 0;
  // EINVAL or ENOSYS mean the file system or kernel lacks RENAME_NOREPLACE; any other failure is
  // final. The fallback uses lstat, so even a dangling symlink at `to` counts as a file.
  if (errno != EINVAL && errno != ENOSYS) return -1;
  struct stat st {};
  if (::lstat(to.constData(), &st) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from.constData(), to.constData());
}

}  // namespace

NewFile::NewFile(const QString& path) : path_(QFileInfo(path).absoluteFilePath()) {
  const QFileInfo info(path_);
  QByteArray folder =
      QFile::encodeName(QDir(info.absolutePath()).filePath(NewFolderPrefix(info.fileName()))) +
      "XXXXXX";
  // mkdtemp overwrites the six X's of `folder` in place, so the real name is what gets stored; on
  // failure folder_ stays empty and the destructor removes nothing.
  if (const int e = Step(SaveStep::Create, QFile::decodeName(folder),
                         [&] { return ::mkdtemp(folder.data()) ? 0 : -1; }))
    throw FileWriteError(path_, SaveStep::Create, e);
  folder_ = QFile::decodeName(folder);
  copy_ = QDir(folder_).filePath(info.fileName());
}

NewFile::~NewFile() {
  if (!folder_.isEmpty()) QDir(folder_).removeRecursively();
}

void NewFile::Place() {
  const QByteArray target = QFile::encodeName(path_);
  const QString shown = copy_;
  if (const int e = Step(SaveStep::Rename, shown,
                         [&] { return RenameNoReplace(QFile::encodeName(copy_), target); }))
    throw FileWriteError(path_, SaveStep::Rename, e,
                         e == EEXIST ? QStringLiteral("a file of that name appeared meanwhile; "
                                                      "it is left as it is")
                                     : QString());
  if (const int e = SyncFolder(QFile::encodeName(QFileInfo(path_).absolutePath()), shown))
    throw FileWriteError(path_, SaveStep::SyncFolder, e);
}

}  // namespace qelm::files
