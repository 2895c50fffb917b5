#include "platform/tweens.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "platform/faults.h"
#include "platform/game_object.h"
#include "platform/messages.h"
#include "platform/world.h"

namespace derrick {

namespace {

const char* kindName(TweenKind kind) {
  switch (kind) {
    case TweenKind::Move:
      return "move";
    case TweenKind::Rotate:
      return "rotate";
    case TweenKind::Scale:
      return "scale";
  }
  return "tween";
}

std::string shown(float v) {
  char number[32];
  std::snprintf(number, sizeof number, "%g", v);
  return number;
}

// Angles in degrees. From 350 to a goal of 10 the difference is -340, so the goal becomes 370 and
// the object turns 20 forwards instead of 340 back. At most one turn is added or taken: from 0, a
// goal of 720 becomes 360.
float nearerSide(float start, float target) {
  if (target - start > 180) return target - 360;
  if (target - start < -180) return target + 360;
  return target;
}

}  // namespace

std::string Tweens::faultOf(const TweenRequest& r) {
  const char* axes[3] = {"x", "y", "z"};
  for (int a = 0; a < 3; ++a)
    if (r.given[a] && !std::isfinite(r.to[a]))
      return std::string("a bad ") + axes[a] + ": expected a number, found " + shown(r.to[a]);
  auto seconds = [](const char* what, float v) -> std::string {
    if (std::isfinite(v) && v >= 0) return {};
    return std::string("a bad ") + what + ": expected seconds, 0 or more, found " + shown(v);
  };
  if (std::string bad = seconds("time", r.time); !bad.empty()) return bad;
  if (std::string bad = seconds("delay", r.delay); !bad.empty()) return bad;
  if (r.speed && !(std::isfinite(*r.speed) && *r.speed > 0))
    return "a bad speed: expected a speed above 0, found " + shown(*r.speed);
  if (!easeFromCode(static_cast<int>(r.ease)))
    return "a bad ease: expected an ease code from 0 to " + std::to_string(kEaseCount - 1) +
           ", found " + std::to_string(static_cast<int>(r.ease));
  if (const int loop = static_cast<int>(r.loop); loop < 0 || loop > 3)
    return "a bad loop: expected a loop code from 0 to 3, found " + std::to_string(loop);
  return {};
}

void Tweens::request(GameObject& target, TweenKind kind, TweenRequest asked, SourceLocation at) {
  const TweenCompletion& then = asked.completion;
  const OperationSite site = OperationSite::here(at);
  if (std::string fault = faultOf(asked); !fault.empty()) {
    faults().report(site, "asked for a " + std::string(kindName(kind)) + " tween of \"" +
                              target.name() + "\" with " + fault);
    return;
  }
  // A misspelt completion is the fault of the line that named it, now rather than when the
  // step ends; the step runs all the same, as the game's rule for such a call says.
  if (!then.method.empty()) {
    GameObject* receiver = then.receiver ? resolve(then.receiver) : &target;
    if (receiver && !receiver->findOperation(then.method))
      faults().report(site, "asked for a " + std::string(kindName(kind)) + " tween of \"" +
                                target.name() + "\" calling \"" + then.method +
                                "\" at its end, but " + noSuchOperation(*receiver, then.method));
  }
  if (kind == TweenKind::Scale) asked.local = true;  // scale always works on the local scale

  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(steps_.size());
    steps_.emplace_back();
  }
  Step& s = steps_[index];
  s = Step{};
  s.serial = ++serial_;
  s.target = target.id();
  s.kind = kind;
  s.delayLeft = asked.delay;
  s.asked = std::move(asked);
  link(index);
  ++live_;
}

const Tweens::Owner* Tweens::ownerOf(ObjectId id) const {
  if (id.slot >= owners_.size() || owners_[id.slot].object != id) return nullptr;
  return &owners_[id.slot];
}

Tweens::Owner& Tweens::ownerFor(ObjectId id) {
  if (id.slot >= owners_.size()) owners_.resize(id.slot + 1);
  Owner& w = owners_[id.slot];
  if (w.object != id) {
    // The slot held an object that is gone: its steps end where gone steps end (the next
    // update), on their own.
    for (uint32_t i = w.first; i != kNone;) {
      const uint32_t next = steps_[i].next;
      steps_[i].prev = steps_[i].next = kNone;
      i = next;
    }
    w = Owner{id};
  }
  return w;
}

// Into its object's list, in slot order (so that stop ends them in the order it always has).
void Tweens::link(uint32_t index) {
  Step& s = steps_[index];
  Owner& w = ownerFor(s.target);
  uint32_t before = kNone, after = w.first;
  while (after != kNone && after < index) {
    before = after;
    after = steps_[after].next;
  }
  s.prev = before;
  s.next = after;
  if (before == kNone)
    w.first = index;
  else
    steps_[before].next = index;
  if (after != kNone) steps_[after].prev = index;
}

void Tweens::unlink(uint32_t index) {
  Step& s = steps_[index];
  if (s.target.slot >= owners_.size()) return;
  Owner& w = owners_[s.target.slot];
  if (w.object != s.target) return;  // an orphan of a gone object
  if (s.prev == kNone)
    w.first = s.next;
  else
    steps_[s.prev].next = s.next;
  if (s.next != kNone) steps_[s.next].prev = s.prev;
  uint32_t& running = w.running[static_cast<int>(s.kind)];
  if (running == index) running = kNone;
  if (w.first == kNone) w = Owner{};  // the object's last step: its entry goes
}

Vec3 Tweens::readValue(const Step& step, const GameObject& o) {
  switch (step.kind) {
    case TweenKind::Move:
      return step.asked.local ? o.localPosition() : o.position();
    case TweenKind::Rotate:
      return step.asked.local ? o.localEulerAngles() : o.eulerAngles();
    case TweenKind::Scale:
      return o.localScale();
  }
  return {};
}

void Tweens::apply(const Step& s, GameObject& o, float v) const {
  const Vec3 value = ease(s.asked.ease, s.from, s.to, v);
  switch (s.kind) {
    case TweenKind::Move:
      if (s.asked.local)
        o.setLocalPosition(value);
      else
        o.setPosition(value);
      break;
    case TweenKind::Rotate:
      if (s.asked.local)
        o.setLocalEulerAngles(value);
      else
        o.setEulerAngles(value);
      break;
    case TweenKind::Scale:
      o.setLocalScale(value);
      break;
  }
}

// The delay is over: apply the rule for a second step of the same kind, read the start.
bool Tweens::begin(size_t index, GameObject& o) {
  Step& s = steps_[index];
  Owner& w = owners_[s.target.slot];
  const uint32_t running = w.running[static_cast<int>(s.kind)];
  if (running != kNone) {
    if (steps_[running].asked == s.asked) {
      release(index);
      return false;
    }
    release(running);
  }
  w.running[static_cast<int>(s.kind)] = static_cast<uint32_t>(index);

  const TweenRequest& r = s.asked;
  s.from = readValue(s, o);
  s.to = s.from;
  for (int a = 0; a < 3; ++a)
    if (r.given[a])
      s.to[a] = s.kind == TweenKind::Rotate ? nearerSide(s.from[a], r.to[a]) : r.to[a];
  if (r.speed)
    s.duration = (s.to - s.from).length() / *r.speed;
  else
    s.duration = r.time;
  s.started = true;
  s.elapsed = 0;
  return true;
}

void Tweens::release(size_t index) {
  Step& s = steps_[index];
  if (s.serial == 0) return;
  unlink(static_cast<uint32_t>(index));
  s = Step{};
  free_.push_back(static_cast<uint32_t>(index));
  --live_;
}

void Tweens::update(float dt) {
  // Steps requested by completion calls of this pass start in the next frame.
  const size_t n = steps_.size();
  const uint64_t newest = serial_;
  auto live = [&](size_t i) -> GameObject* {
    Step& s = steps_[i];
    if (s.serial == 0 || s.serial > newest || s.paused) return nullptr;
    GameObject* o = resolve(s.target);
    if (!o) release(i);
    return o;
  };
  // Delays and starts first: a step that takes over from a running one of its kind
  // cancels it before that one moves again, whichever slot either sits in.
  // The list is kept from frame to frame (taken out while in use, should a call come back).
  std::vector<char> due = std::move(due_);
  due.assign(n, 0);
  for (size_t i = 0; i < n; ++i) {
    GameObject* o = live(i);
    if (!o || steps_[i].resting) continue;
    Step& s = steps_[i];
    if (s.waiting) {
      s.delayLeft -= dt;
      if (s.delayLeft > 0) continue;
      s.waiting = false;
      if (!s.started && !begin(i, *o)) continue;
    }
    due[i] = 1;
  }
  for (size_t i = 0; i < n; ++i) {
    if (!due[i]) continue;
    GameObject* o = live(i);
    if (!o) continue;
    Step& s = steps_[i];
    if (s.resting || s.waiting) continue;
    s.elapsed += dt;
    float v = s.duration > 0 ? s.elapsed / s.duration : 1.0f;
    if (s.backwards) v = 1 - v;
    const bool end = s.backwards ? v <= 0 : v >= 1;
    if (end) v = v > 0.5f ? 1.0f : 0.0f;
    apply(s, *o, v);
    if (end) endOfPass(i, *o);
  }
  due_ = std::move(due);
}

// A pass is over: the step ends, repeats or rests, then its completion call is made (the
// call may request, stop or pause steps, this one's slot included).
void Tweens::endOfPass(size_t index, GameObject& o) {
  Step& s = steps_[index];
  std::string method = std::move(method_);
  method.assign(s.asked.completion.method);
  const ObjectId receiver = s.asked.completion.receiver ? s.asked.completion.receiver : s.target;
  const std::optional<int> param = s.asked.completion.param;
  switch (s.asked.loop) {
    case Loop::none:
      release(index);
      break;
    case Loop::loop:
      s.elapsed = 0;
      apply(s, o, 0);
      break;
    case Loop::pingPong:
      s.elapsed = 0;
      s.backwards = !s.backwards;
      break;
    case Loop::toAndFro:
      s.resting = true;
      break;
  }
  if (s.serial != 0 && s.asked.loop != Loop::toAndFro && s.asked.delay > 0) {
    s.waiting = true;
    s.delayLeft = s.asked.delay;
  }
  // A receiver that lacked the operation was told of when the step was asked for; one whose
  // component with it has gone since is quiet, like one that is gone.
  if (!method.empty()) deliverMessage(resolve(receiver), method, param);
  method_ = std::move(method);
}

void Tweens::stop(const GameObject& target) {
  const Owner* w = ownerOf(target.id());
  // The entry goes with the last step, so it is looked up again after each.
  while (w && w->first != kNone) {
    release(w->first);
    w = ownerOf(target.id());
  }
}

void Tweens::pause(const GameObject& target) {
  if (const Owner* w = ownerOf(target.id()))
    for (uint32_t i = w->first; i != kNone; i = steps_[i].next) steps_[i].paused = true;
}

void Tweens::resume(const GameObject& target) {
  if (const Owner* w = ownerOf(target.id()))
    for (uint32_t i = w->first; i != kNone; i = steps_[i].next) steps_[i].paused = false;
}

void Tweens::dropGone() {
  for (size_t i = 0; i < steps_.size(); ++i)
    if (steps_[i].serial != 0 && !derrick::resolve(steps_[i].target)) release(i);
}

void Tweens::clear() {
  steps_.clear();
  free_.clear();
  owners_.clear();
  live_ = 0;
}

namespace {
// How far below 0 and above 1 a curve swings on its way (springing and bouncing eases).
struct Swing {
  float low = 0, high = 1;
};
// Measured by sampling every ease at 257 points, once, on the first call. A high of 1.1 means the
// curve passes its goal by a tenth of the distance. A code outside the table gets the plain 0 to
// 1.
Swing swingOf(Ease code) {
  static const auto table = [] {
    std::array<Swing, kEaseCount> t{};
    constexpr int kSamples = 256;
    for (int c = 0; c < kEaseCount; ++c)
      for (int i = 0; i <= kSamples; ++i) {
        const float v = ease(static_cast<Ease>(c), 0, 1, static_cast<float>(i) / kSamples);
        t[c].low = std::min(t[c].low, v);
        t[c].high = std::max(t[c].high, v);
      }
    return t;
  }();
  const int c = static_cast<int>(code);
  return c >= 0 && c < kEaseCount ? table[c] : Swing{};
}
}  // namespace

Vec3 Tweens::scaleReach(const GameObject& target) const {
  const Vec3 now = target.localScale();
  Vec3 reach{std::fabs(now.x), std::fabs(now.y), std::fabs(now.z)};
  const Owner* w = ownerOf(target.id());
  for (uint32_t i = w ? w->first : kNone; i != kNone; i = steps_[i].next) {
    const Step& s = steps_[i];
    if (s.kind != TweenKind::Scale) continue;
    const Swing sw = swingOf(s.asked.ease);
    for (int a = 0; a < 3; ++a) {
      // A waiting step starts from the scale the object has then: now is the best guess.
      const float from = s.started ? s.from[a] : now[a];
      const float to = s.started ? s.to[a] : s.asked.given[a] ? s.asked.to[a] : now[a];
      const float d = to - from;
      reach[a] = std::max({reach[a], std::fabs(from + d * sw.low), std::fabs(from + d * sw.high)});
    }
  }
  return reach;
}

size_t Tweens::countOn(const GameObject& target) const {
  size_t n = 0;
  const Owner* w = ownerOf(target.id());
  for (uint32_t i = w ? w->first : kNone; i != kNone; i = steps_[i].next) ++n;
  return n;
}

}  // namespace derrick
