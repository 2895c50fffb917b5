// Box colliders, rigid bodies, trigger volumes and rays.
//
// Trigger events come from comparing this physics step's overlaps with the last step's, at
// a fixed step of 1/50 s: enter once, then stay on every step while the two overlap. A pair
// takes part when one of the two is a trigger and one has a rigid body (on its own object or
// a parent). Both objects' components hear of it, each with the other's collider.
// Boxes turn with their object about z; depth (z) counts for overlaps and for rays, within a
// layer: a ray hits the boxes of a higher layer first, however deep they lie, so a panel the
// phone's services draw over the scene takes every tap on it whatever the scene holds.
// A step files the boxes in a grid of cells about as big as a box and tests only boxes that
// share a cell, keeping its lists from step to step, so it costs about the same per box
// however many there are, and allocates nothing once the scene has settled.
#pragma once

#include <cstdint>
#include <optional>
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
  int layer = 0;  // rays hit higher layers first (the services' overlays are layer 1)

  // Width and height of the object's sprite, over its picture (as a collider added to a
  // sprite would take); a layout's collider without a size takes it once the scene is built.
  void fitToSprite();
  void configure(FieldReader& f) override;

  // The box in the world: centre, half extents (x, y, z) and turn about z.
  struct WorldBox {
    Vec3 center;
    Vec3 half;
    float angle;  // radians
  };
  WorldBox worldBox() const;
  BoxCollider* asBoxCollider() override { return this; }
  // Distance along the ray to the box, if it hits.
  std::optional<float> raycast(const Ray& ray, float maxDistance = 1e8f) const;
  bool sizeSet = false;
  bool centerSet = false;
  bool fitsSprite = false;  // laid out without a size: it takes its sprite's
};

class Rigidbody : public Component {
 public:
  bool isKinematic = true;
  void configure(FieldReader& f) override;
  bool isRigidbody() const override { return true; }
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

  // The first collider (enabled, on an active object) along the ray within maxDistance: of
  // the highest layer the ray meets, the nearest.
  std::optional<RayHit> raycast(const Ray& ray, float maxDistance = 1e8f) const;
  // What lies in front along the ray, where a press lands: the first collider (as raycast
  // finds it) and with it every other of its layer less than kLevel farther, since a box
  // whose face is level with another's is not hidden by it. The first comes first; `out` is
  // the caller's, filled afresh.
  static constexpr float kLevel = 0.01f;
  void inFront(const Ray& ray, std::vector<RayHit>& out) const;

  // The cells of the last step's grid (for tests).
  size_t gridCells() const { return cellStart_.empty() ? 0 : cellStart_.size() - 1; }

 private:
  using Pair = std::pair<uint64_t, uint64_t>;  // collider serials, smaller first
  struct Entry {
    BoxCollider* collider;
    BoxCollider::WorldBox box;
    float x0, y0, x1, y1;  // the box's reach on the plane
    bool body;
    int c0 = 0, r0 = 0, c1 = 0, r1 = 0;  // the grid cells it lies in
  };
  // The cells the boxes are sorted into: over their extent, twice a box's size each.
  struct Grid {
    float x0 = 0, y0 = 0, kx = 1, ky = 1;  // cells per unit on each axis
    int columns = 1, rows = 1;
    int column(float x) const;
    int row(float y) const;
  };
  void findPairs();
  Grid gridOverBoxes() const;
  void sortIntoCells(const Grid& grid);
  void testCells(const Grid& grid);
  void testPair(uint32_t i, uint32_t j);
  struct Event {
    ComponentRef a, b;
    bool enter;
  };
  float accumulated_ = 0;
  std::vector<Entry> entries_;                   // this step's boxes, in scene order
  std::vector<uint32_t> cellStart_, cellBoxes_;  // boxes by grid cell (counting sort)
  std::vector<uint32_t> wide_;  // boxes too wide for the grid, tested against every box
  std::vector<std::pair<uint32_t, uint32_t>> pairs_;  // overlapping entries, scene order
  std::vector<Pair> touching_, now_;                  // sorted
  std::vector<Event> events_;
};

Physics& physics();
bool overlaps(const BoxCollider::WorldBox& a, const BoxCollider::WorldBox& b);

}  // namespace derrick
