// The drilling scene's volumes: the drill on its hole, a nail on its hole, the hammer on a
// nail. Each match locks the tool in place, gives its feedback and calls s1.
#pragma once

#include "scenes/land/land_triggers.h"

namespace derrick {

class DrillingTriggers : public LandTriggers {
 public:
  void entered(CollisionScript& volume, GameObject& other) override;

 private:
  static bool drillInHand();
  static void drillArrived();
  static void nailArrived();
  static void hammerArrived();
};

}  // namespace derrick
