// What every subcommand prints: its output lines, its error line, its usage.
#include "app/subcommands.h"

#include <cstdio>

namespace qelm::app {

// Writes the UTF-8 bytes and one newline to stdout, without any prefix.
void PrintOut(const QString& text) {
  QByteArray bytes = text.toUtf8();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
  std::fputc('\n', stdout);
}

// Prefixes "qelm: " on stderr and hands back the exit code for the caller to return.
int Fail(const QString& message, int exitCode) {
  std::fprintf(stderr, "qelm: %s\n", message.toUtf8().constData());
  return exitCode;
}

int UsageError(const Subcommand& command, const QString& why) {
  const QString usage = QStringLiteral("usage: qelm %1 %2")
                            .arg(QLatin1String(command.name), QLatin1String(command.usage));
  // With a reason, "too many arguments (usage: qelm codes …)" is printed, and the exit code is
  // always 2.
  return Fail(why.isEmpty() ? usage : why + QStringLiteral(" (") + usage + u')', 2);
}

}  // namespace qelm::app
