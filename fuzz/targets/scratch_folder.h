// A folder of this process for the files a target writes (a document is read
// from a file, as the product reads it); removed when the process ends.
#pragma once

#include <QByteArray>
#include <QString>

namespace qelm::fuzz {

// The path of `name` in the scratch folder.
QString ScratchPath(const QString& name);

// Writes the bytes to `name` in the scratch folder and returns its path.
QString WriteScratchFile(const QString& name, const QByteArray& bytes);

}  // namespace qelm::fuzz
