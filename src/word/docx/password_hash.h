// The password hash Word writes into w:documentProtection (transitional
// form): the password's legacy 32-bit key as hex text, then a hash over salt
// and that text's UTF-16LE bytes, iterated with a 4-byte little-endian counter.
#pragma once

#include <QByteArray>
#include <QString>

#include <map>

namespace qelm::word::docx {

// The legacy key (Word 2007's key algorithm over the password's first 15
// characters, a byte each) as 8 upper-case hex digits, least significant byte
// first; empty for an empty password.
QString LegacyPasswordKey(const QString& password);

// Word and LibreOffice write 100000 rounds; a document asking for more than
// ten times that is refused rather than hashed for minutes or hours.
inline constexpr int kMaxSpinCount = 1000000;

// The iterated hash. algorithmSid: 14 SHA-512 (what Word writes), 12 SHA-256.
// Raises AutomationError for another algorithm and for a round count below 0
// or above kMaxSpinCount.
QByteArray ProtectionHash(const QString& password, const QByteArray& salt, int spinCount,
                          int algorithmSid = 14);

// The iterated hashes a document has worked out, so that lifting and
// restoring a protection hashes its password once per salt. Passwords are
// remembered by a keyed digest (a key drawn per process), never in the clear.
class ProtectionHashCache {
 public:
  QByteArray Hash(const QString& password, const QByteArray& salt, int spinCount, int algorithmSid);
  // The keyed digest that stands for a password.
  static QByteArray PasswordTag(const QString& password);

 private:
  std::map<QByteArray, QByteArray> hashes_;
};

}  // namespace qelm::word::docx
