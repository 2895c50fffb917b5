/*
 * start() leaves the pulse to one ping-pong tween that gives targets for x and y only.
 */
#include "kit/scale_btn_effect.h"

#include "platform/component_registry.h"

namespace derrick {

DERRICK_COMPONENT(ScaleBtnEffect);

void ScaleBtnEffect::start() {
  scaleTo(object(),
          TweenArgs().x(1.1).y(1.1).time(0.5).ease(Ease::easeOutElastic).loop(Loop::pingPong));
}

}  // namespace derrick
