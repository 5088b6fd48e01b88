// The protection of a nomination and the user's password. Two protections
// guard it with the system's protection password: form-field protection while
// it is filled in, read-only protection once it has been submitted. The
// user's password, which guards the way back from the submitted state, is
// kept in the document variable "SecurePW" as a salted slow hash
// (user_password.h). The recommendation document makes these its members.
//
// The protection password is a setting: the environment variable
// QELM_PROTECTION_PASSWORD when it is set and not empty, else "5mto8ckb".
// It is read each time a protection is applied or lifted.
#pragma once

#include "word/document.h"

#include <QString>

namespace qelm::word {

QString ProtectionPassword();

class DocumentProtection {
 public:
  explicit DocumentProtection(DocumentPtr wordDoc) : FWordDoc(std::move(wordDoc)) {}

  // -1 lifts the form-field protection (only that one), in memory: restoring
  // it puts back the very protection without hashing the password, which is
  // checked only if the protection is replaced or saved away; 1 applies it to
  // an unprotected document; any other flag does nothing.
  void SetFormFieldProtection(int flag);
  // -1 lifts any protection; 1 makes an unprotected document read-only (with
  // the style lock); any other value does nothing.
  void Word_CheckProtect(int nTag);

  // Stores the password's hash in "SecurePW" (replacing an earlier one) after
  // lifting the form-field protection, which stays lifted. An empty password
  // is stored as the empty text: the document then has no password. Returns 0.
  int SetUserPasswd(const QString& strPassWd);
  // The stored hash; empty when there is none.
  QString GetUserPasswd();
  // Lifts the form-field protection and removes "SecurePW" when there is one. Returns 0.
  int DeleteUserPasswd();
  // True when the label lbCreateKVXD reads "单击进行解除保护" (the submitted
  // state) and a password is stored. A missing label raises.
  bool IsProtectedWord();
  // 1 when the input is the stored password (blanks and case count), else 0.
  // A document without a password has the empty one.
  int ComparePasswd(const QString& strPassWdInput);

 private:
  std::shared_ptr<Variable> PasswordVariable();

  DocumentPtr FWordDoc;
};

}  // namespace qelm::word
