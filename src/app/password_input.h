// Passwords for the command line: read from a file (--password-file F) or from
// standard input, never from the command line itself. A terminal is asked
// without echo; a pipe or file gives its first line.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace qelm::app {

// The password: the first line of the file, or of standard input (asked for
// with the prompt, twice with the confirmation prompt when it is a terminal
// and confirmPrompt is not empty). Only the line end is dropped: blanks count.
// second receives the confirmation (the same text when none is asked).
// Throws std::runtime_error when there is no line to read.
QString ReadPassword(const std::optional<QString>& file, const QString& prompt,
                     const QString& confirmPrompt, QString* second = nullptr);

}  // namespace qelm::app
