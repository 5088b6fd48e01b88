/*
 * Reads the package key, the generator constants and the package folder from the environment,
 * falling back to fixed defaults. Every environment value is checked before use, and the finished
 * settings go through Validate, which PackageTransform also calls.
 */
#include "submit/package_settings.h"

#include "profile/gbk.h"

#include <QStandardPaths>

namespace qelm {

namespace {

// The value is trimmed and parsed in base 10: " 300 " gives 300, while "0x10" or "70000" raise.
// Unset or blank falls back.
std::uint32_t NumberSetting(const char* name, std::uint32_t fallback) {
  const QString text = qEnvironmentVariable(name).trimmed();
  if (text.isEmpty()) return fallback;
  bool ok = false;
  const qulonglong value = text.toULongLong(&ok, 10);
  if (!ok || value > 65536)
    throw PackageSettingsError(
        QStringLiteral("the setting %1 is not a number from 0 to 65536: \"%2\"")
            .arg(QLatin1String(name), text)
            .toStdString());
  return static_cast<std::uint32_t>(value);
}

}  // namespace

PackageSettings PackageSettings::Defaults() {
  return {QByteArrayLiteral("Kvxd#Subm1t26"), 40503, 24691, 65536};
}

PackageSettings PackageSettings::FromEnvironment() {
  const PackageSettings defaults = Defaults();
  PackageSettings settings = defaults;
  const QString key = qEnvironmentVariable("QELM_PACKAGE_KEY");
  if (!key.isEmpty()) {
    for (QChar c : key)
      if (c.unicode() < 0x20 || c.unicode() > 0x7E)
        throw PackageSettingsError(
            "the setting QELM_PACKAGE_KEY holds a character that is not printable ASCII");
    settings.key = ToGbk(key);
  }
  settings.M = NumberSetting("QELM_PACKAGE_M", defaults.M);
  settings.A = NumberSetting("QELM_PACKAGE_A", defaults.A);
  settings.N = NumberSetting("QELM_PACKAGE_N", defaults.N);
  settings.Validate();
  return settings;
}

void PackageSettings::Validate() const {
  if (key.isEmpty()) throw PackageSettingsError("the package key is empty");
  if (N < 2 || N > 65536)
    throw PackageSettingsError("the package modulus N must be from 2 to 65536");
  // Keeping M and A below N, together with the state below N, bounds the operands of the next
  // check.
  if (M >= N || A >= N) throw PackageSettingsError("the package constants M and A must be below N");
  // The state is at most 65535 and a byte at most 255, so the default M of 40503 gives 65790 ×
  // 40503 + 24691 = 2,664,717,061, which fits in 32 bits.
  if ((65535ull + 255ull) * M + A > 0xFFFFFFFFull)
    throw PackageSettingsError(
        "the package constants M and A are too large: (65535 + 255) * M + A must stay below 2^32");
}

QString DesktopFolder() {
  const QString configured = qEnvironmentVariable("QELM_DESKTOP_DIR");
  if (!configured.isEmpty()) return configured;
  return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

}  // namespace qelm
