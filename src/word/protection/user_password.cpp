/*
 * Hashes and checks the user's password with libsodium's Argon2 string functions. Each call
 * initialises the library first, and raises AutomationError when it cannot start or when hashing
 * runs out of memory.
 */
#include "word/protection/user_password.h"

#include "word/automation_error.h"

#include <sodium.h>

#include <QByteArray>

namespace qelm::word {
namespace {

void RequireSodium() {
  if (sodium_init() < 0)
    throw AutomationError(QStringLiteral("the password hashing library cannot start"));
}

}  // namespace

QString HashUserPassword(const QString& password) {
  RequireSodium();
  const QByteArray bytes = password.toUtf8();
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                        crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw AutomationError(QStringLiteral("not enough memory to hash the password"));
  return QString::fromLatin1(hash);
}

bool VerifyUserPassword(const QString& stored, const QString& password) {
  RequireSodium();
  const QByteArray hash = stored.toLatin1();
  // crypto_pwhash_str_verify needs a NUL-terminated text shorter than crypto_pwhash_STRBYTES, so
  // an empty or over-long stored text is refused before it gets there.
  if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
  const QByteArray bytes = password.toUtf8();
  return crypto_pwhash_str_verify(hash.constData(), bytes.constData(),
                                  static_cast<unsigned long long>(bytes.size())) == 0;
}

}  // namespace qelm::word
