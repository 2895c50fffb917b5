// The crane scene's volumes: a pipe lowered into the well, and the digger's head standing in
// the ground while the dig button is held (the big hole first, the cement hole later).
#pragma once

#include "scenes/land/land_triggers.h"

namespace derrick {

class CraneTriggers : public LandTriggers {
 public:
  void entered(CollisionScript& volume, GameObject& other) override;
  void stayed(CollisionScript& volume, GameObject& other) override;
  void moveDown(CollisionScript& volume) override;
  void camMove(CollisionScript& volume) override;
  void counterCheck(CollisionScript& volume) override;

 private:
  void pipeArrived(CollisionScript& volume, GameObject& pipe);
  // One press of the dig button grows the hole once and sinks the camera along.
  static void dig(const char* hole, bool withDust);
};

}  // namespace derrick
