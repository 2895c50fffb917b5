/*
 * start() hands the whole turn to one looping tween; nothing runs per frame.
 */
#include "kit/loop_rotate.h"

#include "platform/component_registry.h"

namespace derrick {

DERRICK_COMPONENT(LoopRotate);

void LoopRotate::start() {
  rotateTo(object(), TweenArgs().z(-1080).speed(45).ease(Ease::linear).loop(Loop::loop));
}

}  // namespace derrick
