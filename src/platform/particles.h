// Particle effects: a small emitter with a burst and a continuous mode, simulated by the
// frame loop and drawn by the renderer. Deterministic: each effect has its own random
// stream, so effects never change the game's own random picks.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace derrick {

class ParticleEffect : public Component {
 public:
  static constexpr int kMaxParticles = 10000;  // alive at once, per effect
  // Alive at once in all effects together: a layout of a hundred effects at their most would
  // otherwise hold a million (7.5 s to the first frame, 875 MB).
  static constexpr int kMaxSceneParticles = 20000;
  static int alive() { return alive_; }
  ~ParticleEffect() override;
  // Emitter settings (layout fields).
  std::string image;   // sprite resource of one particle; empty: a soft round dot
  float duration = 1;  // seconds of emission per play
  bool looping = false;
  bool playOnAwake = false;
  int burst = 20;  // particles at the start of each play
  float rate = 0;  // particles per second while emitting
  float lifetime = 0.8f;
  float speed = 3;           // initial speed, world units per second
  float speedSpread = 0.5f;  // +- fraction of speed
  float angle = 90;          // direction of emission in degrees (90 = up)
  float spread = 360;        // cone width in degrees
  float gravity = 0;         // world units per second squared, downwards
  float startSize = 0.25f, endSize = 0.05f;
  Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
  Vec2 area{0, 0};  // emission box around the object, world units
  int sortingOrder = 50;

  void play();
  void stop();
  bool isPlaying() const { return playing_; }

  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age;
    float life;
    float spin;
  };
  const std::vector<Particle>& particles() const { return particles_; }

  void start() override;
  void update() override;
  void configure(FieldReader& f) override;

 private:
  void emit(int count);
  bool playing_ = false;
  float time_ = 0;
  float carry_ = 0;
  std::vector<Particle> particles_;
  std::mt19937 random_{7};
  static inline int alive_ = 0;  // particles of every effect
};

// Named frame sequences played on the object's sprite. Enabled = animating.
class Animator : public Component {
 public:
  struct Clip {
    std::string name;
    std::vector<std::string> frames;  // image resources
    float fps = 8;
    bool loop = true;
  };
  std::vector<Clip> clips;
  std::string clip;  // the clip played

  void play(const std::string& name);
  void update() override;
  void configure(FieldReader& f) override;

 private:
  double time_ = 0;
};

}  // namespace derrick
