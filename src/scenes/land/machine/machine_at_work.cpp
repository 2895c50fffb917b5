#include "scenes/land/machine/machine_at_work.h"

#include <algorithm>
#include <cmath>

#include "platform/component_registry.h"
#include "platform/world.h"

namespace derrick {

DERRICK_COMPONENT(MachineAtWork);

namespace {

constexpr float kPi = 3.14159265f;
float radians(float d) { return d * kPi / 180; }
float degrees(float r) { return r * 180 / kPi; }
// Points in the plane of the scene (z unused).
Vec3 rotated(Vec3 v, float deg) {
  const float r = radians(deg), c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, 0};
}
Vec3 flat(Vec3 v) { return {v.x, v.y, 0}; }
float length(Vec3 v) { return std::hypot(v.x, v.y); }

// The machine's bearings and joints where the parts were fitted (world units): the
// gearbox's shaft the crank turns on, the saddle the beam rocks on, the pitman's two ends
// (on the crank and under the beam's tail) and the top of the polished rod's bridle.
constexpr Vec3 kShaft{1.85f, -0.967f, 0};
constexpr Vec3 kSaddle{-0.06f, 1.453f, 0};
constexpr Vec3 kCrankPin{2.429f, -0.208f, 0}, kBeamTail{2.06f, 1.295f, 0};
constexpr Vec3 kBridle{-2.87f, 0.99f, 0};
// The crank rocks to and fro on its shaft, once in this many seconds, between 14 degrees
// below and 30 above where it was fitted (the beam's reach lets it go no further up), so
// that the horse head nods as far down as up, about 0.3 units either way.
constexpr float kStroke = 2.4f;
constexpr float kCrankMiddle = 8, kCrankSwing = 22;

}  // namespace

MachineAtWork::Piece MachineAtWork::hold(const char* name) {
  GameObject& o = find(name);
  return {o.id(), o.position(), o.eulerAngles().z};
}

void MachineAtWork::start() {
  crank_ = {hold("part12a"), hold("part15a"), hold("part15a (1)")};
  beam_ = {hold("part6a"), hold("part7a"), hold("part14a")};
  pitman_ = hold("part13a");
  rod_ = hold("part8a");
  // The rod slides in and out of the wellhead: behind it, with the part of it that is
  // down in the well.
  setSortingOrder(find("part8a"), 20);
  showHint("polishedRod");
  playSound("pumpjack");
}

// A piece turned by `degrees` about a bearing (and moved by `shift`), from where it stood.
void MachineAtWork::turn(const Piece& p, Vec3 about, float degrees, Vec3 shift) {
  GameObject* o = world().resolve(p.object);
  if (!o) return;
  const Vec3 at = about + rotated(flat(p.position) - about, degrees) + shift;
  o->setPosition({at.x, at.y, p.position.z});
  o->setEulerAngles({0, 0, p.angle + degrees});
}

float MachineAtWork::beamAngleFor(Vec3 pin) const {
  const float reach = length(kCrankPin - kBeamTail);
  const Vec3 tail = kBeamTail - kSaddle;
  float a = beamAngle_;
  for (int i = 0; i < 6; ++i) {  // Newton's steps from the last frame's angle
    const Vec3 e = kSaddle + rotated(tail, a) - pin;
    const Vec3 de = rotated(tail, a + 90);
    const float f = e.x * e.x + e.y * e.y - reach * reach;
    const float slope = 2 * (e.x * de.x + e.y * de.y) * radians(1);
    if (std::fabs(slope) < 1e-6f) break;
    a = std::clamp(a - f / slope, -30.f, 30.f);
  }
  return a;
}

void MachineAtWork::update() {
  t_ += frameTime();
  // From where it was fitted (no jump at the start), then evenly to and fro.
  const float phase = 2 * kPi * t_ / kStroke + std::asin(-kCrankMiddle / kCrankSwing);
  crankTurned_ = kCrankMiddle + kCrankSwing * std::sin(phase);
  for (const Piece& p : crank_) turn(p, kShaft, crankTurned_);
  const Vec3 pin = kShaft + rotated(kCrankPin - kShaft, crankTurned_);
  beamAngle_ = beamAngleFor(pin);
  for (const Piece& p : beam_) turn(p, kSaddle, beamAngle_);
  // The pitman hangs from the beam's tail to the pin, its length unchanged.
  const Vec3 tail = kSaddle + rotated(kBeamTail - kSaddle, beamAngle_);
  const Vec3 rest = kCrankPin - kBeamTail, now = pin - tail;
  const float swing = degrees(std::atan2(now.y, now.x) - std::atan2(rest.y, rest.x));
  turn(pitman_, kBeamTail, swing, tail - kBeamTail);
  // The horse head's arc lifts and lowers the bridle and the rod straight up and down.
  const float lift = (kSaddle + rotated(kBridle - kSaddle, beamAngle_)).y - kBridle.y;
  turn(rod_, kBridle, 0, {0, lift, 0});
}

}  // namespace derrick
