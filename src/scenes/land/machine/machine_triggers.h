// The machine scene's volumes: the wrench on the bolt of the count, which it tightens.
#pragma once

#include "scenes/land/land_triggers.h"

namespace derrick {

class MachineTriggers : public LandTriggers {
 public:
  void entered(CollisionScript& volume, GameObject& other) override;
  void stopWrench(CollisionScript& volume) override;

 private:
  void wrenchArrived(CollisionScript& volume, GameObject& wrench);
};

}  // namespace derrick
