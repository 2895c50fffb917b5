/*
 * Runs the turn as a coroutine: wait, start the tween, wait again, remove the component. The tween
 * reports its end through rotateDone, which the method table makes callable by name.
 */
#include "kit/slide_effect.h"

#include "platform/layout.h"

namespace derrick {

DERRICK_COMPONENT(SlideEffect);

const MethodTable& SlideEffect::methods() const {
  static const auto table =
      MethodTable::of<SlideEffect>({{"rotateDone", &SlideEffect::rotateDone}});
  return table;
}

void SlideEffect::configure(FieldReader& f) {
  f.read("angle", angle);
  f.read("time", time);
  f.read("speed", speed);
  f.read("axis", axis);
}

void SlideEffect::slideEffect(float angle, float time, float speed, const std::string& axis) {
  startSequence(slide(angle, time, speed, axis));
}

// The axis is taken by value because the coroutine goes on after the caller's string may be gone.
Sequence SlideEffect::slide(float angle, float time, float speed, std::string axis) {
  // The flag is static, so one slide marks all SlideEffect components as busy.
  isSlideEffectDone = false;
  co_await wait(0.5);
  rotateTo(object(),
           TweenArgs().set(axis, angle).time(time).speed(speed).then("rotateDone", object()));
  co_await wait(time);
  // The component that leaves is the slide itself: the object keeps the rest.
  object().removeComponent(this);
}

}  // namespace derrick
