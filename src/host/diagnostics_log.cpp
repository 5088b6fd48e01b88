/*
 * Keeps the log's lines in memory and rewrites the whole file from them on every WriteLog: joined
 * with CRLF, in GBK, through WriteFileAtomically. ReportEnvironment starts the lines with the
 * report once; WriteLog starts them bare when it comes first; a failed write sets Broken, which
 * stops logging until ResetLog clears both.
 */
#include "host/diagnostics_log.h"

#include "files/atomic_file.h"
#include "host/host_context.h"
#include "host/ui_service.h"
#include "profile/gbk.h"

#include <QDateTime>
#include <QStringList>
#include <QSysInfo>

#include <optional>

namespace qelm {

namespace {

std::optional<QStringList>& Lines() {
  static std::optional<QStringList> lines;
  return lines;
}

// Set once the log could not be written: the user was told, and the log is
// not tried again until ResetLog.
bool& Broken() {
  static bool broken = false;
  return broken;
}

}  // namespace

// Each category is enabled from critical up by default, so the qCWarning in WriteLog shows only
// when the logging rules enable warnings.
Q_LOGGING_CATEGORY(lcWord, "qelm.word", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcDocument, "qelm.document", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcCheck, "qelm.check", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcSubmit, "qelm.submit", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcDialogs, "qelm.dialogs", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcEditor, "qelm.editor", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcHost, "qelm.host", QtCriticalMsg)

QString GetOperatingSystemText() {
  // Three spaces separate the product name from the kernel text.
  return QSysInfo::prettyProductName() + QStringLiteral("   ") + QSysInfo::kernelType() + u' ' +
         QSysInfo::kernelVersion() + u' ' + QSysInfo::currentCpuArchitecture();
}

QString GetDocumentBackEndVersion() { return QStringLiteral("docx " QELM_VERSION); }

void ReportEnvironment() {
  if (!Ctx().LogEnabled || Lines()) return;
  Lines().emplace();
  *Lines() << QStringLiteral("OS Ver:") + GetOperatingSystemText()
           << QStringLiteral("Document Ver:") + GetDocumentBackEndVersion()
           << QStringLiteral("推荐书名称：%1,位置：%2").arg(Ctx().AwardCode, Ctx().WorkPath)
           << QString();
}

void WriteLog(const QString& text) {
  if (!Ctx().LogEnabled || Broken()) return;
  if (!Lines()) Lines().emplace();  // switched on after start-up: log without the report
  *Lines() << QStringLiteral("时间：%1,内容：%2")
                  .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                       text);
  try {
    files::WriteFileAtomically(
        Ctx().WorkPath + QStringLiteral("KVX.log"),
        ToGbk(Lines()->join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
  } catch (const files::FileWriteError& e) {
    Broken() = true;
    Ui().Message(QStringLiteral("诊断日志无法保存，此后不再记录：") + e.message());
  }
}

void WriteLog(const QLoggingCategory& category, const QString& text) {
  qCWarning(category).noquote() << text;
  WriteLog(text);
}

void ResetLog() {
  Lines().reset();
  Broken() = false;
}

}  // namespace qelm
