#include "host/class_registry.h"

namespace qelm {

// Scans every key, so a name matches under any base class or constructor signature.
bool ClassRegistry::ContainsName(const QString& qualifiedName) const {
  for (auto it = factories_.cbegin(); it != factories_.cend(); ++it)
    if (it.key().name == qualifiedName) return true;
  return false;
}

}  // namespace qelm
