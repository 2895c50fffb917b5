// A tween request as a key/value table. Keys are compared without regard to case; whole
// and double numbers are kept as single-precision floats. Two requests are the same when
// they have exactly the same keys and values (the rule that discards a repeated request).
//
//   TweenArgs().x(-8.71).y(1.56).time(1).ease(Ease::easeOutBounce).then("dragDrill", s1)
//   TweenArgs().set("easeType", 21).set("looptype", "pingPong")
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/ease.h"
#include "platform/math.h"
#include "platform/object_id.h"

namespace derrick {

class GameObject;

class TweenArgs {
 public:
  using Value = std::variant<float, bool, std::string, Vec3, ObjectId>;

  TweenArgs& set(std::string_view key, Value value);
  TweenArgs& set(std::string_view key, double v) { return set(key, Value(static_cast<float>(v))); }
  TweenArgs& set(std::string_view key, int v) { return set(key, Value(static_cast<float>(v))); }
  TweenArgs& set(std::string_view key, const char* v) { return set(key, Value(std::string(v))); }
  const Value* get(std::string_view key) const;
  bool has(std::string_view key) const { return get(key) != nullptr; }
  std::optional<float> number(std::string_view key) const;
  const std::vector<std::pair<std::string, Value>>& entries() const { return entries_; }
  friend bool operator==(const TweenArgs&, const TweenArgs&) = default;

  // The keys of the game's wording.
  TweenArgs& x(double v) { return set("x", v); }
  TweenArgs& y(double v) { return set("y", v); }
  TweenArgs& z(double v) { return set("z", v); }
  TweenArgs& position(const Vec3& p) { return set("position", Value(p)); }
  TweenArgs& local(bool on = true) { return set("islocal", Value(on)); }
  TweenArgs& time(double seconds) { return set("time", seconds); }
  TweenArgs& speed(double unitsPerSecond) { return set("speed", unitsPerSecond); }
  TweenArgs& delay(double seconds) { return set("delay", seconds); }
  TweenArgs& ease(Ease e) { return set("easetype", static_cast<int>(e)); }
  TweenArgs& loop(Loop l) { return set("looptype", static_cast<int>(l)); }
  // Completion call: the operation sent to every component of target (default: the
  // animated object). An empty name calls nothing.
  TweenArgs& then(std::string_view method) { return set("oncomplete", Value(std::string(method))); }
  TweenArgs& then(std::string_view method, const GameObject& target);
  TweenArgs& param(int value) { return set("oncompleteparams", value); }

 private:
  std::vector<std::pair<std::string, Value>> entries_;  // sorted by lower-case key
};

}  // namespace derrick
