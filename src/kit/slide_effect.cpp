#include "kit/slide_effect.h"

#include <cctype>
#include <optional>
#include <string_view>

#include "platform/component_registry.h"
#include "platform/layout_fields.h"

namespace derrick {

DERRICK_COMPONENT(SlideEffect);

namespace {
// The axis a layout or a script names: "x", "y" or "z", in either case.
std::optional<int> axisIndex(std::string_view name) {
  if (name.size() != 1) return std::nullopt;
  const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  if (c < 'x' || c > 'z') return std::nullopt;
  return c - 'x';
}
}  // namespace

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
  if (!axis.empty() && !axisIndex(axis)) f.fail("axis", "expected x, y or z, found " + axis);
}

void SlideEffect::slideEffect(float angle, float time, float speed, const std::string& axis) {
  startSequence(slide(angle, time, speed, axis));
}

Sequence SlideEffect::slide(float angle, float time, float speed, std::string axis) {
  isSlideEffectDone = false;
  co_await wait(0.5);
  if (auto a = axisIndex(axis))
    rotateTo(object(),
             TweenArgs().axis(*a, angle).time(time).speed(speed).then("rotateDone", object()));
  else
    reportFault("asked for a slide about the axis \"" + axis + "\", which is not x, y or z");
  co_await wait(time);
  // The component that leaves is the slide itself: the object keeps the rest.
  object().removeComponent(this);
}

}  // namespace derrick
