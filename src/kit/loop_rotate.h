// An endless clockwise turn at 45 deg/s. The target of -1080 comes to -720 on the near
// side of the turn, so from rest angle 0 each pass ends where it began and the jump back to
// the start is invisible; from another rest angle the jump shows once per pass.
#pragma once

#include "kit/script.h"

namespace derrick {

class LoopRotate : public Script {
 public:
  void start() override;
};

}  // namespace derrick
