// A slow nod about the object's own pivot, for the menu's pumpjack beam: it tips between
// -angle and +angle degrees, one way in `time` seconds, for as long as the scene lasts.
#pragma once

#include "kit/script.h"

namespace derrick {

class Nodding : public Script {
 public:
  float angle = 6;
  float time = 1.2f;
  void configure(FieldReader& f) override;
  void start() override;
};

}  // namespace derrick
