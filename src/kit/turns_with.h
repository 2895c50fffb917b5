// A wheel that turns with another: each frame it takes that wheel's turn, so every wheel of
// a vehicle rolls as one, however many of them the scene turns itself.
//
//   {"type": "TurnsWith", "wheel": "./tire1"}
#pragma once

#include "kit/script.h"

namespace derrick {

class TurnsWith : public Script {
 public:
  ObjectId wheel;

  void configure(FieldReader& f) override;
  void update() override;
};

}  // namespace derrick
