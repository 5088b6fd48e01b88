// The fuzz targets: each takes any bytes through one reader of outside input
// and returns 0. A refusal the reader is meant to give (its typed error) is
// caught; anything else (a crash, a sanitizer finding, another exception)
// escapes and is a fault. The libFuzzer programs (fuzz/fuzzer_entry.cpp) and
// the replay test (tests/fuzz) call the same functions.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qelm::fuzz {

// The lenient JSON reader over any text, and what it read written and read again.
int ReadJson(const std::uint8_t* data, std::size_t size);

// The .docx loader over any file: package, XML parts, story index, layout.
int LoadDocx(const std::uint8_t* data, std::size_t size);

// Every part of a nomination read as `qelm read` reads it: the first byte picks
// the award type, the rest replaces the main text of that award's template.
int ReadParts(const std::uint8_t* data, std::size_t size);

// The award office's side of a submission package over any submission zip.
int DecodeSubmission(const std::uint8_t* data, std::size_t size);

}  // namespace qelm::fuzz
