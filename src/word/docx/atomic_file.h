// The document layer's use of the one writer of files (files/atomic_file.h):
// the same write, its failure raised as the object model's AutomationError.
#pragma once

#include "files/atomic_file.h"

#include <QByteArrayView>
#include <QString>

namespace qelm::word::docx {

using files::FileIdentity;

// files::WriteFileAtomically; raises AutomationError with the writer's one line.
FileIdentity WriteFileAtomically(const QString& path, QByteArrayView bytes);

}  // namespace qelm::word::docx
