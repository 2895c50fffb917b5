// The trigger volumes of the convoy road: on "tanker" a car entering is the crash; on
// "carsCollider", at the far end of the road, a car entering has left the road.
#pragma once

#include "kit/script.h"

namespace derrick {

class s6_col : public Script {
 public:
  void onTriggerEnter(BoxCollider& other) override;

 private:
  void crash(GameObject& car);
};

}  // namespace derrick
