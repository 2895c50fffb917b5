// Scene 12 (sea signal survey). Its scene state that outlives a visit is here already;
// the scene itself is still to come.
#pragma once

#include "shell/scene_script.h"

namespace derrick {

class s11 : public SceneScript {
 public:
  static float nailPosX;
};

}  // namespace derrick
