#include "kit/not_yet.h"

#include <cmath>

#include "kit/drag_base.h"
#include "kit/idle_hint.h"
#include "platform/layout.h"

namespace derrick {

DERRICK_COMPONENT(NotYet);

namespace {
constexpr float kSwings = 2.5f;  // back-and-forth swings in one wobble
constexpr float kPi = 3.14159265f;
}  // namespace

bool NotYet::canBeUsed() const {
  const DragBase* drag = object().get<DragBase>();
  return drag && drag->isActiveAndEnabled();
}

void NotYet::onPointerDown() {
  if (canBeUsed()) return;
  if (left_ <= 0) restZ_ = object().localEulerAngles().z;
  left_ = kWobble;
  if (GameObject* sound = tryFind("notyet"))
    if (SoundSource* s = sound->get<SoundSource>()) s->play();
  IdleHint::showNow();
}

// Only the tilt moves, so a drag that takes the thing over mid-wobble keeps it where the
// finger puts it; the wobble ends upright again, as it began.
void NotYet::update() {
  if (left_ <= 0) return;
  left_ -= deltaTime();
  Vec3 e = object().localEulerAngles();
  if (left_ <= 0) {
    object().setLocalEulerAngles({e.x, e.y, restZ_});
    return;
  }
  const float t = kWobble - left_, fade = left_ / kWobble;
  e.z = restZ_ + kTilt * fade * std::sin(2 * kPi * kSwings * t / kWobble);
  object().setLocalEulerAngles(e);
}

}  // namespace derrick
