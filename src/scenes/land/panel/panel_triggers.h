// The control panel scene's volumes: the digging head standing in the ground of the first or
// the second hole while the dig button is held.
#pragma once

#include "scenes/land/land_triggers.h"

namespace derrick {

class PanelTriggers : public LandTriggers {
 public:
  void stayed(CollisionScript& volume, GameObject& other) override;

 private:
  // One press of the dig button grows the hole once and sinks the camera along.
  static void digHole(const char* hole, float holeTime, float cameraY);
};

}  // namespace derrick
