// The rig's bolt places in the rig refit: the clamps "part1" ... "part3" (the wrench's goal
// while it loosens) and the holes "col1" ... "col3" (the screws' goal, then the wrench's
// while it tightens). Only the current bolt or hole takes anything, and only what is still
// in the player's hand (still carrying its drag): the wrench snapped there and sent back
// bounces through the volume again without starting over.
//
// A snap takes the drag away, stops the thing's tweens, sets it on the hole, hides the hole's
// marker and tells the scene script on "s13".
#pragma once

#include "kit/script.h"

namespace derrick {

class s13_col : public Script {
 public:
  void onTriggerEnter(BoxCollider& other) override;

 private:
  void snap(GameObject& thing, int hole);
};

}  // namespace derrick
