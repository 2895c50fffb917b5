// Scene 14 (rig assembly). Its counters, which the rig parts' drag (s13_drag) reads and
// raises, outlive a visit and are reset by the scene's start; the scene itself is still to
// come.
#pragma once

#include "shell/scene_script.h"

namespace derrick {

class s13 : public SceneScript {
 public:
  static int screwCheck;  // the bolt being loosened
  static int newParts;    // the new part being fitted ("part"+n+n)
  static int screwCount;  // the screw being inserted
  static int screwTight;  // the screw being tightened
};

}  // namespace derrick
