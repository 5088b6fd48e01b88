// The largest FMJ nomination a user hands in, for the benchmarks: 25 awards,
// 25 technology plans, 25 property rights, 6 persons and 3 units written
// through the part engine, the page-limited texts at their page limits.
#pragma once

#include "document/part_list.h"

#include <QString>

#include <initializer_list>
#include <utility>

namespace qelm::bench {

// Builds it as FOLDER/推荐书.docx and leaves the host context attached to it
// (initiaMain on that folder). Returns the document's path.
QString BuildMaximalFmjNomination(const QString& folder);

// A part list of `count` numbered entries with these values.
PartList Numbered(int count, std::initializer_list<std::pair<const char*, const char*>> values);

}  // namespace qelm::bench
