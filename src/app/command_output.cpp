// What every subcommand prints: its output lines, its error line, its usage.
#include "app/subcommands.h"

#include <stdexcept>

#include <cstdio>

namespace qelm::app {

void PrintOut(const QString& text) {
  QByteArray bytes = text.toUtf8();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
  std::fputc('\n', stdout);
}

int Fail(const QString& message, int exitCode) {
  std::fprintf(stderr, "qelm: %s\n", message.toUtf8().constData());
  return exitCode;
}

bool HandleHelp(const Subcommand& command, const QStringList& args) {
  if (!args.contains(QStringLiteral("--help")) && !args.contains(QStringLiteral("-h")))
    return false;
  std::printf("usage: qelm %s %s\n  %s\n", command.name, command.usage, command.summary);
  if (command.details) std::printf("\n%s\n", command.details);
  return true;
}

int UsageError(const Subcommand& command) {
  return Fail(QStringLiteral("usage: qelm %1 %2")
                  .arg(QLatin1String(command.name), QLatin1String(command.usage)),
              2);
}

std::optional<QString> TakeOption(QStringList& args, const QString& name) {
  const qsizetype i = args.indexOf(name);
  if (i < 0) return std::nullopt;
  if (i + 1 >= args.size()) throw std::runtime_error(name.toStdString() + " needs a value");
  const QString value = args[i + 1];
  args.remove(i, 2);
  return value;
}

}  // namespace qelm::app
