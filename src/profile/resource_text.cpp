#include "profile/resource_text.h"

#include "profile/embedded_resources.h"
#include "profile/gbk.h"

#include <QByteArray>
#include <QStringList>

#include <map>
#include <mutex>

namespace qelm {

std::optional<QByteArrayView> ResourceBytes(const QString& type, const QString& name) {
  for (std::size_t i = 0; i < kEmbeddedResourceCount; ++i) {
    const EmbeddedResource& r = kEmbeddedResources[i];
    if (type == QLatin1String(r.type) && name == QLatin1String(r.name))
      return QByteArrayView(reinterpret_cast<const char*>(r.data), static_cast<qsizetype>(r.size));
  }
  return std::nullopt;
}

std::optional<QString> LoadResourceText(const QString& type, const QString& name) {
  // The resources never change, and a process that verifies many nominations
  // asks for the same profiles again and again: each is decoded once and the
  // text shared (so ParseKept also knows it again at once).
  static std::mutex lock;
  static std::map<std::pair<QString, QString>, QString> decoded;
  std::lock_guard<std::mutex> guard(lock);
  const auto kept = decoded.find({type, name});
  if (kept != decoded.end()) return kept->second;
  if (const std::optional<QByteArrayView> bytes = ResourceBytes(type, name)) {
    QString text = FromGbk(QByteArray::fromRawData(bytes->data(), bytes->size()));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    if (!text.endsWith(u'\n')) text += u'\n';
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return decoded.emplace(std::pair{type, name}, std::move(text)).first->second;
  }
  return std::nullopt;
}

}  // namespace qelm
