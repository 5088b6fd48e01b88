/*
 * Watches the nomination file and its folder. Any change restarts a 250 ms single-shot timer, so a
 * burst of changes ends in one Settle. Settle compares the file's identity with the known one and
 * emits changedOnDisk when they differ. Watch resets everything for a new path, and Acknowledge,
 * called after the editor's own saves, records the present identity so those saves are not
 * reported.
 */
#include "editor/nomination_watcher.h"

#include <QFileInfo>

namespace qelm::editor {

NominationWatcher::NominationWatcher(QObject* parent) : QObject(parent) {
  settle_.setSingleShot(true);
  settle_.setInterval(250);
  connect(&settle_, &QTimer::timeout, this, &NominationWatcher::Settle);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, &settle_, qOverload<>(&QTimer::start));
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, &settle_, qOverload<>(&QTimer::start));
}

void NominationWatcher::Watch(const QString& path) {
  // Every earlier path is dropped first, so at most one file and its folder are watched.
  if (const QStringList watched = watcher_.files() + watcher_.directories(); !watched.isEmpty())
    watcher_.removePaths(watched);
  settle_.stop();
  path_ = path;
  if (path_.isEmpty()) return;
  watcher_.addPaths({path_, QFileInfo(path_).absolutePath()});
  Acknowledge();
}

void NominationWatcher::Acknowledge() {
  if (!path_.isEmpty()) known_ = word::docx::FileIdentity::Of(path_);
}

void NominationWatcher::Settle() {
  if (path_.isEmpty()) return;
  // A file replaced by a rename is no longer watched: watch the new one.
  if (!watcher_.files().contains(path_) && QFileInfo::exists(path_)) watcher_.addPath(path_);
  const word::docx::FileIdentity now = word::docx::FileIdentity::Of(path_);
  // A negative size skips the report and leaves known_ as it was, so the next settle compares with
  // the last reported state.
  if (now.size < 0 || now == known_) return;
  known_ = now;
  Q_EMIT changedOnDisk();
}

}  // namespace qelm::editor
