/*
 * Tilts the button, then swings it: 10 degrees at speed 45 takes about 0.22 s.
 */
#include "kit/button_effect.h"

#include "platform/component_registry.h"

namespace derrick {

DERRICK_COMPONENT(ButtonEffect);

void ButtonEffect::start() {
  object().rotate({0, 0, 5});
  rotateTo(object(), TweenArgs().z(-5).speed(45).ease(Ease::linear).loop(Loop::pingPong));
}

}  // namespace derrick
