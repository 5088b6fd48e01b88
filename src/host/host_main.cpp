/*
 * Implements the entry points on the process-wide context. InitiaMain fills it and rebuilds the
 * registry and tables, CallMain sends a tag to whichever route a registration installed, and
 * DestroyMain clears the registry and routes, so a callMain after it does nothing.
 */
#include "host/host_main.h"

#include "host/class_registration.h"
#include "host/diagnostics_log.h"
#include "host/host_context.h"
#include "host/profile_lookups.h"
#include "host/ui_service.h"

#include <limits>

namespace qelm {

void InitiaMain(const QString& workPath, const QString& wordFileName, const QString& awardType, int awardYear) {
  HostContext& ctx = Ctx();
  ctx.WordFileName = wordFileName;
  ctx.AwardCode = awardType;
  ctx.AwardYear = awardYear;
  ctx.WorkPath = workPath + u'/';  // appended even when workPath already ends in one
  ctx.ProfileInfoStr = LoadProfileText(awardType);
  if (ctx.ProfileInfoStr.isEmpty())
    Ui().Message(QStringLiteral("未知的奖励类型“%1”：没有这种推荐书的配置，无法填写。").arg(awardType));
  try {
    // Cleared first so that no factory from an earlier initiaMain survives the new registration.
    ctx.Registry.Clear();
    RegisterSystemClasses(ctx);
  } catch (const std::exception&) {
    // A failed registration leaves the routes that need it inert; start-up goes on.
  }
  ReportEnvironment();
  InitialMutexRecord();
  InitialGlobalParams();
  ctx.LogEnabled = LogRequestedByEnvironment();
  ctx.WordReady = false;
}

void CallMain(int tag) {
  HostContext& ctx = Ctx();
  // Positive tags open an entry dialog, 0 the submission and -1 the unprotect dialog; other
  // negative tags do nothing, as does any tag whose route is unset.
  if (tag > 0 && ctx.OpenEntryDialog) ctx.OpenEntryDialog(tag);
  if (tag == 0 && ctx.ShowSubmission) ctx.ShowSubmission();
  if (tag == -1 && ctx.ShowUnprotect) ctx.ShowUnprotect();
}

void DestroyMain() {
  try {
    HostContext& ctx = Ctx();
    ctx.Registry.Clear();
    ctx.OpenEntryDialog = nullptr;
    ctx.ShowSubmission = nullptr;
    ctx.ShowUnprotect = nullptr;
  } catch (const std::exception&) {
    Ui().Message(QStringLiteral("error in ctx free"));
  }
}

void GetStr(const QString& wordFileName, const QString& awardType) {
  Ctx().WordFileName = wordFileName;
  Ctx().AwardCode = awardType;
}

void KvxDispatch(const QString& number, const QString& text) {
  Ui().Message(text);
  bool ok = false;
  const int n = number.trimmed().toInt(&ok, 10);
  if (!ok) {
    Ui().Message(QStringLiteral("“%1”不是一个有效的整数").arg(number));
    return;
  }
  // Checked before adding: 2147483637 gives 2147483647, and 2147483638 is refused; a negative n
  // cannot overflow here.
  if (n > std::numeric_limits<int>::max() - 10) {
    Ui().Message(QStringLiteral("%1 加 10 超出了整数的范围").arg(number.trimmed()));
    return;
  }
  Ui().Message(QString::number(n + 10));
}

}  // namespace qelm
