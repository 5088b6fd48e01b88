// The libFuzzer entry of one target: QELM_FUZZ_TARGET names its function in
// fuzz/targets/fuzz_targets.h (fuzz/CMakeLists.txt sets it per program).
#include "fuzz/targets/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return qelm::fuzz::QELM_FUZZ_TARGET(data, size);
}
