// The arguments of one subcommand, parsed by QCommandLineParser: its options
// (`--opt value` or `--opt=value`), --help, and its positional arguments.
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

namespace qelm::app {

struct Subcommand;

class CommandLine {
 public:
  // Parses `args`, those after the subcommand's name, with the subcommand's options.
  CommandLine(const Subcommand& command, const QStringList& args);

  // Empty when the arguments parsed; else why not, in one line.
  const QString& error() const { return error_; }
  bool helpAsked() const;
  // The text --help prints: the usage, the options, the command's details.
  QString helpText() const;

  const QStringList& positional() const { return positional_; }
  bool isSet(const QString& option) const { return parser_.isSet(option); }
  // The option's value; nothing when the option is absent.
  std::optional<QString> value(const QString& option) const;
  // The options given, by their names.
  QStringList optionNames() const { return parser_.optionNames(); }

 private:
  const Subcommand& command_;
  QCommandLineParser parser_;
  QStringList positional_;
  QString error_;
};

}  // namespace qelm::app
