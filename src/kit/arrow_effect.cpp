/*
 * Squeezes the object's x scale with one looping tween: 0.02 of travel at speed 0.1.
 */
#include "kit/arrow_effect.h"

#include "platform/component_registry.h"

namespace derrick {

DERRICK_COMPONENT(ArrowEffect);

void ArrowEffect::start() {
  scaleTo(object(), TweenArgs().x(0.98).speed(0.1).ease(Ease::linear).loop(Loop::pingPong));
}

}  // namespace derrick
