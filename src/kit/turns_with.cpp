/*
 * Copies the referenced wheel's local rotation onto this object on each update.
 */
#include "kit/turns_with.h"

#include "platform/component_registry.h"
#include "platform/layout_fields.h"

namespace derrick {

DERRICK_COMPONENT(TurnsWith);

void TurnsWith::configure(FieldReader& f) {
  if (!f.readRef("wheel", wheel)) f.fail("wheel", "a wheel turns with another one: name it");
}

void TurnsWith::update() {
  // While the reference does not resolve, the object keeps the rotation it last had.
  if (GameObject* w = resolve(wheel)) object().setLocalRotation(w->localRotation());
}

}  // namespace derrick
