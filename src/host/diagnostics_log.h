// Diagnostics. Every failure the system handles without raising it further
// is reported through a logging category of its layer, switchable with Qt's
// logging rules (QT_LOGGING_RULES="qelm.*=false", "qelm.check.warning=true").
//
// The diagnostics log: WorkPath + "KVX.log", one line per such failure, after
// an environment report. Off unless LogEnabled is set, which only the
// environment (QELM_LOG=1) does, for support; the categories do not change it.
#pragma once

#include <QLoggingCategory>
#include <QString>

namespace qelm {

Q_DECLARE_LOGGING_CATEGORY(lcWord)      // qelm.word: opening and saving the document
Q_DECLARE_LOGGING_CATEGORY(lcDocument)  // qelm.document: the recommendation document
Q_DECLARE_LOGGING_CATEGORY(lcCheck)     // qelm.check: checking the parts
Q_DECLARE_LOGGING_CATEGORY(lcSubmit)    // qelm.submit: protection and the submission
Q_DECLARE_LOGGING_CATEGORY(lcDialogs)   // qelm.dialogs: the entry dialogs and their dispatch
Q_DECLARE_LOGGING_CATEGORY(lcEditor)    // qelm.editor: the editor
Q_DECLARE_LOGGING_CATEGORY(lcHost)      // qelm.host: the host context and its lookups

// Reports a handled failure as a warning of `category`, and adds it to
// KVX.log as WriteLog(text) does.
void WriteLog(const QLoggingCategory& category, const QString& text);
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
