// The two trigger volumes of the offshore drilling scene. On the ship's drop zone
// ("shipCol") it fixes the casing pipe or the current pipe when it is carried in, and hands
// on to the scene script; in the hole ("holeCol") it runs the drill head and grows the hole,
// once for each press of the drill button.
//
// Only a part still in the player's hand (still carrying its drag) is fixed, so a part that
// comes back into the volume later is left alone.
#pragma once

#include "kit/script.h"

namespace derrick {

class s12_col : public Script {
 public:
  void onTriggerEnter(BoxCollider& other) override;
  void onTriggerStay(BoxCollider& other) override;

 private:
  // Puts the part on the ship's drill floor, drawn at the sorting orders
  // given for it and its first child, with its sound and burst.
  void fixPart(GameObject& part, int order, int childOrder);
  bool isShipZone() const { return object().name() == "shipCol"; }
};

}  // namespace derrick
