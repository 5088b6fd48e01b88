/*
 * Holds the schema order of w:rPr and w:pPr children as two name tables, and inserts a missing
 * property before the first existing element child that the order ranks later. Names are matched
 * as written, prefix included, so an element with a prefix other than w: counts as one the order
 * does not name and ranks after every named one. The public accessors hand out spans over the same
 * static arrays that OrderedProperty reads.
 */
#include "word/docx/property_order.h"

#include <cstring>

namespace qelm::word::docx {

namespace {

constexpr const char* kRunOrder[] = {"w:rStyle",
                                     "w:rFonts",
                                     "w:b",
                                     "w:bCs",
                                     "w:i",
                                     "w:iCs",
                                     "w:caps",
                                     "w:smallCaps",
                                     "w:strike",
                                     "w:dstrike",
                                     "w:outline",
                                     "w:shadow",
                                     "w:emboss",
                                     "w:imprint",
                                     "w:noProof",
                                     "w:snapToGrid",
                                     "w:vanish",
                                     "w:webHidden",
                                     "w:color",
                                     "w:spacing",
                                     "w:w",
                                     "w:kern",
                                     "w:position",
                                     "w:sz",
                                     "w:szCs",
                                     "w:highlight",
                                     "w:u",
                                     "w:effect",
                                     "w:bdr",
                                     "w:shd",
                                     "w:fitText",
                                     "w:vertAlign",
                                     "w:rtl",
                                     "w:cs",
                                     "w:em",
                                     "w:lang",
                                     "w:eastAsianLayout",
                                     "w:specVanish",
                                     "w:oMath"};
constexpr const char* kParagraphOrder[] = {"w:pStyle",
                                           "w:keepNext",
                                           "w:keepLines",
                                           "w:pageBreakBefore",
                                           "w:framePr",
                                           "w:widowControl",
                                           "w:numPr",
                                           "w:suppressLineNumbers",
                                           "w:pBdr",
                                           "w:shd",
                                           "w:tabs",
                                           "w:suppressAutoHyphens",
                                           "w:kinsoku",
                                           "w:wordWrap",
                                           "w:overflowPunct",
                                           "w:topLinePunct",
                                           "w:autoSpaceDE",
                                           "w:autoSpaceDN",
                                           "w:bidi",
                                           "w:adjustRightInd",
                                           "w:snapToGrid",
                                           "w:spacing",
                                           "w:ind",
                                           "w:contextualSpacing",
                                           "w:mirrorIndents",
                                           "w:suppressOverlap",
                                           "w:jc",
                                           "w:textDirection",
                                           "w:textAlignment",
                                           "w:textboxTightWrap",
                                           "w:outlineLvl",
                                           "w:divId",
                                           "w:cnfStyle",
                                           "w:rPr",
                                           "w:sectPr",
                                           "w:pPrChange"};

// A name the order does not list ranks order.size(), after every listed one.
std::size_t RankOf(std::span<const char* const> order, const char* name) {
  for (std::size_t i = 0; i < order.size(); ++i)
    if (std::strcmp(order[i], name) == 0) return i;
  return order.size();
}

}  // namespace

// The spans view static arrays, so they stay valid for the whole run of the program.
std::span<const char* const> RunPropertyOrder() { return kRunOrder; }
std::span<const char* const> ParagraphPropertyOrder() { return kParagraphOrder; }

pugi::xml_node OrderedProperty(pugi::xml_node properties, const char* name,
                               std::span<const char* const> order) {
  // An existing child is returned where it stands, even when it is out of order; only a missing
  // one is placed.
  if (pugi::xml_node existing = properties.child(name)) return existing;
  // In run order, with w:b (rank 2) and w:sz (rank 23) present, w:color (rank 18) goes before
  // w:sz. An unlisted name has the highest rank, no child outranks it, and it is appended.
  const std::size_t rank = RankOf(order, name);
  // Text and comment nodes are passed over; an unlisted element standing among listed ones
  // outranks every listed name, so a new listed property lands before it.
  for (pugi::xml_node c : properties.children())
    if (c.type() == pugi::node_element && RankOf(order, c.name()) > rank)
      return properties.insert_child_before(name, c);
  // Reached when no element child ranks later, an empty property element included.
  return properties.append_child(name);
}

}  // namespace qelm::word::docx
