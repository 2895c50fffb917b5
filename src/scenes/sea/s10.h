// Scene 11, the ship passage: the camera sails a fixed way across the sea with the ship
// riding along; two lane buttons put the ship in the upper or the lower lane to pass the
// rocks. A rock touched (s10_col) ends the run with "replay"; the end of the way brings
// the task-complete burst and "next".
#pragma once

#include "shell/scene_script.h"

namespace derrick {

class s10 : public SceneScript {
 public:
  void start() override;
  void update() override { beginFrame(); }
  const MethodTable& methods() const override;

  void DownBtn();
  void UpBtn();
  void stopShip();
  void shwnext();
  void btnEffect();
  // The crash, after s10_col has stopped the journey: only the way back in is offered.
  void stopAll();
  void tapReplay();
  void next();
};

}  // namespace derrick
