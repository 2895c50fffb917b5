// A stream of oil that runs while the particle effect of its parent plays (the scenes'
// "oil", which the scene starts and stops): when the pouring starts it runs down from the
// spout to its full length in a moment, flows (its frames "a" and "b" in turn), and when
// the pouring stops it is cut off at the spout and its tail falls away after the rest.
//
// The layout draws it at its full length (the art is laid out, and made, at that size):
//   {"name": "oil", "components": [{"type": "ParticleEffect", ...}], "children": [
//     {"name": "oilStream", "scale": [1, 1.1], "components": [
//       {"type": "Sprite", "frames": [["a", "fx/oil-stream-a"], ["b", "fx/oil-stream-b"]],
//        "pivot": [0.5, 1], "order": 19}, {"type": "Pour"}]}]}
// Drawn just behind what it pours into, it disappears into the hatch.
#pragma once

#include "kit/script.h"

namespace derrick {

class Pour : public Script {
 public:
  static constexpr float kRun = 0.25f;   // seconds to run down its length, or to fall away
  static constexpr float kFlow = 0.09f;  // seconds between its frames

  void start() override;
  void update() override;

 private:
  bool pouring() const;
  void pose();
  Vec3 top_{};        // the spout, where its top stands while it pours
  float length_ = 1;  // its laid-out length (its scale's y)
  float run_ = 0;     // how much of its length has run down from the spout, 0 to 1
  float fall_ = 0;    // how far its top has fallen from the spout once cut off, 0 to 1
  float flow_ = 0;
  bool frameA_ = true;
};

}  // namespace derrick
