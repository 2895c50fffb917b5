// The pump jack of prefabs/pump-jack.json at work, for as long as it stands in the scene:
// its beam ("2"), crank ("4") and pitman ("3") rock, its wheels ("small wheel", "6", "7",
// "wheel") turn and its rod ("pipe 1") strokes up and down. The parts are the prefab's own
// children, found under the object that carries this component.
//
//   {"prefab": "pump-jack", "name": "pumpJack", "position": [-2, 1.3],
//    "components": [{"type": "PumpJack", "rodDown": [-2.42, -0.25]}]}
#pragma once

#include "kit/script.h"

namespace derrick {

class PumpJack : public Script {
 public:
  // Rate multipliers of the wheels, each a turn of 40 degrees a second per unit.
  float wheel1_speed = 5, wheel2_speed = 5, wheel3_speed = 5, wheel4_speed = 5;
  // The rod's stroke (local), a second up and a second down.
  Vec2 rodUp{-2.66f, 0.06f}, rodDown{-2.4f, -0.25f};

  void configure(FieldReader& f) override;
  void awake() override;
  void update() override;
  const MethodTable& methods() const override;

  void digRod();
  void backPos();

 private:
  GameObject& part(std::string_view name) const;
};

}  // namespace derrick
