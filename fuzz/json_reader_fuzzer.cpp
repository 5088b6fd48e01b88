// The lenient JSON reader over any text (a part list given to qelm write, a
// data file): a value or a ParseError, and what is read, once written, reads
// again.
#include "profile/json/json_reader.h"
#include "profile/json/json_writer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  qelm::json::Value value;
  try {
    value = qelm::json::Parse(text);
  } catch (const qelm::json::ParseError&) {
    return 0;
  }
  try {
    qelm::json::Parse(qelm::json::WriteCompact(value));
    qelm::json::Parse(qelm::json::WriteIndented(value));
  } catch (const qelm::json::ParseError&) {
    std::abort();  // the writers wrote what the reader cannot read
  }
  return 0;
}
