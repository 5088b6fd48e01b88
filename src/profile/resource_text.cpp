#include "profile/resource_text.h"

#include "profile/embedded_resources.h"
#include "profile/gbk.h"

#include <QByteArray>
#include <QStringList>

namespace qelm {

std::optional<QString> LoadResourceText(const QString& type, const QString& name) {
  for (std::size_t i = 0; i < kEmbeddedResourceCount; ++i) {
    const EmbeddedResource& r = kEmbeddedResources[i];
    if (type != QLatin1String(r.type) || name != QLatin1String(r.name)) continue;
    QString text = FromGbk(QByteArray::fromRawData(reinterpret_cast<const char*>(r.data),
                                                   static_cast<qsizetype>(r.size)));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    if (text.endsWith(u'\n')) text.chop(1);
    QStringList lines = text.split(u'\n');
    return lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
  }
  return std::nullopt;
}

}  // namespace qelm
