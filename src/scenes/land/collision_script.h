// The land chapter's trigger handler. It sits on a target volume and recognises the tool or
// part that reaches it by name and the current task counter: the drill on its hole, a nail
// on its hole, the hammer on a nail (drilling scene), a pipe on the well (crane scene), the
// wrench on a bolt (machine scene), and the digging head standing in a hole (crane and
// control panel scenes). A match locks the part in place, gives feedback and hands over to the
// scene script. It keeps no state: the counters live in GameManager and the scripts' statics.
#pragma once

#include "kit/script.h"

namespace derrick {

class CollisionScript : public Script {
 public:
  void onTriggerEnter(BoxCollider& other) override;
  void onTriggerStay(BoxCollider& other) override;

  // Follow-ups of the pipe and wrench branches (tween completions, a delayed call).
  void moveDown();
  void camMove();
  void counterCheck();
  void stopWrench();

  const MethodTable& methods() const override;

 private:
  static bool drillInHand();
  void drillArrived();
  void nailArrived();
  void hammerArrived();
  void pipeArrived(GameObject& pipe);
  void wrenchArrived(GameObject& wrench);
  // The digging head grows a hole and sinks the camera once per press of the dig button.
  static void digHole(const char* hole, float holeTime, float cameraY);
};

}  // namespace derrick
