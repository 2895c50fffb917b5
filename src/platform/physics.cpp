#include "platform/physics.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/layout_fields.h"
#include "platform/messages.h"
#include "platform/sprite.h"
#include "platform/world.h"

namespace derrick {

void BoxCollider::fitToSprite() {
  if (Sprite* s = object().get<Sprite>()) {
    Vec2 d = s->drawSize();
    size.x = d.x;
    size.y = d.y;
    Vec3 c = s->worldCenter();
    Vec3 local = object().inverseTransformPoint(c);
    center.x = local.x;
    center.y = local.y;
  }
  sizeSet = true;
}

void BoxCollider::configure(FieldReader& f) {
  if (f.read("size", size, {0, 100000})) sizeSet = true;
  f.read("center", center);
  f.read("trigger", isTrigger);
}

BoxCollider::WorldBox BoxCollider::worldBox() const {
  const GameObject& o = object();
  Vec3 s = o.lossyScale();
  Vec3 e = o.eulerAngles();
  return {o.transformPoint(center),
          {std::fabs(size.x * s.x) / 2, std::fabs(size.y * s.y) / 2, std::fabs(size.z * s.z) / 2},
          e.z * kDegToRad};
}

std::optional<float> BoxCollider::raycast(const Ray& ray, float maxDistance) const {
  if (!isActiveAndEnabled()) return std::nullopt;
  WorldBox b = worldBox();
  // The ray runs along +z: it hits when its x, y lie inside the turned rectangle.
  float dx = ray.origin.x - b.center.x, dy = ray.origin.y - b.center.y;
  float c = std::cos(-b.angle), s = std::sin(-b.angle);
  float lx = dx * c - dy * s, ly = dx * s + dy * c;
  if (std::fabs(lx) > b.half.x || std::fabs(ly) > b.half.y) return std::nullopt;
  float front = b.center.z - b.half.z;
  float back = b.center.z + b.half.z;
  if (ray.origin.z > back) return std::nullopt;
  float d = std::max(0.0f, front - ray.origin.z);
  if (d > maxDistance) return std::nullopt;
  return d;
}

void Rigidbody::configure(FieldReader& f) { f.read("kinematic", isKinematic); }

namespace {

// Separating axes of two rectangles turned about z, plus the depth interval.
bool overlaps2d(const BoxCollider::WorldBox& a, const BoxCollider::WorldBox& b) {
  const float angles[2] = {a.angle, b.angle};
  for (float ang : angles) {
    float ax[2][2] = {{std::cos(ang), std::sin(ang)}, {-std::sin(ang), std::cos(ang)}};
    for (auto& axis : ax) {
      auto project = [&](const BoxCollider::WorldBox& box, float& lo, float& hi) {
        float c = box.center.x * axis[0] + box.center.y * axis[1];
        float ux = std::cos(box.angle), uy = std::sin(box.angle);
        float r = box.half.x * std::fabs(ux * axis[0] + uy * axis[1]) +
                  box.half.y * std::fabs(-uy * axis[0] + ux * axis[1]);
        lo = c - r;
        hi = c + r;
      };
      float alo, ahi, blo, bhi;
      project(a, alo, ahi);
      project(b, blo, bhi);
      if (ahi < blo || bhi < alo) return false;
    }
  }
  return true;
}

bool hasBody(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p->get<Rigidbody>()) return true;
  return false;
}

void tell(GameObject& o, BoxCollider& other, bool enter) {
  std::vector<ComponentRef> listeners;
  for (const auto& c : o.components()) listeners.push_back(c->ref());
  for (const ComponentRef& r : listeners) {
    Component* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    runGuarded(*c, enter ? "trigger enter" : "trigger stay", [&] {
      if (enter)
        c->onTriggerEnter(other);
      else
        c->onTriggerStay(other);
    });
  }
}

}  // namespace

bool overlaps(const BoxCollider::WorldBox& a, const BoxCollider::WorldBox& b) {
  if (a.center.z + a.half.z < b.center.z - b.half.z) return false;
  if (b.center.z + b.half.z < a.center.z - a.half.z) return false;
  return overlaps2d(a, b);
}

void Physics::update(float dt) {
  accumulated_ += dt;
  while (accumulated_ >= kStep - 1e-6f) {
    accumulated_ -= kStep;
    step();
  }
}

void Physics::step() {
  struct Entry {
    BoxCollider* collider;
    BoxCollider::WorldBox box;
    bool body;
  };
  std::vector<Entry> all;
  for (GameObject* o : world().allObjects()) {
    if (o->destroying() || !o->activeInHierarchy()) continue;
    for (BoxCollider* c : o->getAll<BoxCollider>())
      if (c->enabled()) all.push_back({c, c->worldBox(), hasBody(*o)});
  }
  std::set<std::pair<uint64_t, uint64_t>> now;
  struct Event {
    ComponentRef a, b;
    bool enter;
  };
  std::vector<Event> events;
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j) {
      const Entry &a = all[i], &b = all[j];
      if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
      if (!a.body && !b.body) continue;
      if (&a.collider->object() == &b.collider->object()) continue;
      if (!overlaps(a.box, b.box)) continue;
      // A copy: minmax of two temporaries hands back references to them.
      std::pair<uint64_t, uint64_t> key = std::minmax(a.collider->serial(), b.collider->serial());
      now.insert(key);
      events.push_back({a.collider->ref(), b.collider->ref(), touching_.count(key) == 0});
    }
  touching_.swap(now);
  // Handlers may remove colliders or objects; each event looks both up again.
  for (const Event& e : events) {
    auto* a = e.a.as<BoxCollider>();
    auto* b = e.b.as<BoxCollider>();
    if (!a || !b) continue;
    tell(a->object(), *b, e.enter);
    a = e.a.as<BoxCollider>();
    b = e.b.as<BoxCollider>();
    if (!a || !b) continue;
    tell(b->object(), *a, e.enter);
  }
}

void Physics::clear() {
  touching_.clear();
  accumulated_ = 0;
}

std::optional<RayHit> Physics::raycast(const Ray& ray, float maxDistance) const {
  std::optional<RayHit> best;
  for (GameObject* o : world().allObjects()) {
    if (o->destroying() || !o->activeInHierarchy()) continue;
    for (BoxCollider* c : o->getAll<BoxCollider>())
      if (auto d = c->raycast(ray, maxDistance))
        if (!best || *d < best->distance) best = RayHit{c, *d};
  }
  return best;
}

}  // namespace derrick
