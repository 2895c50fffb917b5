// Scene 14 (rig assembly). Its scene state that outlives a visit is here already; the
// scene itself is still to come.
#pragma once

#include "shell/scene_script.h"

namespace derrick {

class s13 : public SceneScript {
 public:
  static int screwCheck;
  static int newParts;
  static int screwCount;
  static int screwTight;
};

}  // namespace derrick
