// The land chapter's target volume. It sits on a volume that a tool or part is brought to (a
// hole, a nail, the well, a bolt, the ground the digger works) and hands what reaches it to
// the rules of the running scene (land_triggers.h), which lock the part in place, give the
// feedback and call the scene script. It knows no scene itself.
#pragma once

#include "kit/script.h"

namespace derrick {

class LandTriggers;

class CollisionScript : public Script {
 public:
  void onTriggerEnter(BoxCollider& other) override;
  void onTriggerStay(BoxCollider& other) override;

  // Follow-ups of the rules (tween completions and a delayed call on this volume).
  void moveDown();
  void camMove();
  void counterCheck();
  void stopWrench();

  const MethodTable& methods() const override;

 private:
  static LandTriggers* rules();
};

}  // namespace derrick
