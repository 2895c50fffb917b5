// A tween request as a typed value: the target values of the axes given, a time or a speed,
// the ease, the loop, the delay, local or world values, and the completion call. Two requests
// are the same when every value is the same (the rule that discards a repeated request).
//
// TweenArgs is its fluent spelling, as the scene scripts write it:
//
//   moveTo("drill", TweenArgs().x(-8.71).y(1.56).time(1).ease(Ease::easeOutBounce)
//                       .then("dragDrill", object()));
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ease.h"
#include "platform/math.h"
#include "platform/object_id.h"

namespace derrick {

class GameObject;

// The operation a tween step calls at the end of each pass, sent to every component of its
// receiver (the animated object when none is given). An empty name calls nothing.
struct TweenCompletion {
  std::string method;
  ObjectId receiver;
  std::optional<int> param;
  friend bool operator==(const TweenCompletion&, const TweenCompletion&) = default;
};

struct TweenRequest {
  Vec3 to{};                    // the target: a position, Euler angles or a scale
  std::array<bool, 3> given{};  // the axes given; the others keep their start value
  float time = 1;               // seconds, unless a speed is given
  std::optional<float> speed;   // units (or degrees) per second, over the whole triple
  float delay = 0;              // seconds before each pass
  Ease ease = Ease::easeOutExpo;
  Loop loop = Loop::none;
  bool local = false;  // move and rotate: local values; scale is always local
  TweenCompletion completion;
  friend bool operator==(const TweenRequest&, const TweenRequest&) = default;
};

class TweenArgs {
 public:
  // The target on one axis: 0 x, 1 y, 2 z.
  TweenArgs& axis(int a, double v) {
    r_.to[a] = static_cast<float>(v);
    r_.given[a] = true;
    return *this;
  }
  TweenArgs& x(double v) { return axis(0, v); }
  TweenArgs& y(double v) { return axis(1, v); }
  TweenArgs& z(double v) { return axis(2, v); }
  TweenArgs& position(const Vec3& p) {
    r_.to = p;
    r_.given = {true, true, true};
    return *this;
  }
  TweenArgs& local(bool on = true) {
    r_.local = on;
    return *this;
  }
  TweenArgs& time(double seconds) {
    r_.time = static_cast<float>(seconds);
    return *this;
  }
  TweenArgs& speed(double unitsPerSecond) {
    r_.speed = static_cast<float>(unitsPerSecond);
    return *this;
  }
  TweenArgs& delay(double seconds) {
    r_.delay = static_cast<float>(seconds);
    return *this;
  }
  TweenArgs& ease(Ease e) {
    r_.ease = e;
    return *this;
  }
  TweenArgs& loop(Loop l) {
    r_.loop = l;
    return *this;
  }
  // Completion call: the operation sent to every component of target (default: the
  // animated object). An empty name calls nothing.
  TweenArgs& then(std::string_view method) {
    r_.completion.method.assign(method);
    r_.completion.receiver = {};
    return *this;
  }
  TweenArgs& then(std::string_view method, const GameObject& target);
  TweenArgs& param(int value) {
    r_.completion.param = value;
    return *this;
  }

  const TweenRequest& request() const& { return r_; }
  operator const TweenRequest&() const& { return r_; }
  operator TweenRequest() && { return std::move(r_); }

 private:
  TweenRequest r_;
};

}  // namespace derrick
