/*
 * Keeps a short list of file paths, newest first, in one UTF-8 text file: Paths reads and cleans
 * the list, and Remember rewrites the file whole with the given path at the front. A file that
 * cannot be read gives an empty list; a failed write is raised as std::runtime_error.
 */
#include "editor/recent_nominations.h"

#include "word/docx/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <stdexcept>

namespace qelm::editor {

QString RecentNominations::DefaultFile() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
      .filePath(QStringLiteral("qelm/recent-nominations"));
}

RecentNominations::RecentNominations(QString file) : file_(std::move(file)) {}

QStringList RecentNominations::Paths() const {
  QFile file(file_);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList paths;
  // Blank lines and repeats are skipped and reading stops adding after kCount paths, so a longer
  // or hand-edited file still gives a short list.
  for (const QByteArray& line : file.readAll().split('\n'))
    if (const QString path = QString::fromUtf8(line).trimmed();
        !path.isEmpty() && !paths.contains(path) && paths.size() < kCount)
      paths << path;
  return paths;
}

void RecentNominations::Remember(const QString& path) {
  QStringList paths = Paths();
  paths.removeAll(path);
  // Example: remembering b in [a, b, c] gives [b, a, c].
  paths.prepend(path);
  while (paths.size() > kCount) paths.removeLast();
  if (!QDir().mkpath(QFileInfo(file_).absolutePath()))
    throw std::runtime_error(
        QStringLiteral("无法建立文件夹 %1").arg(QFileInfo(file_).absolutePath()).toStdString());
  try {
    word::docx::WriteFileAtomically(file_, (paths.join(u'\n') + u'\n').toUtf8());
  } catch (const std::exception& e) {
    throw std::runtime_error(QStringLiteral("无法保存最近打开的推荐书列表：%1")
                                 .arg(QString::fromUtf8(e.what()))
                                 .toStdString());
  }
}

}  // namespace qelm::editor
