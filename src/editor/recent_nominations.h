// The nominations opened lately, newest first, kept for the start page and
// the 文件 menu in the user's configuration folder (qelm/recent-nominations,
// one absolute path a line, UTF-8), written whole through the atomic writer.
#pragma once

#include <QString>
#include <QStringList>

namespace qelm::editor {

class RecentNominations {
 public:
  static constexpr int kCount = 8;

  // The list's file: under the user's configuration folder (XDG_CONFIG_HOME).
  static QString DefaultFile();

  explicit RecentNominations(QString file = DefaultFile());

  // The paths, newest first; none when the file is missing or unreadable.
  QStringList Paths() const;
  // Puts `path` first (once) and keeps the newest kCount. Raises
  // std::runtime_error with a one-line reason when the list cannot be saved.
  void Remember(const QString& path);

 private:
  QString file_;
};

}  // namespace qelm::editor
