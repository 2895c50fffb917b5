/*
 * Scrolls a background by writing wrapped game time into its material's texture offset each frame,
 * after start has saved the offset that restore puts back.
 */
#include "kit/bg_scrollling.h"

#include <cmath>
#include <cstdio>

#include "platform/component_registry.h"
#include "platform/layout_fields.h"

namespace derrick {

DERRICK_COMPONENT(bgScrollling);

void bgScrollling::configure(FieldReader& f) { f.read("speed", speed); }

Vec2& bgScrollling::offsetOf() const { return materialOffset(spriteOf(object()).material); }

void bgScrollling::start() {
  savedOffset = offsetOf();
  saved_ = true;
  for (const char* name : {"collision", "partical1"}) {
    auto& effect = need<ParticleEffect>(find(name), "particle effect");
    effect.sortingOrder = 50;
    effect.play();
  }
}

void bgScrollling::update() {
  // std::fmod keeps the sign, so a negative speed can give -0.25, which becomes 0.75. A tiny
  // negative plus 1 can round to exactly 1, hence the second test.
  float x = static_cast<float>(std::fmod(gameTime() * speed, 1.0));
  if (x < 0) x += 1;
  if (x >= 1) x = 0;
  char line[48];
  std::snprintf(line, sizeof line, "X1 :%g", x);
  log(line);
  offsetOf() = {x, 0};
}

void bgScrollling::restore() {
  // Before start has run, savedOffset is only its default and must not reach the shared material.
  if (!saved_) return;
  if (Sprite* s = object().get<Sprite>()) materialOffset(s->material) = savedOffset;
}

}  // namespace derrick
