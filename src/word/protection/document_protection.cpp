/*
 * Switches the two protections and keeps the user's password hash in one document variable, found
 * by a linear scan. Each apply or lift reads ProtectionPassword() again. SetUserPasswd and
 * DeleteUserPasswd lift the form-field protection before touching the variable and leave it
 * lifted. ComparePasswd and IsProtectedWord both read the stored hash back through GetUserPasswd.
 */
#include "word/protection/document_protection.h"

#include "word/protection/user_password.h"
#include "word/wd_constants.h"

namespace qelm::word {
namespace {

const QString kPasswordVariable = QStringLiteral("SecurePW");
const QString kStatusLabel = QStringLiteral("lbCreateKVXD");
const QString kSubmittedCaption = QStringLiteral("单击进行解除保护");

}  // namespace

QString ProtectionPassword() {
  const QString configured = qEnvironmentVariable("QELM_PROTECTION_PASSWORD");
  return configured.isEmpty() ? QStringLiteral("5mto8ckb") : configured;
}

void DocumentProtection::SetFormFieldProtection(int flag) {
  if (flag == -1) {
    // Only form-field protection is lifted here; a read-only document stays protected.
    if (FWordDoc->ProtectionType() == wdAllowOnlyFormFields)
      FWordDoc->LiftProtection(ProtectionPassword());
  } else if (flag == 1) {
    if (FWordDoc->ProtectionType() == wdNoProtection)
      FWordDoc->Protect(wdAllowOnlyFormFields, true, ProtectionPassword(), false, false);
  }
}

void DocumentProtection::Word_CheckProtect(int nTag) {
  if (nTag == -1) {
    // Unlike SetFormFieldProtection(-1), this lifts whichever protection type is set.
    if (FWordDoc->ProtectionType() != wdNoProtection) FWordDoc->Unprotect(ProtectionPassword());
  } else if (nTag == 1) {
    if (FWordDoc->ProtectionType() == wdNoProtection)
      FWordDoc->Protect(wdAllowOnlyReading, true, ProtectionPassword(), false, true);
  }
}

// The first variable named exactly "SecurePW".
std::shared_ptr<Variable> DocumentProtection::PasswordVariable() {
  const auto variables = FWordDoc->Variables();
  // Word collections are 1-based, so the loop runs from 1 through Count inclusive; a second
  // variable with the same name is never reached.
  for (int i = 1; i <= variables->Count(); ++i) {
    auto variable = variables->Item(i);
    if (variable->Name() == kPasswordVariable) return variable;
  }
  return nullptr;
}

int DocumentProtection::SetUserPasswd(const QString& strPassWd) {
  const auto variable = PasswordVariable();
  SetFormFieldProtection(-1);
  // An empty password stores the empty text rather than a hash, so GetUserPasswd then reads empty
  // and ComparePasswd accepts only empty input.
  const QString stored = strPassWd.isEmpty() ? QString() : HashUserPassword(strPassWd);
  if (variable)
    variable->SetValue(stored);
  else
    FWordDoc->Variables()->Add(kPasswordVariable, stored);
  return 0;
}

QString DocumentProtection::GetUserPasswd() {
  const auto variable = PasswordVariable();
  return variable ? variable->Value() : QString();
}

int DocumentProtection::DeleteUserPasswd() {
  if (const auto variable = PasswordVariable()) {
    SetFormFieldProtection(-1);
    variable->Delete();
  }
  return 0;
}

bool DocumentProtection::IsProtectedWord() {
  return FWordDoc->Control(kStatusLabel)->Caption() == kSubmittedCaption &&
         !GetUserPasswd().isEmpty();
}

int DocumentProtection::ComparePasswd(const QString& strPassWdInput) {
  const QString stored = GetUserPasswd();
  if (stored.isEmpty()) return strPassWdInput.isEmpty() ? 1 : 0;
  return VerifyUserPassword(stored, strPassWdInput) ? 1 : 0;
}

}  // namespace qelm::word
