// qelm: the host of the nomination add-in. Without arguments it lists its
// subcommands; --version prints the version.
#include "app/subcommands.h"
#include "files/file_names.h"

#include <QString>
#include <QStringList>

#include <cstdio>

namespace {

void PrintUsage() {
  std::printf("usage: qelm SUBCOMMAND [ARGS...]   (qelm SUBCOMMAND --help for details)\n\n");
  for (const qelm::app::Subcommand& c : qelm::app::Subcommands())
    std::printf("  qelm %-8s %-32s %s\n", c.name, c.usage, c.summary);
  std::printf("  qelm %-41s %s\n", "--version", "the version of qelm");
}

// The refusal of an argument that is not UTF-8 text, in one line; empty for
// one that is. Such a name or text would reach the program changed (a file
// name then names another file, or none), so it goes no further.
QString RefusalOfNonUtf8(const char* argument) {
  if (qelm::files::IsUtf8(argument)) return {};
  return QStringLiteral("the argument ") + qelm::files::NotUtf8NameExplanation(argument);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || qstrcmp(argv[1], "--help") == 0 || qstrcmp(argv[1], "-h") == 0) {
    PrintUsage();
    return 0;
  }
  if (qstrcmp(argv[1], "--version") == 0) {
    std::printf("qelm %s\n", QELM_VERSION);
    return 0;
  }
  for (const qelm::app::Subcommand& command : qelm::app::Subcommands()) {
    if (qstrcmp(command.name, argv[1]) != 0) continue;
    for (int i = 2; i < argc; ++i)
      if (const QString refusal = RefusalOfNonUtf8(argv[i]); !refusal.isEmpty())
        return qelm::app::Fail(refusal);
    QStringList args;
    for (int i = 2; i < argc; ++i) args << QString::fromUtf8(argv[i]);
    const qelm::app::CommandLine line(command, args);
    if (line.helpAsked()) {
      qelm::app::PrintOut(line.helpText().chopped(1));
      return 0;
    }
    if (!line.error().isEmpty()) return qelm::app::UsageError(command, line.error());
    if (command.needsGui) return qelm::app::RunGuiLibrary(argc, argv);
    // The other subcommands run no event loop, so no application object is
    // made: it would bring the C locale's tables, the GLib main loop and the
    // event dispatcher, a tenth of a check's resident size, for nothing.
    try {
      return command.run(line);
    } catch (const std::exception& e) {
      return qelm::app::Fail(QString::fromUtf8(e.what()));
    }
  }
  std::fprintf(stderr, "qelm: unknown subcommand %s (qelm --help lists them)\n", argv[1]);
  return 2;
}
