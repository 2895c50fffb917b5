// Seeded random numbers for the game's picks (random voice, random hit sound, blink waits).
#pragma once

#include <cstdint>
#include <random>

namespace derrick {

class Random {
 public:
  void seed(uint32_t s) { engine_.seed(s); }
  // Uniform integer in [lo, hi) (hi > lo), as a half-open range.
  int range(int lo, int hiExclusive);
  // Uniform float in [0, 1], both ends included.
  float value();

 private:
  std::mt19937 engine_{1};
};

Random& random();

}  // namespace derrick
