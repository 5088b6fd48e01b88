/*
 * Parses one subcommand's arguments with QCommandLineParser. The constructor registers --help and
 * the subcommand's options, then parses at once and keeps either the parser's error text or the
 * positional arguments. The accessors and helpText read that parsed state later.
 */
#include "app/command_line.h"

#include "app/subcommands.h"

namespace qelm::app {

CommandLine::CommandLine(const Subcommand& command, const QStringList& args) : command_(command) {
  parser_.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                       QStringLiteral("this help")));
  for (const CommandOption& o : command.options) {
    QCommandLineOption option(QString::fromLatin1(o.name), QString::fromUtf8(o.description));
    // Giving a value name makes the option take a value; without one it is a flag.
    if (o.valueName) option.setValueName(QString::fromLatin1(o.valueName));
    parser_.addOption(option);
  }
  // The parser skips the first argument, the program's name.
  if (!parser_.parse(QStringList{QStringLiteral("qelm")} + args))
    error_ = parser_.errorText();
  else
    positional_ = parser_.positionalArguments();
}

bool CommandLine::helpAsked() const { return parser_.isSet(QStringLiteral("help")); }

QString CommandLine::helpText() const {
  QString text = QStringLiteral("usage: qelm %1 %2\n  %3\n")
                     .arg(QLatin1String(command_.name), QLatin1String(command_.usage),
                          QString::fromUtf8(command_.summary));
  // The parser's own usage line names no subcommand: its option list follows ours.
  const QString generated = parser_.helpText();
  // Our own usage line replaces the parser's, so its text is kept only from "Options:" on; without
  // that heading, only usage and details remain.
  const qsizetype options = generated.indexOf(QStringLiteral("Options:"));
  if (options >= 0) text += u'\n' + generated.mid(options);
  if (command_.details) text += u'\n' + QString::fromUtf8(command_.details) + u'\n';
  return text;
}

std::optional<QString> CommandLine::value(const QString& option) const {
  // Absent and empty differ: `--opt=` yields an empty string, not nullopt.
  if (!parser_.isSet(option)) return std::nullopt;
  return parser_.value(option);
}

}  // namespace qelm::app
