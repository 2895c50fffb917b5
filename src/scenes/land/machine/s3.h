// Scene 4, the machine assembly. Sixteen loose parts of the pump pop into view; one at a
// time, in number order, each is dragged onto its place in the machine, where it snaps in
// (s3_drag). Then the wrench slides in and tightens five bolts in order: the armed bolt
// takes the wrench (the land trigger handler), it turns there for two seconds and comes
// back to its rest place. After the fifth bolt the wrench leaves and "next" loads the
// tanker scene.
//
// What the scene waits for, for the idle hint: the current part carried to its place,
// then the wrench carried to the armed bolt, then "next".
#pragma once

#include "shell/scene_script.h"

namespace derrick {

class s3 : public SceneScript {
 public:
  void start() override;
  void update() override;
  const MethodTable& methods() const override;

  void dragParts();
  void shwPart();
  void dragWrench();
  void wrenchPos();
  void particles();
  void shwnext();
  void next();
};

}  // namespace derrick
