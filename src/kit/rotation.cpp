/*
 * start() applies the nudge first, then leaves the turn to one unlooped tween.
 */
#include "kit/rotation.h"

#include "platform/component_registry.h"

namespace derrick {

DERRICK_COMPONENT(Rotation);

void Rotation::start() {
  object().rotate({0, 0, 5});
  rotateTo(object(), TweenArgs().z(-15000).speed(20).ease(Ease::linear));
}

}  // namespace derrick
