// Scene 3 (cranes, digging, cement and pipes). Its scene state that outlives a visit is
// here already; the scene itself is still to come.
#pragma once

#include "shell/scene_script.h"

namespace derrick {

class s2 : public SceneScript {
 public:
  static bool holeCheck;    // true: the next visit starts at the hole
  static int cementTanker;  // which cement tanker comes next
};

}  // namespace derrick
