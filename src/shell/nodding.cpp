/*
 * Tips the object to -angle first, so that one endless ping-pong tween to +angle swings it evenly
 * to both sides.
 */
#include "shell/nodding.h"

#include "platform/component_registry.h"
#include "platform/layout_fields.h"

namespace derrick {

DERRICK_COMPONENT(Nodding);

void Nodding::configure(FieldReader& f) {
  f.read("angle", angle);
  f.read("time", time);
}

void Nodding::start() {
  object().setLocalEulerAngles({0, 0, -angle});
  rotateTo(object(),
           TweenArgs().z(angle).local().time(time).ease(Ease::easeInOutSine).loop(Loop::pingPong));
}

}  // namespace derrick
