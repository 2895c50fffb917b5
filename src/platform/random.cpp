/*
 * Turns a seeded engine's 32-bit draws into numbers in a range; both methods advance the same
 * engine, so the order of calls shapes the results.
 */
#include "platform/random.h"

namespace derrick {

int Random::range(int lo, int hiExclusive) {
  // An empty range gives lo without a draw.
  if (hiExclusive <= lo) return lo;
  uint32_t span = static_cast<uint32_t>(hiExclusive - lo);
  // Rejection keeps every value equally likely.
  uint32_t limit = UINT32_MAX - UINT32_MAX % span;
  uint32_t r;
  do r = static_cast<uint32_t>(engine_());
  while (r >= limit);
  return lo + static_cast<int>(r % span);
}

float Random::value() {
  return static_cast<float>(static_cast<double>(engine_()) /
                            static_cast<double>(std::mt19937::max()));
}

}  // namespace derrick
