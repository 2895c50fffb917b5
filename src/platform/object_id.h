// Handles to scene objects and components.
//
// Pending work (tweens, delayed calls, sequences, button presses, layout references) never
// holds a raw pointer to its target: it holds an ObjectId, a slot plus a generation, and
// looks the object up every time it needs it. A destroyed object's slot gets a new
// generation, so every old handle to it resolves to nothing.
//
//   ObjectId id = drill.id();
//   if (GameObject* o = resolve(id)) o->setPosition({1, 2, 0});
#pragma once

#include <cstdint>
#include <functional>

namespace derrick {

class GameObject;
class Component;

struct ObjectId {
  uint32_t slot = 0;
  uint32_t generation = 0;  // 0 = no object
  explicit operator bool() const { return generation != 0; }
  friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

// The object a handle names, or nullptr once it is gone.
GameObject* resolve(ObjectId id);

// A component by handle: its object plus the component's serial number.
struct ComponentRef {
  ObjectId object;
  uint64_t serial = 0;
  explicit operator bool() const { return serial != 0; }
  Component* get() const;
  template <class T>
  T* as() const {
    return dynamic_cast<T*>(get());
  }
  friend bool operator==(const ComponentRef&, const ComponentRef&) = default;
};

}  // namespace derrick

template <>
struct std::hash<derrick::ObjectId> {
  size_t operator()(const derrick::ObjectId& id) const noexcept {
    // Both halves mixed in 64 bits (the splitmix64 finaliser) before narrowing to size_t,
    // which has 32 bits on some targets: every bit of slot and generation counts.
    uint64_t v = static_cast<uint64_t>(id.slot) << 32 | id.generation;
    v = (v ^ (v >> 30)) * 0xbf58476d1ce4e5b9ULL;
    v = (v ^ (v >> 27)) * 0x94d049bb133111ebULL;
    return static_cast<size_t>(v ^ (v >> 31));
  }
};
