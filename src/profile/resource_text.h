// Reading a built-in resource as text.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace qelm {

// The resource of this type and name, decoded from GBK, as lines joined by
// CR LF with a final CR LF; nothing when the library holds no such resource.
std::optional<QString> LoadResourceText(const QString& type,
                                        const QString& name = QStringLiteral("JSONDATA"));
// The resource's bytes as built in (GBK); nothing when there is no such resource.
std::optional<QByteArrayView> ResourceBytes(const QString& type,
                                            const QString& name = QStringLiteral("JSONDATA"));

}  // namespace qelm
