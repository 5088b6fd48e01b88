// The process-wide host context: where the nomination lies, its award type and
// year, the award profile text, and the tables built by initiaMain.
#pragma once

#include "host/class_registry.h"
#include "host/global_params.h"
#include "host/mutex_record.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace qelm {

struct HostContext {
  QString WorkPath;  // the document's folder with "/" appended
  QString WordFileName;
  QString AwardCode;
  int AwardYear = 0;
  QString ProfileInfoStr;
  bool WordReady = false;
  bool LogEnabled = false;
  QString HelpText;  // help lines of the parts that failed the last check
  TMutexRecord MutexRecord;
  TMyGlobalRecord GlobalRecord;
  QPointer<QObject> LastDialog;  // the entry dialog most recently created by callMain
  // The host's own window (a QWidget), when it has one: the entry dialogs and
  // message boxes belong to it, so they stay above it.
  QPointer<QObject> HostWindow;
  ClassRegistry Registry;

  QString DocumentPath() const { return WorkPath + WordFileName; }
};

HostContext& Ctx();

// The log switch at load: off, unless the environment asks for it for support
// (QELM_LOG=1).
bool LogRequestedByEnvironment();

}  // namespace qelm
