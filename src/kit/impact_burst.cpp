/*
 * Plays a star pop from one clock, t_: burst sets it to 0, update advances it and poses the star,
 * and at kLength it goes back to -1, idle.
 */
#include "kit/impact_burst.h"

#include <algorithm>
#include <cmath>

#include "platform/component_registry.h"

namespace derrick {

DERRICK_COMPONENT(ImpactBurst);

namespace {
// The star's pop: it grows past its size, settles, holds, then fades.
constexpr float kGrow = 0.12f, kSettle = 0.1f, kHold = 0.3f;
constexpr float kOvershoot = 1.25f;
constexpr float kTurn = 12;  // degrees it turns while it shows
float part(float t, float from, float length) { return std::clamp((t - from) / length, 0.f, 1.f); }
}  // namespace

void ImpactBurst::at(std::string_view name, const Vec3& point) {
  need<ImpactBurst>(find(name), "ImpactBurst").burst(point);
}

void ImpactBurst::burst(const Vec3& point) {
  object().setPosition({point.x, point.y, object().position().z});
  t_ = 0;
  pose(0);
  for (const auto& c : object().children())
    if (ParticleEffect* dust = c->get<ParticleEffect>()) dust->play();
}

void ImpactBurst::start() {
  // A burst fired before start keeps its pose; otherwise the star begins at its end pose, with
  // alpha 0.
  if (t_ < 0) pose(kLength);
}

float ImpactBurst::growth(const GameObject& drawn) const {
  const float now = std::fabs(object().localScale().x);
  // Children and a zero scale give 1; a star laid out at 0.5 gives 1.25 / 0.5 = 2.5.
  if (&drawn != &object() || !(now > 0)) return 1;
  return std::max(1.0f, kOvershoot / now);
}

void ImpactBurst::update() {
  if (t_ < 0) return;
  t_ += deltaTime();
  pose(t_);
  if (t_ >= kLength) t_ = -1;
}

void ImpactBurst::pose(float t) {
  const float grow = part(t, 0, kGrow), settle = part(t, kGrow, kSettle);
  // At t = 0.06 grow is 0.5 and scale 0.625; at 0.17 settle is 0.5 and scale 1.125.
  const float scale = grow < 1 ? kOvershoot * grow : kOvershoot + (1 - kOvershoot) * settle;
  const float fade = part(t, kGrow + kSettle + kHold, kLength - kGrow - kSettle - kHold);
  object().setLocalScale({scale, scale, 1});
  object().setLocalEulerAngles({0, 0, -kTurn * part(t, 0, kLength)});
  if (Sprite* s = object().get<Sprite>()) s->color.a = t >= kLength ? 0 : 1 - fade;
}

}  // namespace derrick
