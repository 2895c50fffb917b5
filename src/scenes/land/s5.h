// Scene 6 (drilling, control panel, tanker filling). Its scene state that outlives a
// visit is here already; the scene itself is still to come.
#pragma once

#include "shell/scene_script.h"

namespace derrick {

class s5 : public SceneScript {
 public:
  static bool holeCheck;
};

}  // namespace derrick
