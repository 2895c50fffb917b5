#include "platform/particles.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/layout_fields.h"
#include "platform/sprite.h"

namespace derrick {

void ParticleEffect::play() {
  playing_ = true;
  time_ = 0;
  carry_ = 0;
  emit(burst);
}

void ParticleEffect::stop() { playing_ = false; }

void ParticleEffect::start() {
  random_.seed(static_cast<uint32_t>(std::hash<std::string>{}(object().name())));
  if (playOnAwake) play();
}

void ParticleEffect::emit(int count) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  Vec3 origin = object().position();
  for (int i = 0; i < count; ++i) {
    float a = (angle + (unit(random_) - 0.5f) * spread) * kDegToRad;
    float v = speed * (1 + (unit(random_) * 2 - 1) * speedSpread);
    Vec3 p = origin + Vec3{(unit(random_) - 0.5f) * area.x, (unit(random_) - 0.5f) * area.y, 0};
    particles_.push_back({p,
                          {std::cos(a) * v, std::sin(a) * v, 0},
                          0,
                          lifetime * (0.7f + 0.6f * unit(random_)),
                          (unit(random_) - 0.5f) * 360});
  }
}

void ParticleEffect::update() {
  float dt = deltaTime();
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position = p.position + p.velocity * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.life; }),
                   particles_.end());
  if (!playing_) return;
  time_ += dt;
  if (rate > 0) {
    carry_ += rate * dt;
    int n = static_cast<int>(carry_);
    carry_ -= n;
    emit(n);
  }
  if (time_ >= duration) {
    if (looping) {
      time_ = 0;
      emit(burst);
    } else if (particles_.empty() || time_ >= duration + lifetime * 1.3f) {
      playing_ = false;
    }
  }
}

void ParticleEffect::configure(FieldReader& f) {
  f.read("image", image);
  f.read("duration", duration);
  f.read("loop", looping);
  f.read("playOnAwake", playOnAwake);
  f.read("burst", burst);
  f.read("rate", rate);
  f.read("lifetime", lifetime);
  f.read("speed", speed);
  f.read("speedSpread", speedSpread);
  f.read("angle", angle);
  f.read("spread", spread);
  f.read("gravity", gravity);
  f.read("startSize", startSize);
  f.read("endSize", endSize);
  f.read("startColor", startColor);
  f.read("endColor", endColor);
  f.read("area", area);
  f.read("order", sortingOrder);
}

void Animator::play(const std::string& name) {
  clip = name;
  time_ = 0;
}

void Animator::update() {
  auto it = std::find_if(clips.begin(), clips.end(), [&](const Clip& c) { return c.name == clip; });
  if (it == clips.end() || it->frames.empty()) return;
  Sprite* s = object().get<Sprite>();
  if (!s) return;
  time_ += deltaTime();
  int n = static_cast<int>(it->frames.size());
  int i = static_cast<int>(time_ * it->fps);
  i = it->loop ? i % n : std::min(i, n - 1);
  s->setImage(it->frames[i]);
}

void Animator::configure(FieldReader& f) {
  f.read("clip", clip);
  if (const auto* raw = f.raw("clips")) {
    if (!raw->is_object()) f.fail("clips", "expected {\"name\": {\"frames\": [...], \"fps\": 8}}");
    for (auto it = raw->begin(); it != raw->end(); ++it) {
      Clip c;
      c.name = it.key();
      const auto& v = it.value();
      if (!v.is_object() || !v.contains("frames") || !v["frames"].is_array())
        f.fail("clips", "clip \"" + c.name + "\" needs a list of frames");
      for (const auto& fr : v["frames"]) {
        if (!fr.is_string()) f.fail("clips", "frames are sprite resources");
        c.frames.push_back(fr.get<std::string>());
      }
      if (v.contains("fps")) c.fps = v["fps"].get<float>();
      if (v.contains("loop")) c.loop = v["loop"].get<bool>();
      clips.push_back(std::move(c));
    }
  }
  if (clip.empty() && !clips.empty()) clip = clips.front().name;
}

}  // namespace derrick
