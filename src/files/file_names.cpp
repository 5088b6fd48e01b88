/*
 * Recovers the bytes of a path whose non-UTF-8 parts Qt decoded to U+FFFD, and words the refusal
 * of such names. UndecodedName rebuilds the path's bytes part by part, and each part holding
 * U+FFFD is matched against the folder built so far by listing it and decoding its entries.
 */
#include "files/file_names.h"

#include <QFile>
#include <QStringDecoder>

#include <dirent.h>

#include <memory>

namespace qelm::files {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

// The entry of the folder `folder` (bytes) that is not UTF-8 and decodes to `name`.
std::optional<QByteArray> EntryDecodingTo(const QByteArray& folder, const QString& name) {
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.constData()), ::closedir);
  if (!dir) return std::nullopt;
  while (const dirent* entry = ::readdir(dir.get())) {
    QByteArray bytes(entry->d_name);
    // Only entries that are not UTF-8 are compared, so a name that really holds U+FFFD is never
    // taken for one; the first match in readdir order wins.
    if (!IsUtf8(bytes) && QFile::decodeName(bytes) == name) return bytes;
  }
  return std::nullopt;
}

}  // namespace

bool IsUtf8(QByteArrayView bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  [[maybe_unused]] const QString text = utf8.decode(bytes);
  return !utf8.hasError();
}

QString NotUtf8NameExplanation(QByteArrayView name) {
  QString shown;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    // A byte from 0x80 up is padded to two lowercase hex digits, so 0xCD shows as \xcd, while
    // ASCII bytes stay as they are.
    shown += byte < 0x80 ? QString(QLatin1Char(c))
                         : QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
  }
  return QStringLiteral(
             "\"%1\" is not UTF-8 text; a file of such a name cannot be opened: rename it (for "
             "example convmv -f GBK -t UTF-8 --notest NAME) and try again")
      .arg(shown);
}

std::optional<QByteArray> UndecodedName(const QString& path) {
  if (!path.contains(kReplacement)) return std::nullopt;
  QByteArray bytes;
  bool changed = false;
  const QStringList parts = path.split(u'/');
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const QString& part = parts[i];
    QByteArray partBytes = QFile::encodeName(part);
    if (part.contains(kReplacement)) {
      // The folder of the lookup is "." for a relative path's first part, "/" for the first named
      // part of an absolute path (its split starts with an empty part), else the bytes so far; for
      // "/x/<bad>.docx" the last part is looked up in "/x".
      const QByteArray folder = i == 0 ? QByteArray(".") : i == 1 && bytes.isEmpty() ? "/" : bytes;
      const std::optional<QByteArray> found = EntryDecodingTo(folder, part);
      if (!found) return std::nullopt;
      partBytes = *found;
      changed = true;
    }
    if (i > 0) bytes += '/';
    bytes += partBytes;
  }
  if (!changed) return std::nullopt;
  return bytes;
}

}  // namespace qelm::files
