// The user's password as the document keeps it: a salted slow hash (Argon2id
// with libsodium's interactive limits, in its "$argon2id$..." text form), so
// the document never holds the password itself.
#pragma once

#include <QString>

namespace qelm::word {

// The hash of the password's UTF-8 bytes, with a fresh random salt.
QString HashUserPassword(const QString& password);
// True when `password` is the one `stored` was made from. Blanks and letter
// case count; a stored text that is no such hash matches nothing.
bool VerifyUserPassword(const QString& stored, const QString& password);

}  // namespace qelm::word
