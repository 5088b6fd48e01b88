// The settings of the submission package, shared with the award office that
// reads the packages: the package key and the constants of the generator that
// hides the zip's bytes (package_transform.h), and the folder the package is
// put in. Each is read from the environment when it is set and not empty,
// else it has its fixed default:
//
//   QELM_PACKAGE_KEY  the package key (printable ASCII)      "Kvxd#Subm1t26"
//   QELM_PACKAGE_M    the generator's multiplier             40503
//   QELM_PACKAGE_A    the generator's increment              24691
//   QELM_PACKAGE_N    the generator's modulus (2..65536)     65536
//   QELM_DESKTOP_DIR  where the package goes                 the user's desktop
//
// The constants must keep every intermediate value of the generator within
// 32 bits: (65535 + 255) * M + A < 2^32, and M, A below N.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <stdexcept>

namespace qelm {

// A setting in the environment that cannot be used; the message names it.
class PackageSettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PackageSettings {
  QByteArray key;  // the key's bytes in the system's 8-bit code page
  std::uint32_t M = 0;
  std::uint32_t A = 0;
  std::uint32_t N = 0;

  // The fixed defaults.
  static PackageSettings Defaults();
  // The settings in force. Raises PackageSettingsError for a value that is
  // not a number, out of range, or a key that is not printable ASCII.
  static PackageSettings FromEnvironment();
  // Raises PackageSettingsError when the constants break the rules above.
  void Validate() const;
};

// The folder of the submission package: QELM_DESKTOP_DIR when it is set and
// not empty, else the user's desktop folder.
QString DesktopFolder();

}  // namespace qelm
