#include "kit/pour.h"

#include <algorithm>

#include "platform/component_registry.h"

namespace derrick {

DERRICK_COMPONENT(Pour);

bool Pour::pouring() const {
  const GameObject* spout = object().parent();
  const ParticleEffect* effect = spout ? spout->get<ParticleEffect>() : nullptr;
  return effect && effect->isPlaying();
}

void Pour::start() {
  top_ = object().localPosition();
  length_ = object().localScale().y;
  pose();
}

void Pour::update() {
  const float step = frameTime() / kRun;
  if (pouring()) {
    if (fall_ > 0) run_ = fall_ = 0;  // poured afresh: it runs down from the spout again
    run_ = std::min(1.f, run_ + step);
  } else if (run_ > 0) {
    fall_ = std::min(1.f, fall_ + step);
    if (fall_ >= 1) run_ = fall_ = 0;
  }
  flow_ += frameTime();
  if (flow_ >= kFlow) {
    flow_ = 0;
    frameA_ = !frameA_;
    spriteOf(object()).setFrame(frameA_ ? "a" : "b");
  }
  pose();
}

// From the spout down to what has run, less what has fallen away at the top.
void Pour::pose() {
  const float shown = std::max(0.f, run_ - fall_);
  spriteOf(object()).color.a = shown > 0 ? 1 : 0;
  object().setLocalScale({object().localScale().x, length_ * std::max(shown, 0.001f), 1});
  object().setLocalPosition({top_.x, top_.y - length_ * fall_, top_.z});
}

}  // namespace derrick
