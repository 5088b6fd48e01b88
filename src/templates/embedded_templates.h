// The nomination templates built into the library, one package per award
// type. The table is generated at build time by build_templates.
#pragma once

#include <cstddef>

namespace qelm::templates {

struct EmbeddedTemplate {
  const char* award;
  const unsigned char* data;
  std::size_t size;
};

extern const EmbeddedTemplate kEmbeddedTemplates[];
extern const std::size_t kEmbeddedTemplateCount;

}  // namespace qelm::templates
