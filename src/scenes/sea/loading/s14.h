// Scene 15, the offshore loading, the last scene of the offshore chapter. A hand points at
// the platform's loading valve from the start; one tap spins it open, oil pours down the
// loading pipe into the tanker for three seconds while the tanker settles in the water,
// and "next" springs up. "next" marks the offshore route for the convoy and loads it.
//
// What the scene waits for, for the idle hint: the valve, then "next".
#pragma once

#include "shell/scene_script.h"

namespace derrick {

class s14 : public SceneScript {
 public:
  void start() override;
  void update() override;
  const MethodTable& methods() const override;

  void valveBtn();
  void fillTank();
  void shwnext();
  void next();

 private:
  void sailAway();
};

}  // namespace derrick
