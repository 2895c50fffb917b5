// Scene 14 (rig assembly). Its counters, which the rig parts' drag reads and raises, are
// the class statics it takes from s13Counters (s13::screwCheck, ...); the scene itself is
// still to come.
#pragma once

#include "kit/s13_counters.h"
#include "shell/scene_script.h"

namespace derrick {

class s13 : public SceneScript, public s13Counters {};

}  // namespace derrick
