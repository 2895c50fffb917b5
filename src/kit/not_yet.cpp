#include "kit/not_yet.h"

#include "kit/drag_base.h"
#include "kit/idle_hint.h"
#include "kit/jolt.h"
#include "platform/component_registry.h"

namespace derrick {

DERRICK_COMPONENT(NotYet);

bool NotYet::canBeUsed() const {
  const DragBase* drag = object().get<DragBase>();
  return drag && drag->isActiveAndEnabled();
}

// Only a tilt, so a drag that takes the thing over mid-wobble keeps it where the finger
// puts it; the wobble ends upright again, as it began.
void NotYet::onPointerDown() {
  if (canBeUsed()) return;
  Jolt::shake(object(), {0, 0, 0}, kWobble, kTilt);
  if (GameObject* sound = tryFind("notyet"))
    if (SoundSource* s = sound->get<SoundSource>()) s->play();
  IdleHint::showNow();
}

}  // namespace derrick
