// Scene 13 (offshore drilling). Its scene state that outlives a visit is here already;
// the scene itself is still to come.
#pragma once

#include "shell/scene_script.h"

namespace derrick {

class s12 : public SceneScript {
 public:
  static bool holeCheck;
};

}  // namespace derrick
