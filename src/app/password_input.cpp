/*
 * Reads a password from a named file or from standard input, and drops only the line end from it.
 * ReadPassword picks the source in this order: the file's first line; an interactive terminal,
 * asked with echo off once or, for a confirmation, twice; or else the first line of piped input.
 * ReadStdinLine collects bytes up to the first newline. FirstLine cuts any text from the first
 * newline on and one trailing carriage return, then decodes the rest as UTF-8.
 */
#include "app/password_input.h"

#include <QFile>

#include <cstdio>
#include <stdexcept>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace qelm::app {

namespace {

// Keeps the whole array when there is no '\n'. Only one '\r' is chopped, so CRLF input gives the
// same password as LF input and other blanks stay. Example: "pw \r\nrest" gives "pw ".
QString FirstLine(const QByteArray& bytes) {
  QByteArray line = bytes.left(bytes.indexOf('\n') < 0 ? bytes.size() : bytes.indexOf('\n'));
  if (line.endsWith('\r')) line.chop(1);
  return QString::fromUtf8(line);
}

// Returns nullopt only when EOF comes before any byte, so a bare "\n" gives an empty password
// rather than nullopt. It stops right after the newline, so a second call reads the next line; Ask
// relies on this when it asks twice.
std::optional<QByteArray> ReadStdinLine() {
  std::string line;
  int c = 0;
  bool any = false;
  while ((c = std::fgetc(stdin)) != EOF) {
    any = true;
    if (c == '\n') break;
    line.push_back(static_cast<char>(c));
  }
  if (!any) return std::nullopt;
  return QByteArray::fromStdString(line);
}

// Asks on the terminal with echo off.
QString Ask(const QString& prompt) {
  // The prompt goes to stderr and is flushed before reading, so it shows even when stdout is
  // redirected and never mixes into the command's output.
  std::fprintf(stderr, "%s", prompt.toUtf8().constData());
  std::fflush(stderr);
  termios saved{};
  // tcgetattr fails when stdin is not a terminal; echo is then left as it is and nothing needs
  // restoring.
  const bool terminal = tcgetattr(STDIN_FILENO, &saved) == 0;
  if (terminal) {
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // TCSAFLUSH also drops any input typed but not yet read before echo went off.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  const std::optional<QByteArray> line = ReadStdinLine();
  // The saved settings are restored before the throw below, so a missing line does not leave the
  // terminal without echo.
  if (terminal) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
  // The newline stands in for the Enter key, which was not echoed.
  std::fputc('\n', stderr);
  if (!line) throw std::runtime_error("no password given on standard input");
  return FirstLine(*line);
}

}  // namespace

QString ReadPassword(const std::optional<QString>& file, const QString& prompt,
                     const QString& confirmPrompt, QString* second) {
  QString password;
  if (file) {
    QFile in(*file);
    if (!in.open(QIODevice::ReadOnly))
      throw std::runtime_error(QStringLiteral("cannot read the password file %1: %2")
                                   .arg(*file, in.errorString())
                                   .toStdString());
    password = FirstLine(in.readAll());
    if (second) *second = password;
    return password;
  }
  // On a terminal the confirmation is a second, separate reading only when confirmPrompt is not
  // empty; otherwise second simply gets the same password.
  if (isatty(STDIN_FILENO)) {
    password = Ask(prompt);
    if (second) *second = confirmPrompt.isEmpty() ? password : Ask(confirmPrompt);
    return password;
  }
  // From a pipe one line serves as both the password and its confirmation, so a confirmation check
  // always passes here.
  const std::optional<QByteArray> line = ReadStdinLine();
  if (!line)
    throw std::runtime_error("no password given on standard input (or use --password-file F)");
  password = FirstLine(*line);
  if (second) *second = password;
  return password;
}

}  // namespace qelm::app
