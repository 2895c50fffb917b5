// What every fuzz target shares: the input as text, and its entry point as libFuzzer calls it
// (the fuzzing build) or as the replay calls it for each file (the test build).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#define DERRICK_FUZZ_TARGET                                                           \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
    derrick::fuzz::one(std::string(reinterpret_cast<const char*>(data), size));       \
    return 0;                                                                         \
  }

namespace derrick::fuzz {

// The target's body: whatever the text, it returns, or throws only what its reader throws
// for a refusal (caught inside); anything else (a crash, a sanitizer's report, another
// exception, a check of its own failing) is a finding.
void one(const std::string& text);

// A check that must hold whatever the input: a finding when it does not.
inline void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace derrick::fuzz
