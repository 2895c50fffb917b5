/*
 * Starts one ping-pong tween between the object's place at start and a point below it, so position
 * it before start runs.
 */
#include "kit/down_arrow_effect.h"

#include "platform/component_registry.h"

namespace derrick {

DERRICK_COMPONENT(DownArrowEffect);

void DownArrowEffect::start() {
  Vec3 p = object().position();
  moveTo(object(), TweenArgs()
                       .position({p.x, p.y - 0.2f, 0})
                       .time(0.5)
                       .ease(Ease::easeOutSine)
                       .loop(Loop::pingPong));
}

}  // namespace derrick
