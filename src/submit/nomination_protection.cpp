/*
 * Protects the host's nomination with a password and lifts that protection. Protection is a
 * two-step sequence: first the password is stored and the document released, then SetSubmitState
 * reopens it and applies the submitted look and footer, rolling back both on an automation error.
 * Unprotect checks the password, lifts the Word protection, restores the editing look and deletes
 * the password. User-facing messages go through Ui(), and automation failures are also logged.
 */
#include "submit/nomination_protection.h"

#include "document/recommendation_operations.h"
#include "host/diagnostics_log.h"
#include "host/host_context.h"
#include "host/ui_service.h"
#include "word/automation_error.h"

namespace qelm {

namespace {

std::unique_ptr<TWordRecommendation> OpenNomination() {
  const HostContext& ctx = Ctx();
  return CreateRecommendation(ctx.AwardCode, ctx.DocumentPath(), ctx.ProfileInfoStr, 0);
}

// Document operations are dispatched by name through the shared DocumentOperations table.
void Invoke(TWordRecommendation& doc, const char* operation) {
  DocumentOperations().Invoke(QString::fromLatin1(operation), doc);
}

// The protection failed: the user is told why, in one line.
void TellProtectionFailed(const word::AutomationError& e) {
  WriteLog(lcSubmit(), QStringLiteral("protecting: ") + e.message());
  Ui().Message(QStringLiteral("文档保护失败：%1").arg(e.message()));
}

}  // namespace

int CheckNewPassword(const QString& password, const QString& again) {
  // Blankness is tested on the trimmed text, so "   " is refused, while the equality test below is
  // exact, so "abc" and "abc " differ.
  if (password.trimmed().isEmpty()) {
    Ui().Information(QStringLiteral("信息提示"), QStringLiteral("请输入密码"), QString());
    return kNotProtected;
  }
  if (password != again) {
    Ui().Information(QStringLiteral("信息提示"), QStringLiteral("您两次填入的密码不相符"),
                     QStringLiteral("提示：请检查您是否无意间多按了空格、开启了大写输入？"));
    return kNotProtected;
  }
  return kProtected;
}

int ProtectNomination(const QString& password) {
  try {
    const HostContext& ctx = Ctx();
    TWordRecommendation doc(ctx.DocumentPath(), ctx.ProfileInfoStr, 0);
    // This early return happens when the document did not open, and it skips Release.
    if (!doc.FResult) return kNotProtected;  // it said why
    doc.SetUserPasswd(password);
    doc.Release();
  } catch (const word::AutomationError& e) {
    TellProtectionFailed(e);
    return kNotProtected;
  }
  // This runs only after the password document was released, so SetSubmitState opens the saved
  // file afresh.
  return SetSubmitState() == -1 ? kNotProtected : kProtected;
}

int SetSubmitState() {
  const std::unique_ptr<TWordRecommendation> doc = OpenNomination();
  if (!doc->FResult) return -1;
  int result = 0;
  try {
    Invoke(*doc, "SetSubmitWordFile");
    Invoke(*doc, "AddPageFooter");
  } catch (const word::AutomationError& e) {
    TellProtectionFailed(e);
    result = -1;
    // Rolled back to the editing look without the password; a rollback that
    // fails leaves the file as the last save made it, and reaches the caller.
    Invoke(*doc, "RecoverSubmitWordFile");
    Invoke(*doc, "DeleteUserPasswd");
  }
  // Release saves the document, so a failing save after a successful run still turns the result
  // into -1.
  try {
    doc->Release();
  } catch (const word::AutomationError& e) {
    TellProtectionFailed(e);
    return -1;
  }
  return result;
}

UnprotectResult UnprotectNomination(const QString& password) {
  auto doc = OpenNomination();
  if (!doc->FResult) return UnprotectResult::Unreachable;
  // Only a return of exactly 1 counts as a match; the document is released before the box appears.
  if (doc->ComparePasswd(password) != 1) {
    doc->Release();
    Ui().Information(QStringLiteral("密码错误"), QStringLiteral("您输入的密码不正确"),
                     QStringLiteral("请检查是否未区分大小写、多写了空格？如果您不能提供有效的密码，"
                                    "这份推荐书将不能再被编辑。"));
    return UnprotectResult::WrongPassword;
  }
  // The Word protection is lifted before the editing look is restored and the password deleted.
  doc->Word_CheckProtect(-1);
  Invoke(*doc, "RecoverSubmitWordFile");
  Invoke(*doc, "DeleteUserPasswd");
  doc->Release();
  return UnprotectResult::Unprotected;
}

}  // namespace qelm
