/*
 * Keeps the core's state in the one host context. InitiaMain records the nomination's folder,
 * file, award and year, loads the award's profile text and rebuilds the class registry. It then
 * sets up the shared records and marks the core initialised. DestroyMain clears that mark and the
 * registry, and GetStr changes only the file name and the award code.
 */
#include "addin/host_main.h"

#include "host/diagnostics_log.h"
#include "host/host_context.h"
#include "host/profile_lookups.h"
#include "host/ui_service.h"

#include <limits>

namespace qelm {

namespace {
bool initialised = false;
}  // namespace

void InitiaMain(ClassRegistration registerClasses, const QString& workPath,
                const QString& wordFileName, const QString& awardType, int awardYear) {
  HostContext& ctx = Ctx();
  ctx.WordFileName = wordFileName;
  ctx.AwardCode = awardType;
  ctx.AwardYear = awardYear;
  ctx.WorkPath = workPath + u'/';  // appended even when workPath already ends in one
  ctx.ProfileInfoStr = LoadProfileText(awardType);
  // An unknown award leaves the profile empty and shows a message, but start-up still goes on.
  if (ctx.ProfileInfoStr.isEmpty())
    Ui().Message(
        QStringLiteral("未知的奖励类型“%1”：没有这种推荐书的配置，无法填写。").arg(awardType));
  try {
    ctx.Registry.Clear();
    registerClasses(ctx.Registry);
  } catch (const std::exception&) {
    // A class left unregistered cannot be created where it is asked for; start-up goes on.
  }
  ReportEnvironment();
  InitialMutexRecord();
  InitialGlobalParams();
  ctx.LogEnabled = LogRequestedByEnvironment();
  ctx.WordReady = false;
  // Set only after every earlier step has run, so CallMain routes nothing while start-up is
  // unfinished.
  initialised = true;
}

void DestroyMain() {
  // Cleared before the registry, so callMain stays inert even when clearing throws.
  initialised = false;
  try {
    Ctx().Registry.Clear();
  } catch (const std::exception&) {
    Ui().Message(QStringLiteral("error in ctx free"));
  }
}

bool HostInitialised() { return initialised; }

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
  // Checked before adding so the sum never overflows; 2147483640 is refused because it is above
  // 2147483637.
  if (n > std::numeric_limits<int>::max() - 10) {
    Ui().Message(QStringLiteral("%1 加 10 超出了整数的范围").arg(number.trimmed()));
    return;
  }
  Ui().Message(QString::number(n + 10));
}

}  // namespace qelm
