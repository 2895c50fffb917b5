/*
 * start() hands the bob to one endless ping-pong tween, easing from the resting x to its right in
 * half a second.
 */
#include "kit/left_arrow_effect.h"

#include "platform/component_registry.h"

namespace derrick {

DERRICK_COMPONENT(LeftArrowEffect);

void LeftArrowEffect::start() {
  Vec3 p = object().position();
  moveTo(object(), TweenArgs()
                       .position({p.x + 0.2f, p.y, 1})
                       .time(0.5)
                       .ease(Ease::easeOutSine)
                       .loop(Loop::pingPong));
}

}  // namespace derrick
