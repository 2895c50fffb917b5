#include "kit/danger_sign.h"

#include <algorithm>
#include <cmath>

#include "platform/component_registry.h"

namespace derrick {

DERRICK_COMPONENT(DangerSign);

namespace {
constexpr float kFade = 0.2f;   // seconds to fade in or out
constexpr float kBlink = 0.5f;  // seconds of one blink
constexpr float kDim = 0.45f;   // its strength between two blinks
constexpr float kSwell = 0.12f;
constexpr float kPi = 3.14159265f;
}  // namespace

void DangerSign::start() {
  shown_ = on_ ? 1 : 0;
  pose();
}

void DangerSign::update() {
  const float step = deltaTime() / kFade;
  shown_ = std::clamp(shown_ + (on_ ? step : -step), 0.f, 1.f);
  blink_ = shown_ > 0 ? std::fmod(blink_ + deltaTime(), kBlink) : 0;
  pose();
}

void DangerSign::pose() {
  const float wave = 0.5f + 0.5f * std::cos(2 * kPi * blink_ / kBlink);  // 1 at each blink
  const float size = 1 + kSwell * wave;
  object().setLocalScale({size, size, 1});
  auto strength = [&](GameObject& o) {
    if (Sprite* s = o.get<Sprite>()) s->color.a = shown_ * (kDim + (1 - kDim) * wave);
  };
  strength(object());
  for (const auto& c : object().children()) strength(*c);
}

}  // namespace derrick
