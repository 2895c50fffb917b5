// The monkey: pseudo-random pointer events as a restless child's hands would make them,
// written as play-script lines (so any storm can be read and replayed as a script). Taps,
// holds and drags go mostly to what can be touched (colliders on screen), sometimes
// anywhere in the frame; now and then the back key; a pause after each.
//
//   Monkey m(seed);
//   std::vector<std::string> lines = m.next(engine);  // e.g. {"tap at -2.1 0.75", "wait 0.3"}
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/math.h"

namespace derrick {

class Engine;

class Monkey {
 public:
  explicit Monkey(uint32_t seed) : random_(seed) {}
  // The script lines of one event and the pause after it, aimed at the scene as it is now.
  std::vector<std::string> next(Engine& engine);

 private:
  double unit();  // [0, 1), the same on every platform
  double between(double lo, double hi) { return lo + (hi - lo) * unit(); }
  bool chance(double p) { return unit() < p; }
  // A screen point: a touchable collider's (somewhere in its box) or, now and then, any.
  Vec2 aim(const std::vector<Vec2>& targets, Vec2 frame);

  std::mt19937 random_;
};

}  // namespace derrick
