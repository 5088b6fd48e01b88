/*
 * Gives out paths inside one temporary folder that the process shares. WriteScratchFile builds on
 * ScratchPath and throws std::logic_error when the folder or the write fails.
 */
#include "fuzz/targets/scratch_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace qelm::fuzz {

QString ScratchPath(const QString& name) {
  // The folder is made once, on the first call, and QTemporaryDir removes it with its files when
  // statics are destroyed at exit.
  static const QTemporaryDir folder(
      QDir(QDir::tempPath()).filePath(QStringLiteral("qelm-fuzz-XXXXXX")));
  if (!folder.isValid()) throw std::logic_error("cannot create the fuzz scratch folder");
  return folder.filePath(name);
}

QString WriteScratchFile(const QString& name, const QByteArray& bytes) {
  const QString path = ScratchPath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    throw std::logic_error("cannot write a fuzz scratch file");
  return path;
}

}  // namespace qelm::fuzz
