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
    // The picture's centre, in the object's own units: the pivot need not be its middle.
    if (!centerSet) {
      center.x = (0.5f - s->pivot.x) * d.x;
      center.y = (0.5f - s->pivot.y) * d.y;
    }
  }
  sizeSet = true;
}

void BoxCollider::configure(FieldReader& f) {
  if (f.read("size", size, {0, 100000})) sizeSet = true;
  centerSet = f.read("center", center);
  f.read("trigger", isTrigger);
  f.read("layer", layer);
  fitsSprite = !sizeSet;
}

BoxCollider::WorldBox BoxCollider::worldBox() const {
  const GameObject& o = object();
  Vec3 s = o.lossyScale();
  Quat q = o.rotation();
  // The turn about z as eulerAngles() gives it; for a turn about z alone (every box of the
  // game) without working out the other two angles.
  float z =
      q.isZOnly()
          ? normalizeDegrees(std::atan2(2.0f * (q.w * q.z), 1.0f - 2.0f * (q.z * q.z)) * kRadToDeg)
          : q.toEuler().z;
  return {o.transformPoint(center),
          {std::fabs(size.x * s.x) / 2, std::fabs(size.y * s.y) / 2, std::fabs(size.z * s.z) / 2},
          z * kDegToRad};
}

std::optional<float> BoxCollider::raycast(const Ray& ray, float maxDistance) const {
  if (!isActiveAndEnabled()) return std::nullopt;
  WorldBox b = worldBox();
  // A box scaled down to nothing (a button before it pops up) has nothing to touch, even
  // for a ray through its very centre.
  if (!(b.half.x > 0 && b.half.y > 0)) return std::nullopt;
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
    for (const auto& c : p->components())
      if (!c->removing() && c->isRigidbody()) return true;
  return false;
}

void tell(GameObject& o, BoxCollider& other, bool enter) {
  // Kept from call to call (a trigger stays for many steps); a handler never tells again.
  static std::vector<ComponentRef> listeners;
  listeners.clear();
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
  entries_.clear();
  world().forEachObject([&](GameObject& o) {
    if (o.destroying() || !o.activeInHierarchy()) return;
    bool body = false, bodyKnown = false;
    for (const auto& owned : o.components()) {
      BoxCollider* c = owned->asBoxCollider();
      if (!c || c->removing() || !c->enabled()) continue;
      if (!bodyKnown) body = hasBody(o), bodyKnown = true;
      BoxCollider::WorldBox box = c->worldBox();
      // The turned box's reach on the plane, a little wider so rounding never drops a pair
      // that the exact test would keep.
      float c0 = std::fabs(std::cos(box.angle)), s0 = std::fabs(std::sin(box.angle));
      float rx = c0 * box.half.x + s0 * box.half.y + 1e-4f;
      float ry = s0 * box.half.x + c0 * box.half.y + 1e-4f;
      entries_.push_back({c, box, box.center.x - rx, box.center.y - ry, box.center.x + rx,
                          box.center.y + ry, body});
    }
  });
  findPairs();
  // Events in scene order, as every pair were tested one after another.
  std::sort(pairs_.begin(), pairs_.end());

  now_.clear();
  events_.clear();
  for (auto [i, j] : pairs_) {
    const Entry &a = entries_[i], &b = entries_[j];
    // A copy: minmax of two temporaries hands back references to them.
    Pair key = std::minmax(a.collider->serial(), b.collider->serial());
    now_.push_back(key);
    bool known = std::binary_search(touching_.begin(), touching_.end(), key);
    events_.push_back({a.collider->ref(), b.collider->ref(), !known});
  }
  std::sort(now_.begin(), now_.end());
  touching_.swap(now_);
  // Handlers may remove colliders or objects; each event looks both up again.
  for (const Event& e : events_) {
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

namespace {
constexpr float kPoint = 1e-3f;
constexpr int kWideCells = 16;  // a box over more cells than this on a side is tested alone
}  // namespace

int Physics::Grid::column(float x) const {
  return static_cast<int>(std::clamp((x - x0) * kx, 0.0f, columns - 1.0f));
}

int Physics::Grid::row(float y) const {
  return static_cast<int>(std::clamp((y - y0) * ky, 0.0f, rows - 1.0f));
}

// Pairs of boxes that overlap and take part (a trigger, a body, two objects), in scene order.
void Physics::findPairs() {
  pairs_.clear();
  if (entries_.size() < 2) return;
  const Grid grid = gridOverBoxes();
  sortIntoCells(grid);
  testCells(grid);
  const uint32_t n = static_cast<uint32_t>(entries_.size());
  for (size_t w = 0; w < wide_.size(); ++w)
    for (uint32_t j = 0; j < n; ++j)
      if (j != wide_[w] && !(std::binary_search(wide_.begin(), wide_.begin() + w, j)))
        testPair(std::min(wide_[w], j), std::max(wide_[w], j));
}

void Physics::testPair(uint32_t i, uint32_t j) {
  const Entry &a = entries_[i], &b = entries_[j];
  if (a.x1 < b.x0 || b.x1 < a.x0 || a.y1 < b.y0 || b.y1 < a.y0) return;
  if (!a.collider->isTrigger && !b.collider->isTrigger) return;
  if (!a.body && !b.body) return;
  if (&a.collider->object() == &b.collider->object()) return;
  if (!overlaps(a.box, b.box)) return;
  pairs_.push_back(std::minmax(i, j));
}

Physics::Grid Physics::gridOverBoxes() const {
  float x0 = entries_[0].x0, y0 = entries_[0].y0, x1 = entries_[0].x1, y1 = entries_[0].y1;
  double sizes = 0;
  uint32_t sized = 0;
  for (const Entry& e : entries_) {
    x0 = std::min(x0, e.x0), y0 = std::min(y0, e.y0);
    x1 = std::max(x1, e.x1), y1 = std::max(y1, e.y1);
    const float size = std::max(e.x1 - e.x0, e.y1 - e.y0);
    // Boxes shrunk to a point (a part scaled to nothing before it pops in) say nothing of
    // the cell size: counted, they would make the cells as small as a point.
    if (size > kPoint) sizes += size, ++sized;
  }
  // Twice a box: each box lies in one to four cells, and few cells are empty. Points alone
  // share one cell.
  const float cell = sized ? std::max(static_cast<float>(2 * sizes / sized), kPoint)
                           : std::max({x1 - x0, y1 - y0, kPoint});
  Grid g;
  g.x0 = x0;
  g.y0 = y0;
  g.columns = static_cast<int>(std::min((x1 - x0) / cell, 1023.0f)) + 1;
  g.rows = static_cast<int>(std::min((y1 - y0) / cell, 1023.0f)) + 1;
  g.kx = g.columns / std::max(x1 - x0, 1e-6f);
  g.ky = g.rows / std::max(y1 - y0, 1e-6f);
  return g;
}

// Each box into the cells it lies in, by a counting sort; boxes too wide for the grid apart.
void Physics::sortIntoCells(const Grid& g) {
  const uint32_t n = static_cast<uint32_t>(entries_.size());
  wide_.clear();
  cellStart_.assign(static_cast<size_t>(g.columns) * g.rows + 1, 0);
  for (uint32_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    e.c0 = g.column(e.x0), e.c1 = g.column(e.x1), e.r0 = g.row(e.y0), e.r1 = g.row(e.y1);
    if (e.c1 - e.c0 >= kWideCells || e.r1 - e.r0 >= kWideCells) {
      wide_.push_back(i);
      continue;
    }
    for (int r = e.r0; r <= e.r1; ++r)
      for (int c = e.c0; c <= e.c1; ++c) ++cellStart_[static_cast<size_t>(r) * g.columns + c + 1];
  }
  for (size_t k = 1; k < cellStart_.size(); ++k) cellStart_[k] += cellStart_[k - 1];
  cellBoxes_.resize(cellStart_.back());
  // Filled in scene order, each cell's boxes stay in scene order.
  for (uint32_t i = 0, w = 0; i < n; ++i) {
    if (w < wide_.size() && wide_[w] == i) {
      ++w;
      continue;
    }
    const Entry& e = entries_[i];
    for (int r = e.r0; r <= e.r1; ++r)
      for (int c = e.c0; c <= e.c1; ++c)
        cellBoxes_[cellStart_[static_cast<size_t>(r) * g.columns + c]++] = i;
  }
  for (size_t k = cellStart_.size() - 1; k > 0; --k) cellStart_[k] = cellStart_[k - 1];
  cellStart_[0] = 0;
}

// The pairs within each cell; a pair sharing several cells is tested in the first only.
void Physics::testCells(const Grid& g) {
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.columns; ++c) {
      size_t cellIndex = static_cast<size_t>(r) * g.columns + c;
      for (uint32_t s = cellStart_[cellIndex]; s < cellStart_[cellIndex + 1]; ++s)
        for (uint32_t t = s + 1; t < cellStart_[cellIndex + 1]; ++t) {
          uint32_t i = cellBoxes_[s], j = cellBoxes_[t];
          const Entry &a = entries_[i], &b = entries_[j];
          if (std::max(a.c0, b.c0) != c || std::max(a.r0, b.r0) != r) continue;
          testPair(i, j);
        }
    }
}

void Physics::clear() {
  touching_.clear();
  accumulated_ = 0;
}

std::optional<RayHit> Physics::raycast(const Ray& ray, float maxDistance) const {
  std::optional<RayHit> best;
  world().forEachObject([&](GameObject& o) {
    if (o.destroying() || !o.activeInHierarchy()) return;
    for (const auto& owned : o.components()) {
      BoxCollider* c = owned->asBoxCollider();
      if (!c || c->removing()) continue;
      if (auto d = c->raycast(ray, maxDistance))
        if (!best || c->layer > best->collider->layer ||
            (c->layer == best->collider->layer && *d < best->distance))
          best = RayHit{c, *d};
    }
  });
  return best;
}

void Physics::inFront(const Ray& ray, std::vector<RayHit>& out) const {
  out.clear();
  std::optional<RayHit> first = raycast(ray);
  if (!first) return;
  out.push_back(*first);
  world().forEachObject([&](GameObject& o) {
    if (o.destroying() || !o.activeInHierarchy()) return;
    for (const auto& owned : o.components()) {
      BoxCollider* c = owned->asBoxCollider();
      if (!c || c->removing() || c == first->collider || c->layer != first->collider->layer)
        continue;
      if (auto d = c->raycast(ray))
        if (*d <= first->distance + kLevel) out.push_back(RayHit{c, *d});
    }
  });
}

}  // namespace derrick
