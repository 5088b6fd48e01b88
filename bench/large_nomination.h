// The large FMJ nomination the benchmarks work on: 25 awards, 25 technology
// plans, 25 property rights, 6 persons and 3 units written through the part
// engine, the page-limited texts at their page limits.
#pragma once

#include "document/part_list.h"

#include <QString>

#include <initializer_list>
#include <utility>

namespace qelm::bench {

// Makes the nomination DIR/推荐书.docx and leaves the host context started on it.
// Returns its path.
QString MakeLargeFmjNomination(const QString& dir);

// Writes the values into the part of the nomination the host context is
// started on, as the part's dialog does on OK.
void WritePart(const QString& part, const PartList& values);

// The values for `count` entries of a list part: each key with the entry's
// number appended.
PartList Numbered(int count, std::initializer_list<std::pair<const char*, const char*>> values);

}  // namespace qelm::bench
