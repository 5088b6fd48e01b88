// The schema's order of the children of run (w:rPr) and paragraph (w:pPr)
// properties, and a property created in its place: Word refuses a document
// whose properties stand out of order.
#pragma once

#include <pugixml.hpp>

#include <span>

namespace qelm::word::docx {

std::span<const char* const> RunPropertyOrder();
std::span<const char* const> ParagraphPropertyOrder();

// The child `name` of a property element, created where `order` puts it;
// elements the order does not name keep their place at the end.
pugi::xml_node OrderedProperty(pugi::xml_node properties, const char* name,
                               std::span<const char* const> order);

}  // namespace qelm::word::docx
