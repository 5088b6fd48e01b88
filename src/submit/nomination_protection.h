// Protecting a nomination for its submission and unprotecting it again, for
// the protect and unprotect dialogs and the command line alike. Each works on
// the host's nomination (WorkPath + WordFileName) through its award type's
// document class, and tells the user what went wrong in the system's words.
#pragma once

#include <QString>

namespace qelm {

// The protect dialog's outcomes.
inline constexpr int kProtected = 0;
inline constexpr int kProtectCancelled = 1;
inline constexpr int kNotProtected = -1;

// The two entries of a new password as typed: kProtected when they are equal
// and not blank, else kNotProtected after the information box that says why
// ("请输入密码", or "您两次填入的密码不相符" with its hint).
int CheckNewPassword(const QString& password, const QString& again);

// Stores the password (its salted hash) in the nomination, then puts the
// nomination into its submitted look with the next footer stamp
// (SetSubmitState). kProtected, or kNotProtected when the nomination cannot be
// reached or the submitted look fails, which is rolled back with the password.
// A document's failure (a save on a full disk) is told in one line
// ("文档保护失败：…") and gives kNotProtected; any other error reaches the
// caller. Either way the caller discards the copy it protected.
int ProtectNomination(const QString& password);

// The submitted look and the footer stamp; on failure the editing look comes
// back and the password is deleted, and the user is told why. 0, or -1.
int SetSubmitState();

enum class UnprotectResult { Unprotected, WrongPassword, Unreachable };

// With the right password: the protection lifted, the editing look back and
// the password deleted. A wrong password changes nothing and shows the
// "密码错误" box. Raises when the nomination fails half-way.
UnprotectResult UnprotectNomination(const QString& password);

}  // namespace qelm
