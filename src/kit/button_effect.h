// Rocks a button to draw the eye: from its start angle + 5 deg to -5 deg and back, one
// swing every 0.22 s. The swing is a tween step of the object, so it goes on after the
// component is removed until the object's tweens are stopped.
#pragma once

#include "kit/script.h"

namespace derrick {

class ButtonEffect : public Script {
 public:
  void start() override;
};

}  // namespace derrick
