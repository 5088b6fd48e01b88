// Runs the qelm program as a script does: its exit code and its two outputs.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace qelm::testing {

struct CommandRun {
  int exitCode = -1;
  QString out;
  QString err;
};

// qelm with `args`, `input` on its standard input.
inline CommandRun Qelm(const QStringList& args, const QByteArray& input = {}) {
  QProcess process;
  process.start(QStringLiteral(QELM_BINARY), args);
  process.write(input);
  process.closeWriteChannel();
  process.waitForFinished(180000);
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

// The file's bytes; empty when it cannot be read.
inline QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace qelm::testing
