// One long slow clockwise turn at 20 deg/s (about 12 minutes), after a nudge of +5 deg.
#pragma once

#include "kit/script.h"

namespace derrick {

class Rotation : public Script {
 public:
  void start() override;
};

}  // namespace derrick
