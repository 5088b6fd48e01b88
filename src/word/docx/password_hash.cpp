/*
 * Derives the hash stored for a protection password in two stages: LegacyPasswordKey folds up to
 * 15 characters into a 32-bit key with the two tables below and renders it as hex text, and
 * ProtectionHash hashes the salt followed by that text's UTF-16LE bytes with libsodium's SHA-512
 * or SHA-256, then rehashes it once per round. ProtectionHashCache keeps each result under a key
 * made of a keyed BLAKE2b digest of the password plus salt, round count and algorithm, so
 * repeating a check with the same inputs costs a map lookup instead of up to a million hashes.
 */
#include "word/docx/password_hash.h"

#include "word/automation_error.h"

#include <sodium.h>

#include <array>
#include <cstdint>

namespace qelm::word::docx {

namespace {

// Indexed by password length less one: a 3-character password starts from the third entry.
constexpr std::array<std::uint16_t, 15> kInitialCode = {0xE1F0, 0x1D0F, 0xCC9C, 0x84C0, 0x110C,
                                                        0x0E10, 0xF1CE, 0x313E, 0x1872, 0xE139,
                                                        0xD40F, 0x84F9, 0x280C, 0xA96A, 0x4EC3};

// Row 15 - n + i serves byte i of an n-byte password, so the last byte always uses the last row;
// column b is XORed in when bit b of the byte is set, and only the low 7 bits are looked at.
constexpr std::uint16_t kEncryptionMatrix[15][7] = {
    {0xAEFC, 0x4DD9, 0x9BB2, 0x2745, 0x4E8A, 0x9D14, 0x2A09},
    {0x7B61, 0xF6C2, 0xFDA5, 0xEB6B, 0xC6F7, 0x9DCF, 0x2BBF},
    {0x4563, 0x8AC6, 0x05AD, 0x0B5A, 0x16B4, 0x2D68, 0x5AD0},
    {0x0375, 0x06EA, 0x0DD4, 0x1BA8, 0x3750, 0x6EA0, 0xDD40},
    {0xD849, 0xA0B3, 0x5147, 0xA28E, 0x553D, 0xAA7A, 0x44D5},
    {0x6F45, 0xDE8A, 0xAD35, 0x4A4B, 0x9496, 0x390D, 0x721A},
    {0xEB23, 0xC667, 0x9CEF, 0x29FF, 0x53FE, 0xA7FC, 0x5FD9},
    {0x47D3, 0x8FA6, 0x0F6D, 0x1EDA, 0x3DB4, 0x7B68, 0xF6D0},
    {0xB861, 0x60E3, 0xC1C6, 0x93AD, 0x377B, 0x6EF6, 0xDDEC},
    {0x45A0, 0x8B40, 0x06A1, 0x0D42, 0x1A84, 0x3508, 0x6A10},
    {0xAA51, 0x4483, 0x8906, 0x022D, 0x045A, 0x08B4, 0x1168},
    {0x76B4, 0xED68, 0xCAF1, 0x85C3, 0x1BA7, 0x374E, 0x6E9C},
    {0x3730, 0x6E60, 0xDCC0, 0xA9A1, 0x4363, 0x86C6, 0x1DAD},
    {0x3331, 0x6662, 0xCCC4, 0x89A9, 0x0373, 0x06E6, 0x0DCC},
    {0x1021, 0x2042, 0x4084, 0x8108, 0x1231, 0x2462, 0x48C4}};

}  // namespace

QString LegacyPasswordKey(const QString& password) {
  if (password.isEmpty()) return QString();
  QByteArray bytes;
  // Characters past the 15th are dropped; each character becomes its low byte, or its high byte
  // when the low one is zero: 'A' (U+0041) gives 0x41, U+0100 gives 0x01.
  for (QChar c : password.left(15)) {
    std::uint8_t b = c.unicode() & 0xFF;
    if (b == 0) b = c.unicode() >> 8;
    bytes.append(char(b));
  }
  const int n = int(bytes.size());
  // The empty password returned above, n lies between 1 and 15, so n - 1 and 15 - n + i stay
  // inside both tables.
  std::uint16_t high = kInitialCode[n - 1];
  for (int i = 0; i < n; ++i) {
    const std::uint8_t b = std::uint8_t(bytes[i]);
    for (int bit = 0; bit < 7; ++bit)
      if (b & (1 << bit)) high ^= kEncryptionMatrix[15 - n + i][bit];
  }
  std::uint16_t low = 0;
  // The low half runs the bytes from last to first, each time rotating a 15-bit value left by one
  // and XORing in the byte; one more rotation then mixes in the length and a fixed constant.
  for (int i = n - 1; i >= 0; --i)
    low = (((low >> 14) & 1) | ((low << 1) & 0x7FFF)) ^ std::uint8_t(bytes[i]);
  low = (((low >> 14) & 1) | ((low << 1) & 0x7FFF)) ^ n ^ 0xCE4B;
  const std::uint32_t key = (std::uint32_t(high) << 16) | low;
  QString hex;
  // Bytes are written least significant first: a key of 0x12345678 becomes "78563412".
  for (int i = 0; i < 4; ++i)
    hex += QStringLiteral("%1").arg((key >> (8 * i)) & 0xFF, 2, 16, QChar(u'0')).toUpper();
  return hex;
}

QByteArray ProtectionHash(const QString& password, const QByteArray& salt, int spinCount,
                          int algorithmSid) {
  // Both checks come before any hashing, so a refused document costs no rounds; spinCount 0 still
  // hashes once, giving the digest of salt and key alone.
  if (algorithmSid != 14 && algorithmSid != 12)
    throw UnsupportedProtection(
        QStringLiteral("the protection uses hash algorithm %1, which is not supported")
            .arg(algorithmSid));
  if (spinCount < 0 || spinCount > kMaxSpinCount)
    throw UnsupportedProtection(
        QStringLiteral(
            "the protection's password hash asks for %1 rounds; more than %2 are refused")
            .arg(spinCount)
            .arg(kMaxSpinCount));
  const size_t size = algorithmSid == 14 ? crypto_hash_sha512_BYTES : crypto_hash_sha256_BYTES;
  auto hash = [algorithmSid](unsigned char* out, const unsigned char* in, size_t length) {
    if (algorithmSid == 14)
      crypto_hash_sha512(out, in, length);
    else
      crypto_hash_sha256(out, in, length);
  };
  const QString key = LegacyPasswordKey(password);
  // An empty password has an empty key, so the first hash covers the salt alone.
  QByteArray input = salt;
  for (QChar c : key) {
    input.append(char(c.unicode() & 0xFF));
    input.append(char(c.unicode() >> 8));
  }
  // Each round hashes the previous hash followed by the round's counter; both
  // live in one buffer, and the digest is written over its own input.
  std::array<unsigned char, crypto_hash_sha512_BYTES + 4> round{};
  // The buffer is sized for SHA-512; with SHA-256 the counter sits at bytes 32 to 35 and the tail
  // stays unused. Round i appends i little-endian: round 1 appends 01 00 00 00.
  hash(round.data(), reinterpret_cast<const unsigned char*>(input.constData()),
       size_t(input.size()));
  for (int i = 0; i < spinCount; ++i) {
    const std::uint32_t counter = std::uint32_t(i);
    for (size_t k = 0; k < 4; ++k)
      round[size + k] = static_cast<unsigned char>((counter >> (8 * k)) & 0xFF);
    hash(round.data(), round.data(), size + 4);
  }
  // Only the first `size` bytes are the digest: 64 for SHA-512, 32 for SHA-256.
  return QByteArray(reinterpret_cast<const char*>(round.data()), qsizetype(size));
}

QByteArray ProtectionHashCache::PasswordTag(const QString& password) {
  // The key is drawn once per process, on the first call; when sodium_init fails the exception
  // leaves the static uninitialized, so the next call tries again.
  static const std::array<unsigned char, crypto_generichash_KEYBYTES> key = [] {
    std::array<unsigned char, crypto_generichash_KEYBYTES> k{};
    if (sodium_init() < 0)
      throw AutomationError(QStringLiteral("the password hash is not available"));
    randombytes_buf(k.data(), k.size());
    return k;
  }();
  QByteArray tag(crypto_generichash_BYTES, Qt::Uninitialized);
  // The digest covers the QString's UTF-16 code units as they lie in memory, two bytes each.
  crypto_generichash(reinterpret_cast<unsigned char*>(tag.data()), size_t(tag.size()),
                     reinterpret_cast<const unsigned char*>(password.constData()),
                     size_t(password.size()) * 2, key.data(), key.size());
  return tag;
}

QByteArray ProtectionHashCache::Hash(const QString& password, const QByteArray& salt, int spinCount,
                                     int algorithmSid) {
  // The tag has a fixed length and base64 never contains ':', so different salts, round counts or
  // algorithms always give different keys.
  QByteArray entry = PasswordTag(password) + salt.toBase64() + ':' + QByteArray::number(spinCount) +
                     ':' + QByteArray::number(algorithmSid);
  auto it = hashes_.find(entry);
  // When ProtectionHash throws, nothing is stored and the call raises; entries are never evicted.
  if (it == hashes_.end())
    it = hashes_.emplace(std::move(entry), ProtectionHash(password, salt, spinCount, algorithmSid))
             .first;
  return it->second;
}

}  // namespace qelm::word::docx
