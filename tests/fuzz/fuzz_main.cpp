// The libFuzzer entry of one fuzz target: PEBBLIX_FUZZ_ENTRY names the entry
// of fuzz_entries.h. A broken check aborts, so that libFuzzer keeps the input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string fault = pebblix::fuzz::PEBBLIX_FUZZ_ENTRY(
      std::string_view(reinterpret_cast<const char*>(data), size));
  if (!fault.empty()) {
    std::fprintf(stderr, "pebblix fuzz check failed: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
