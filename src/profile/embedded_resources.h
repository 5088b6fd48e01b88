// The resources built into the library: the six award profiles (type = award
// code) and the code tables (type "AWARDDB"), all named "JSONDATA", stored as
// GBK text with CR LF line ends. The table is generated at build time.
#pragma once

#include <cstddef>

namespace qelm {

struct EmbeddedResource {
  const char* type;
  const char* name;
  const unsigned char* data;
  std::size_t size;
};

extern const EmbeddedResource kEmbeddedResources[];
extern const std::size_t kEmbeddedResourceCount;

}  // namespace qelm
