#include "profile/resource_text.h"

#include "profile/embedded_resources.h"
#include "profile/gbk.h"

#include <QByteArray>
#include <QStringList>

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
  if (const std::optional<QByteArrayView> bytes = ResourceBytes(type, name)) {
    QString text = FromGbk(QByteArray::fromRawData(bytes->data(), bytes->size()));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    if (!text.endsWith(u'\n')) text += u'\n';
    return text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
  }
  return std::nullopt;
}

}  // namespace qelm
