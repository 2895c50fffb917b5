// A constant drift along the object's own axes: speed x direction per second, 3 units per
// second to the left with the defaults.
#pragma once

#include "kit/script.h"

namespace derrick {

class ScrollScript : public Script {
 public:
  Vec2 speed{3, 0};
  Vec2 direction{-1, 0};

  void update() override;
  void configure(FieldReader& f) override;
};

}  // namespace derrick
