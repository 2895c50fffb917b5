// The digging flags of the crane scene (`s2`) and the drilling-rig scene (`s5`), read and
// cleared by the land trigger handler while the digging head stands in its hole. They live
// for the whole process. The scene scripts take them over as their own statics by deriving
// from these (`class s2 : public SceneScript, public s2_state`), so the handler needs no
// scene script's header.
#pragma once

namespace derrick {

struct s2_state {
  static inline bool holeCheck = true;  // the dig button is held, the hole step has not run
  static inline int cementTanker = 1;   // 1 big hole, 2 cement truck, 3 cement hole, 4 pipes
};

struct s5_state {
  static inline bool holeCheck = true;
};

}  // namespace derrick
