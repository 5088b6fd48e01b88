// Tells when the nomination's file changes on the disk by another program (an
// office program saving it): the file and its folder are watched, as a save
// that renames a new copy over the file replaces what was watched. The
// editor's own saves are acknowledged and so not reported.
#pragma once

#include "word/docx/atomic_file.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

namespace qelm::editor {

class NominationWatcher : public QObject {
  Q_OBJECT
 public:
  explicit NominationWatcher(QObject* parent = nullptr);

  // Watches `path` (none when empty), its present state taken as known.
  void Watch(const QString& path);
  // Takes the file as it is now on the disk as known (after the editor's own saves).
  void Acknowledge();

 Q_SIGNALS:
  // The file differs from the known state; the new state is known from then on.
  void changedOnDisk();

 private:
  void Settle();

  QFileSystemWatcher watcher_;
  QTimer settle_;  // a save touches the folder several times: report once it is quiet
  QString path_;
  word::docx::FileIdentity known_;
};

}  // namespace qelm::editor
