// The base of the seventeen scene scripts: the two pieces every scene does. At the
// beginning of its start a scene sets the camera to the 3:2 frame its layout is drawn for;
// at the beginning of every frame it asks for landscape again.
//
//   void start() override { beginSceneStart(); ... }
//   void update() override { beginFrame(); ... }
#pragma once

#include "kit/script.h"

namespace derrick {

class SceneScript : public Script {
 protected:
  static constexpr float kSceneAspect = 1.5f;
  void beginSceneStart() { setCameraAspect(kSceneAspect); }
  void beginFrame() { lockLandscape(); }
};

}  // namespace derrick
