/*
 * Keeps a tween request as a vector of key/value pairs sorted by lower-case key, so that lookups
 * are binary searches and two requests built in a different order still compare equal. Setters and
 * getters lower the key before searching, and setting a key again replaces its value.
 */
#include "platform/tween_args.h"

#include <algorithm>
#include <cctype>

#include "platform/game_object.h"

namespace derrick {

namespace {
std::string lower(std::string_view key) {
  std::string out(key);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

TweenArgs& TweenArgs::set(std::string_view key, Value value) {
  std::string k = lower(key);
  auto it = std::lower_bound(entries_.begin(), entries_.end(), k,
                             [](const auto& e, const std::string& key) { return e.first < key; });
  if (it != entries_.end() && it->first == k)
    it->second = std::move(value);
  else
    entries_.insert(it, {std::move(k), std::move(value)});
  return *this;
}

const TweenArgs::Value* TweenArgs::get(std::string_view key) const {
  std::string k = lower(key);
  auto it = std::lower_bound(entries_.begin(), entries_.end(), k,
                             [](const auto& e, const std::string& key) { return e.first < key; });
  return (it != entries_.end() && it->first == k) ? &it->second : nullptr;
}

// A key that holds another kind of value reads as absent, so the caller's default applies to both
// cases.
std::optional<float> TweenArgs::number(std::string_view key) const {
  const Value* v = get(key);
  if (!v) return std::nullopt;
  if (const float* f = std::get_if<float>(v)) return *f;
  return std::nullopt;
}

// The receiver is stored as an id, not a pointer, so the request may outlive it.
TweenArgs& TweenArgs::then(std::string_view method, const GameObject& target) {
  then(method);
  return set("oncompletetarget", Value(target.id()));
}

}  // namespace derrick
