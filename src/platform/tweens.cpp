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

const char* kAxes[3] = {"x", "y", "z"};

std::optional<Ease> easeOf(const TweenArgs::Value* v) {
  if (!v) return std::nullopt;
  if (auto* f = std::get_if<float>(v)) return easeFromCode(static_cast<int>(*f));
  if (auto* s = std::get_if<std::string>(v)) return easeFromName(*s);
  return std::nullopt;
}

std::optional<Loop> loopOf(const TweenArgs::Value* v) {
  if (!v) return std::nullopt;
  if (auto* f = std::get_if<float>(v)) {
    int code = static_cast<int>(*f);
    if (code >= 0 && code <= 3) return static_cast<Loop>(code);
    return std::nullopt;
  }
  if (auto* s = std::get_if<std::string>(v)) return loopFromName(*s);
  return std::nullopt;
}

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

// What is wrong with a request, or nothing: every key is one the game's wording knows, and
// every value has the kind and range its key needs.
std::string faultOf(const TweenArgs& args) {
  auto number = [](const TweenArgs::Value& v) { return std::get_if<float>(&v); };
  // Named, not a structured binding: the browser build's clang cannot capture one in a lambda.
  for (const auto& entry : args.entries()) {
    const std::string& key = entry.first;
    const TweenArgs::Value& value = entry.second;
    const float* f = number(value);
    auto bad = [&](const char* expected) {
      char number[32];
      if (f) std::snprintf(number, sizeof number, "%g", *f);
      std::string found = f ? number : "a value of another kind";
      return "a bad \"" + key + "\": expected " + expected + ", found " + found;
    };
    if (key == "x" || key == "y" || key == "z" || key == "oncompleteparams") {
      if (!f || !std::isfinite(*f)) return bad("a number");
    } else if (key == "time" || key == "delay") {
      if (!f || !std::isfinite(*f) || *f < 0) return bad("seconds, 0 or more");
    } else if (key == "speed") {
      if (!f || !std::isfinite(*f) || *f <= 0) return bad("a speed above 0");
    } else if (key == "position") {
      const Vec3* p = std::get_if<Vec3>(&value);
      if (!p || !std::isfinite(p->x) || !std::isfinite(p->y) || !std::isfinite(p->z))
        return bad("three numbers");
    } else if (key == "islocal") {
      if (!std::holds_alternative<bool>(value)) return bad("true or false");
    } else if (key == "easetype") {
      if (auto* s = std::get_if<std::string>(&value)) {
        if (!easeFromName(*s)) return "a bad \"easetype\": no ease named \"" + *s + "\"";
      } else if (!f || *f != std::floor(*f) || !easeFromCode(static_cast<int>(*f))) {
        return bad("an ease code from 0 to 32");
      }
    } else if (key == "looptype") {
      if (auto* s = std::get_if<std::string>(&value)) {
        if (!loopFromName(*s)) return "a bad \"looptype\": no loop named \"" + *s + "\"";
      } else if (!f || *f != std::floor(*f) || *f < 0 || *f > 3) {
        return bad("a loop code from 0 to 3");
      }
    } else if (key == "oncomplete") {
      if (!std::holds_alternative<std::string>(value)) return bad("an operation's name");
    } else if (key == "oncompletetarget") {
      if (!std::holds_alternative<ObjectId>(value)) return bad("an object");
    } else {
      return "the unknown key \"" + key + "\"";
    }
  }
  return {};
}

float nearerSide(float start, float target) {
  if (target - start > 180) return target - 360;
  if (target - start < -180) return target + 360;
  return target;
}

}  // namespace

void Tweens::request(GameObject& target, TweenKind kind, TweenArgs args) {
  if (std::string fault = faultOf(args); !fault.empty()) {
    reportFault("asked for a " + std::string(kindName(kind)) + " tween of \"" + target.name() +
                "\" with " + fault);
    return;
  }
  Step s;
  s.site = OperationSite::here();
  s.serial = ++serial_;
  s.target = target.id();
  s.kind = kind;
  if (auto* v = args.get("islocal"))
    if (auto* b = std::get_if<bool>(v)) s.local = *b;
  if (kind == TweenKind::Scale) s.local = true;  // scale always works on the local scale
  s.speed = args.number("speed");
  s.time = args.number("time").value_or(1.0f);
  s.delay = args.number("delay").value_or(0.0f);
  s.ease = easeOf(args.get("easetype")).value_or(Ease::easeOutExpo);
  s.loop = loopOf(args.get("looptype")).value_or(Loop::none);
  if (auto* v = args.get("oncomplete"))
    if (auto* name = std::get_if<std::string>(v)) s.onComplete = *name;
  if (auto* v = args.get("oncompletetarget"))
    if (auto* id = std::get_if<ObjectId>(v)) s.completeTarget = *id;
  if (auto p = args.number("oncompleteparams")) s.param = static_cast<int>(*p);
  for (int a = 0; a < 3; ++a)
    if (auto v = args.number(kAxes[a])) {
      s.given[a] = true;
      s.goal[a] = *v;
    }
  if (auto* v = args.get("position"))
    if (auto* p = std::get_if<Vec3>(v)) {
      s.given[0] = s.given[1] = s.given[2] = true;
      s.goal = *p;
    }
  if (!s.onComplete.empty()) {
    GameObject* receiver = s.completeTarget ? resolve(s.completeTarget) : &target;
    s.receiverKnew = receiver && receiver->findOperation(s.onComplete);
  }
  s.delayLeft = s.delay;
  s.args = std::move(args);

  if (!free_.empty()) {
    size_t i = free_.back();
    free_.pop_back();
    steps_[i] = std::move(s);
  } else {
    steps_.push_back(std::move(s));
  }
  ++live_;
}

Vec3 Tweens::readValue(const Step& step, const GameObject& o) {
  switch (step.kind) {
    case TweenKind::Move:
      return step.local ? o.localPosition() : o.position();
    case TweenKind::Rotate:
      return step.local ? o.localEulerAngles() : o.eulerAngles();
    case TweenKind::Scale:
      return o.localScale();
  }
  return {};
}

void Tweens::apply(const Step& s, GameObject& o, float v) const {
  const Vec3 value = ease(s.ease, s.from, s.to, v);
  switch (s.kind) {
    case TweenKind::Move:
      if (s.local)
        o.setLocalPosition(value);
      else
        o.setPosition(value);
      break;
    case TweenKind::Rotate:
      if (s.local)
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
  auto& running = o.runningTween[static_cast<int>(s.kind)];
  if (running.serial != 0 && running.index < steps_.size() &&
      steps_[running.index].serial == running.serial) {
    if (steps_[running.index].args == s.args) {
      release(index);
      return false;
    }
    release(running.index);
  }
  running.index = static_cast<uint32_t>(index);
  running.serial = s.serial;

  s.from = readValue(s, o);
  s.to = s.from;
  for (int a = 0; a < 3; ++a)
    if (s.given[a])
      s.to[a] = s.kind == TweenKind::Rotate ? nearerSide(s.from[a], s.goal[a]) : s.goal[a];
  if (s.speed)
    s.duration = *s.speed > 0 ? (s.to - s.from).length() / *s.speed : 0;
  else
    s.duration = s.time;
  s.started = true;
  s.elapsed = 0;
  return true;
}

void Tweens::release(size_t index) {
  Step& s = steps_[index];
  if (s.serial == 0) return;
  if (GameObject* o = resolve(s.target)) {
    auto& running = o->runningTween[static_cast<int>(s.kind)];
    if (running.serial == s.serial) running = {};
  }
  s = Step{};
  free_.push_back(index);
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
  // Lists kept from frame to frame (taken out while in use, should a call come back here).
  std::vector<char> due = std::move(due_);
  due.assign(n, 0);
  std::string method = std::move(method_);
  for (size_t i = 0; i < n; ++i) {
    GameObject* o = live(i);
    if (!o || steps_[i].resting) continue;
    Step* s = &steps_[i];
    if (s->waiting) {
      s->delayLeft -= dt;
      if (s->delayLeft > 0) continue;
      s->waiting = false;
      if (!s->started && !begin(i, *o)) continue;
    }
    due[i] = 1;
  }
  for (size_t i = 0; i < n; ++i) {
    if (!due[i]) continue;
    GameObject* o = live(i);
    if (!o) continue;
    Step* s = &steps_[i];
    if (s->resting || s->waiting) continue;
    s->elapsed += dt;
    float v = s->duration > 0 ? s->elapsed / s->duration : 1.0f;
    if (s->backwards) v = 1 - v;
    bool end = s->backwards ? v <= 0 : v >= 1;
    if (end) v = v > 0.5f ? 1.0f : 0.0f;
    apply(*s, *o, v);
    if (!end) continue;

    method.assign(s->onComplete);
    OperationSite site = s->site;
    bool knew = s->receiverKnew;
    TweenKind kind = s->kind;
    ObjectId receiver = s->completeTarget ? s->completeTarget : s->target;
    std::optional<int> param = s->param;
    switch (s->loop) {
      case Loop::none:
        release(i);
        break;
      case Loop::loop:
        s->elapsed = 0;
        apply(*s, *o, 0);
        break;
      case Loop::pingPong:
        s->elapsed = 0;
        s->backwards = !s->backwards;
        break;
      case Loop::toAndFro:
        s->resting = true;
        break;
    }
    if (s->serial != 0 && s->loop != Loop::toAndFro && s->delay > 0) {
      s->waiting = true;
      s->delayLeft = s->delay;
    }
    if (method.empty()) continue;
    GameObject* r = resolve(receiver);
    // A receiver whose component with the operation has gone since is quiet, like one that
    // is gone; one that never had it is a misspelt completion.
    if (deliverMessage(r, method, param) == SendResult::NoSuchMethod && !knew)
      faults().report(site, "its " + std::string(kindName(kind)) + " tween of \"" + o->name() +
                                "\" ended calling \"" + method + "\", but " +
                                noSuchOperation(*r, method));
  }
  due_ = std::move(due);
  method_ = std::move(method);
}

void Tweens::stop(const GameObject& target) {
  ObjectId id = target.id();
  for (size_t i = 0; i < steps_.size(); ++i)
    if (steps_[i].serial != 0 && steps_[i].target == id) release(i);
}

void Tweens::pause(const GameObject& target) {
  ObjectId id = target.id();
  for (Step& s : steps_)
    if (s.serial != 0 && s.target == id) s.paused = true;
}

void Tweens::resume(const GameObject& target) {
  ObjectId id = target.id();
  for (Step& s : steps_)
    if (s.serial != 0 && s.target == id) s.paused = false;
}

void Tweens::dropGone() {
  for (size_t i = 0; i < steps_.size(); ++i)
    if (steps_[i].serial != 0 && !derrick::resolve(steps_[i].target)) release(i);
}

void Tweens::clear() {
  steps_.clear();
  free_.clear();
  live_ = 0;
}

namespace {
// How far below 0 and above 1 a curve swings on its way (springing and bouncing eases).
struct Swing {
  float low = 0, high = 1;
};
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
  for (const Step& s : steps_) {
    if (s.serial == 0 || s.kind != TweenKind::Scale || s.target != target.id()) continue;
    const Swing w = swingOf(s.ease);
    for (int a = 0; a < 3; ++a) {
      // A waiting step starts from the scale the object has then: now is the best guess.
      const float from = s.started ? s.from[a] : now[a];
      const float to = s.started ? s.to[a] : s.given[a] ? s.goal[a] : now[a];
      const float d = to - from;
      reach[a] = std::max({reach[a], std::fabs(from + d * w.low), std::fabs(from + d * w.high)});
    }
  }
  return reach;
}

size_t Tweens::countOn(const GameObject& target) const {
  size_t n = 0;
  for (const Step& s : steps_)
    if (s.serial != 0 && s.target == target.id()) ++n;
  return n;
}

}  // namespace derrick
