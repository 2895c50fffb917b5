// Box colliders, rigid bodies, trigger volumes and rays.
//
// Trigger events come from comparing this physics step's overlaps with the last step's, at
// a fixed step of 1/50 s: enter once, then stay on every step while the two overlap. A pair
// takes part when one of the two is a trigger and one has a rigid body (on its own object or
// a parent). Both objects' components hear of it, each with the other's collider.
// Boxes turn with their object about z; depth (z) counts for overlaps and for rays.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/camera.h"
#include "platform/component.h"
#include "platform/math.h"

namespace derrick {

class BoxCollider : public Component {
 public:
  Vec3 size{1, 1, 1};
  Vec3 center{};
  bool isTrigger = false;

  // Width and height of the object's sprite (as a collider added to a sprite would take).
  void fitToSprite();
  void configure(FieldReader& f) override;

  // The box in the world: centre, half extents (x, y, z) and turn about z.
  struct WorldBox {
    Vec3 center;
    Vec3 half;
    float angle;  // radians
  };
  WorldBox worldBox() const;
  // Distance along the ray to the box, if it hits.
  std::optional<float> raycast(const Ray& ray, float maxDistance = 1e8f) const;
  bool sizeSet = false;
};

class Rigidbody : public Component {
 public:
  bool isKinematic = true;
  void configure(FieldReader& f) override;
};

struct RayHit {
  BoxCollider* collider = nullptr;
  float distance = 0;
};

class Physics {
 public:
  static constexpr float kStep = 1.0f / 50.0f;

  // Runs as many fixed steps as this frame's time allows.
  void update(float dt);
  void step();
  void clear();

  // The nearest collider (enabled, on an active object) along the ray within maxDistance.
  std::optional<RayHit> raycast(const Ray& ray, float maxDistance = 1e8f) const;

 private:
  float accumulated_ = 0;
  std::set<std::pair<uint64_t, uint64_t>> touching_;
};

Physics& physics();
bool overlaps(const BoxCollider::WorldBox& a, const BoxCollider::WorldBox& b);

}  // namespace derrick
