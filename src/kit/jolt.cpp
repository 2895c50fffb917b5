/*
 * shake() sets up or restarts the component, start() stores the rest pose, and update() poses from
 * that stored pose until the time is up.
 */
#include "kit/jolt.h"

#include <algorithm>
#include <cmath>

#include "platform/component_registry.h"

namespace derrick {

DERRICK_COMPONENT(Jolt);

namespace {
constexpr float kSwings = 3.5f;  // back-and-forth swings in one jolt
constexpr float kPi = 3.14159265f;
}  // namespace

Jolt& Jolt::shake(GameObject& o, Vec3 push, float seconds, float tilt) {
  // A shake during a jolt reuses the component, and rest_ is written only in start(), so it still
  // ends at the pose from before the first.
  Jolt* jolt = o.get<Jolt>();
  if (!jolt) jolt = &o.add<Jolt>();
  jolt->push = push;
  // The floor keeps pose() from dividing by zero.
  jolt->time = std::max(seconds, 0.05f);
  jolt->tilt = tilt;
  jolt->t_ = 0;
  return *jolt;
}

void Jolt::start() {
  rest_ = object().localPosition();
  restAngles_ = object().localEulerAngles();
  resting_ = true;
}

void Jolt::update() {
  if (!resting_) return;
  t_ += deltaTime();
  if (t_ >= time) {
    if (!tiltOnly()) object().setLocalPosition(rest_);
    object().setLocalEulerAngles(restAngles_);
    object().removeComponent(this);
    return;
  }
  pose(t_);
}

void Jolt::pose(float t) {
  const float left = 1 - t / time;
  // Halfway through, the sine of 3.5 pi is -1 and left squared is 0.25, so the swing is -0.25 of
  // push.
  const float swing = std::sin(2 * kPi * kSwings * t / time) * left * left;
  if (!tiltOnly()) object().setLocalPosition(rest_ + push * swing);
  object().setLocalEulerAngles({restAngles_.x, restAngles_.y, restAngles_.z + tilt * swing});
}

}  // namespace derrick
