// The diagnostics log: WorkPath + "KVX.log", one line per swallowed internal
// failure, after an environment report. Off unless LogEnabled is set, which
// only the environment (QELM_LOG=1) does, for support.
#pragma once

#include <QString>

namespace qelm {

// Adds a line "时间：<time>,内容：<text>" and rewrites the file through the one
// writer. Nothing while the log is off. A log that cannot be written is told
// to the user once, in one line, and is off from then until ResetLog.
void WriteLog(const QString& text);
// Creates the log lines with the environment report, once, while the log is on.
void ReportEnvironment();
// The operating system in place of the Windows version text.
QString GetOperatingSystemText();
// The version of the document back end in place of Word's version.
QString GetDocumentBackEndVersion();

// Forgets the lines and a failure to write them.
void ResetLog();

}  // namespace qelm
