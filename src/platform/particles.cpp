/*
 * Moves and ages particles and steps sprite animations, both by deltaTime() in update(). New
 * particles come only from emit(), called for the burst at play() and at each loop, and for the
 * continuous rate. All effects share the alive_ count, so code that adds or removes particles must
 * adjust it too. Animator picks a frame of the current clip from its own clock and hands the image
 * to the object's Sprite.
 */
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

// Restarts the clock and bursts again, but particles still alive from an earlier play stay and
// count against the limits.
void ParticleEffect::play() {
  playing_ = true;
  time_ = 0;
  carry_ = 0;
  emit(burst);
}

// Ends emission only; update() goes on moving the living particles until their life runs out.
void ParticleEffect::stop() { playing_ = false; }

void ParticleEffect::start() {
  // Seeding comes before play(), whose burst already draws from the stream. Effects on objects of
  // the same name get the same seed.
  random_.seed(static_cast<uint32_t>(std::hash<std::string>{}(object().name())));
  if (playOnAwake) play();
}

ParticleEffect::~ParticleEffect() { alive_ -= static_cast<int>(particles_.size()); }

// With 9990 particles here and 19995 in all, a request for 20 becomes min(20, 10, 5) = 5; the rest
// are dropped, not postponed.
void ParticleEffect::emit(int count) {
  // However long it loops or however hard a script plays it, an effect keeps a bounded
  // number of particles alive, and so do all of them together.
  count = std::min<long long>({count, kMaxParticles - static_cast<long long>(particles_.size()),
                               static_cast<long long>(kMaxSceneParticles) - alive_});
  if (count <= 0) return;
  alive_ += count;
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  Vec3 origin = object().position();
  for (int i = 0; i < count; ++i) {
    // The cone is centred on angle: 90 with a spread of 60 gives directions from 60 to 120
    // degrees.
    float a = (angle + (unit(random_) - 0.5f) * spread) * kDegToRad;
    float v = speed * (1 + (unit(random_) * 2 - 1) * speedSpread);
    Vec3 p = origin + Vec3{(unit(random_) - 0.5f) * area.x, (unit(random_) - 0.5f) * area.y, 0};
    // Positions are in world space, so particles do not follow the object once emitted. Life
    // varies from 0.7 to 1.3 times lifetime: 0.56 to 1.04 s for 0.8.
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
  const size_t before = particles_.size();
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.life; }),
                   particles_.end());
  alive_ -= static_cast<int>(before - particles_.size());
  if (!playing_) return;
  time_ += dt;
  if (rate > 0) {
    // Keeps the fraction of a particle between frames: at rate 50 and frames of 0.016 s, carry_
    // reaches 0.8, then 1.6, which emits one and keeps 0.6.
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
  f.read("duration", duration, {0, 3600});
  f.read("loop", looping);
  f.read("playOnAwake", playOnAwake);
  f.read("burst", burst, {0, kMaxParticles});
  f.read("rate", rate, {0, kMaxParticles});
  f.read("lifetime", lifetime, {0, 3600});
  f.read("speed", speed, {-10000, 10000});
  f.read("speedSpread", speedSpread, {0, 100});
  f.read("angle", angle);
  f.read("spread", spread, {0, 360});
  f.read("gravity", gravity, {-10000, 10000});
  f.read("startSize", startSize, {0, 1000});
  f.read("endSize", endSize, {0, 1000});
  f.read("startColor", startColor);
  f.read("endColor", endColor);
  f.read("area", area, {0, 10000});
  f.read("order", sortingOrder);
  needArt(f, "image", image, object().name());
}

// An unknown name is accepted here; update() then finds no clip and leaves the sprite's picture as
// it is.
void Animator::play(const std::string& name) {
  clip = name;
  time_ = 0;
}

void Animator::update() {
  auto it = std::find_if(clips.begin(), clips.end(), [&](const Clip& c) { return c.name == clip; });
  if (it == clips.end() || it->frames.empty() || !(it->fps > 0)) return;
  Sprite* s = object().get<Sprite>();
  if (!s) return;
  double n = static_cast<double>(it->frames.size());
  time_ += deltaTime();
  // A looping clip's clock goes round with it, so it neither drifts nor grows for hours.
  double length = n / it->fps;
  if (it->loop && time_ >= length) time_ = std::fmod(time_, length);
  // Four frames at 8 fps last 0.5 s: at 0.6 s a looping clip has wrapped to 0.1 s and shows frame
  // 0, while one that does not loop is held on frame 3.
  double at = std::clamp(std::floor(time_ * it->fps), 0.0, n - 1);
  s->setImage(it->frames[static_cast<size_t>(at)]);
}

void Animator::configure(FieldReader& f) {
  f.read("clip", clip);
  if (const auto* raw = f.raw("clips")) {
    const char* shape = "expected {\"name\": {\"frames\": [...], \"fps\": 8, \"loop\": true}}";
    if (!raw->is_object()) f.fail("clips", shape);
    for (auto it = raw->begin(); it != raw->end(); ++it) {
      Clip c;
      c.name = it.key();
      const auto& v = it.value();
      std::string at = "clips/" + c.name;
      if (!v.is_object()) f.fail(at, shape);
      for (auto k = v.begin(); k != v.end(); ++k)
        if (k.key() != "frames" && k.key() != "fps" && k.key() != "loop")
          f.fail(at + "/" + k.key(), "unknown field \"" + k.key() + "\" of a clip");
      auto frames = v.find("frames");
      // The loop below dereferences frames, so this check relies on fail() not returning.
      if (frames == v.end() || !frames->is_array() || frames->empty())
        f.fail(at + "/frames", "a clip needs a list of one or more frames");
      for (const auto& fr : *frames) {
        if (!fr.is_string()) f.fail(at + "/frames", "frames are sprite resources");
        c.frames.push_back(fr.get<std::string>());
        needArt(f, at + "/frames", c.frames.back(), object().name());
      }
      if (auto fps = v.find("fps"); fps != v.end())
        c.fps = static_cast<float>(f.number(at + "/fps", *fps, {0.01, 1000}));
      if (auto loop = v.find("loop"); loop != v.end()) {
        if (!loop->is_boolean()) f.fail(at + "/loop", "expected true or false");
        c.loop = loop->get<bool>();
      }
      clips.push_back(std::move(c));
    }
  }
  // With no clip named, the first one read becomes current. A name that matches none is refused,
  // even when there are no clips at all.
  if (clip.empty() && !clips.empty()) clip = clips.front().name;
  if (!clip.empty() &&
      std::none_of(clips.begin(), clips.end(), [&](const Clip& c) { return c.name == clip; }))
    f.fail("clip", "no clip named \"" + clip + "\"" +
                       (clips.empty() ? " (the animation player has no clips)" : ""));
}

}  // namespace derrick
