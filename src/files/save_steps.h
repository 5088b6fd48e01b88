// The steps of a write as the writers of files/ run them (for files/ only):
// each asks the fault hook first (atomic_file.h), then runs, retried on EINTR.
#pragma once

#include "files/atomic_file.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace qelm::files {

// Runs one step, `call` returning -1 with errno on failure: 0, the fault
// hook's errno when it gives one, or the call's errno. `shown` is the path the
// hook is given.
int Step(SaveStep step, const QString& shown, const std::function<int()>& call);

// Every byte, or -1 with errno: a short write is retried, and the one after it
// reports why the disk took no more (ENOSPC).
int WriteAll(int fd, QByteArrayView bytes);

// The step SyncFolder on `folder`: 0 or its errno.
int SyncFolder(const QByteArray& folder, const QString& shown);

// The hidden folders in which new files are made (new_file.h) are named
// this, then six characters: ".推荐书.docx.qelm-new-XXXXXX".
QString NewFolderPrefix(const QString& fileName);

}  // namespace qelm::files
