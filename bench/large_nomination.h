// The large FMJ nomination the benchmarks work on: 25 awards, 25 technology
// plans, 25 property rights, 6 persons and 3 units written through the part
// engine, the page-limited texts at their page limits.
#pragma once

#include <QString>

namespace qelm::bench {

// Makes the nomination DIR/推荐书.docx and leaves the host context started on it.
// Returns its path.
QString MakeLargeFmjNomination(const QString& dir);

}  // namespace qelm::bench
