// Scene 10, the fuel delivery: clouds drift while the tanker drives in; the camera carries
// it to the right and pans back to the filling station, where the hint marks the lid of the
// underground tank. The lid flies aside, the tanker drives up to it, the pipe springs up and
// the hint marks the valve; the valve spins, the underground tank fills and the task is
// done.
//
// What the scene waits for, for the idle hint: the lid, then the valve, then "next".
#pragma once

#include "shell/scene_script.h"

namespace derrick {

class s9 : public SceneScript {
 public:
  void start() override;
  void update() override { beginFrame(); }
  const MethodTable& methods() const override;

  void camChild();
  void camPosM();
  void Btn();
  void tapLid();
  void camPos();
  void shwPipe();
  void truckInside();
  void tapValve();
  void shwnext();
  void next();
  void stopTanker();

 private:
  void spinTires(double turnTime);
  void showDelivery();
  void stopTires();
};

}  // namespace derrick
