// A short shake of an object about where it stands, as a vehicle jolts when it bumps into
// something: it swings back and forth along `push` and tilts a little, less at every
// swing, then stands exactly where it stood and the component takes itself off.
//
//   Jolt::shake(find("tankerBody"), {-0.14f, 0.03f, 0}, 0.5f);
//
// Only the object's own local pose moves, so shake a picture (a child that carries the
// sprites), not the object that scripts and colliders place. With no push it only tilts,
// a wobble that leaves the object's place to whatever else moves it (a finger).
#pragma once

#include "kit/script.h"

namespace derrick {

class Jolt : public Script {
 public:
  Vec3 push{0.12f, 0, 0};  // the first swing, in the parent's units
  float tilt = 5;          // degrees at the first swing
  float time = 0.5f;       // seconds until it stands still

  // Starts (or starts again) a jolt of o.
  static Jolt& shake(GameObject& o, Vec3 push, float seconds, float tilt = 5);

  void start() override;
  void update() override;

 private:
  void pose(float t);
  bool tiltOnly() const { return push.x == 0 && push.y == 0 && push.z == 0; }
  Vec3 rest_{};
  Vec3 restAngles_{};
  float t_ = 0;
  bool resting_ = false;  // the rest pose has been taken
};

}  // namespace derrick
