/*
 * Refuses a change to a nomination when its document is password-protected and shows the shared
 * unprotect notice, so every entry point gives the same refusal.
 */
#include "document/protected_nomination.h"

#include "host/diagnostics_log.h"
#include "host/ui_service.h"

namespace qelm {

void ShowProtectedNotice() {
  Ui().Information(
      QStringLiteral("信息提示"), QStringLiteral("文档受到保护，请先”解除保护“"),
      QStringLiteral("文档已经经过密码保护，您需要首先单击第一页的”单击进行解除保护“,然后输入密码，"
                     "正确后才能进行修改。"));
}

bool RefusedAsProtected(TWordRecommendation& document) {
  bool isProtected = false;
  try {
    isProtected = document.IsProtectedWord();
  } catch (const std::exception& e) {
    WriteLog(lcDocument(), QStringLiteral("in IsProtectedWord: ") + QString::fromUtf8(e.what()));
  }
  // If the protection check throws, isProtected stays false, so the change goes ahead and no
  // notice appears.
  if (isProtected) ShowProtectedNotice();
  return isProtected;
}

}  // namespace qelm
