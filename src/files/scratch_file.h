// A scratch copy: a file the program writes into a private temporary folder,
// reads back and removes itself (a document opened only to be checked). Every
// write is checked as the one writer checks it, but nothing is synced or
// renamed: nothing depends on it surviving a crash, and a sync would cost
// every checked package its time on the disk.
#pragma once

#include "files/atomic_file.h"

#include <QByteArrayView>
#include <QString>

namespace qelm::files {

// Writes `bytes` to the new file `path` (an existing one is refused: EEXIST),
// readable by the user alone. Raises FileWriteError at the step Create, Write
// or Close; a file it could not finish is removed. The fault hook is asked
// before each step.
void WriteScratchFile(const QString& path, QByteArrayView bytes);

}  // namespace qelm::files
