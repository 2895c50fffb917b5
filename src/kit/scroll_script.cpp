/*
 * Adds a step scaled by frame time to the object's position on each update.
 */
#include "kit/scroll_script.h"

#include "platform/component_registry.h"
#include "platform/layout_fields.h"

namespace derrick {

DERRICK_COMPONENT(ScrollScript);

void ScrollScript::configure(FieldReader& f) {
  f.read("speed", speed);
  f.read("direction", direction);
}

void ScrollScript::update() {
  Vec3 step{speed.x * direction.x * frameTime(), speed.y * direction.y * frameTime(), 0};
  // The object's own rotation turns the step, so at 90 degrees about z the default leftward drift
  // runs downward.
  object().setPosition(object().position() + object().rotation().rotate(step));
}

}  // namespace derrick
