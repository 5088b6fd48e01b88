// The lenient JSON reader over any text (a part list given to qelm write, a
// data file): a value or a ParseError, and what is read, once written, reads
// again.
#include "profile/json/json_reader.h"
#include "fuzz/targets/fuzz_targets.h"
#include "profile/json/json_writer.h"

#include <cstdlib>

namespace qelm::fuzz {

int ReadJson(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  json::Value value;
  try {
    value = json::Parse(text);
  } catch (const json::ParseError&) {
    return 0;
  }
  try {
    json::Parse(json::WriteCompact(value));
    json::Parse(json::WriteIndented(value));
  } catch (const json::ParseError&) {
    std::abort();  // the writers wrote what the reader cannot read
  }
  return 0;
}

}  // namespace qelm::fuzz
