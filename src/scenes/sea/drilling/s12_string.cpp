/*
 * Fits the rod sprite's height to the gap below the crown, leaving its width alone.
 */
#include "scenes/sea/drilling/s12_string.h"

#include <algorithm>

#include "platform/component_registry.h"
#include "platform/layout_fields.h"
#include "platform/world.h"

namespace derrick {

DERRICK_COMPONENT(s12_string);

void s12_string::configure(FieldReader& f) { f.readRef("crown", crown); }

void s12_string::reach() {
  const GameObject* top = world().resolve(crown);
  Sprite* rod = object().get<Sprite>();
  if (!top || !rod) return;
  const float scaleY = object().lossyScale().y;
  if (scaleY <= 0) return;
  // The gap is in world units and the sprite's size is local: a gap of 6 at scale 2 gives 3. A
  // crown below the rod gives 0.
  const float height = std::max(0.0f, (top->position().y - object().position().y) / scaleY);
  rod->setSize({rod->size().x, height});
}

}  // namespace derrick
