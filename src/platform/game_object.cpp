/*
 * Implements the scene tree: an object owns its children and components, and works out its world
 * transform and activity by walking up its parents, with nothing cached. Changes of activity,
 * whether from the object's own flag or from a new parent, run through propagateActive, which
 * compares the state before with the state after. Renames, starts, removals and moves in the tree
 * go through the World.
 */
#include "platform/game_object.h"

#include <algorithm>

#include "platform/world.h"

namespace derrick {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() {
  // Children first, then own components, so that handles resolve to nothing from the leaves up.
  children_.clear();
  // All components hear onDestroy before the first is freed, so their siblings on this object
  // still exist then.
  for (auto& c : components_) c->onDestroy();
  components_.clear();
  world_->release(*this);
}

void GameObject::setName(std::string name) {
  world_->unregisterName(*this);
  name_ = std::move(name);
  world_->registerName(*this);
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

bool GameObject::inScenery() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o->scenery_) return true;
  return false;
}

void GameObject::setActive(bool on) {
  if (active_ == on) return;
  // Read before the flag changes. Under an inactive parent it is false before and after, so no
  // component hears of the change.
  bool was = activeInHierarchy();
  active_ = on;
  propagateActive(was);
}

// Tells the components of this subtree that they became active or inactive.
void GameObject::propagateActive(bool wasActive) {
  bool now = activeInHierarchy();
  if (now == wasActive) return;
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o != this && !o->active_) continue;  // stays inactive either way
    for (auto& c : o->components_) {
      // Disabled and not yet started components are told of hiding too; onDisable goes only to
      // started, enabled ones.
      if (!now && !c->removing_) c->objectHidden();
      if (c->removing_ || !c->enabled_) continue;
      if (now) {
        if (c->started_)
          runGuarded(*c, "enable", [&] { c->onEnable(); });
        else
          world_->queueStart(*c);
      } else if (c->started_) {
        runGuarded(*c, "disable", [&] { c->onDisable(); });
      }
    }
    for (auto& ch : o->children_) stack.push_back(ch.get());
  }
}

Vec3 GameObject::position() const {
  if (!parent_) return localPosition_;
  return parent_->transformPoint(localPosition_);
}

void GameObject::setPosition(const Vec3& p) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
}

Quat GameObject::rotation() const {
  if (!parent_) return localRotation_;
  return parent_->rotation() * localRotation_;
}

void GameObject::setRotation(const Quat& q) {
  // World rotation is parent * local, so the parent's inverse comes first; the conjugate is that
  // inverse only for unit quaternions.
  localRotation_ = parent_ ? parent_->rotation().conjugate() * q : q;
}

Vec3 GameObject::lossyScale() const {
  if (!parent_) return localScale_;
  return mul(parent_->lossyScale(), localScale_);
}

Vec3 GameObject::transformPoint(const Vec3& local) const {
  Vec3 p = localRotation_.rotate(mul(localScale_, local)) + localPosition_;
  return parent_ ? parent_->transformPoint(p) : p;
}

static float safeDiv(float a, float b) { return b == 0 ? 0 : a / b; }

// Undoes transformPoint in reverse, outermost parent first. At the top of the scene, unrotated,
// with scale 2 and position 5 on an axis, local 1 maps to 7, and back by (7 - 5) / 2 = 1. An axis
// of scale 0 gives 0.
Vec3 GameObject::inverseTransformPoint(const Vec3& world) const {
  Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
  Vec3 r = localRotation_.conjugate().rotate(p - localPosition_);
  return {safeDiv(r.x, localScale_.x), safeDiv(r.y, localScale_.y), safeDiv(r.z, localScale_.z)};
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
  // A descendant as parent would close a cycle, and the walks up the parents would not end.
  if (parent == parent_ || parent == this || (parent && isAncestorOf(*parent))) return;
  // World values and activity are read while the old parent still holds; setPosition and
  // setRotation below then convert them for the new one.
  Vec3 pos = position();
  Quat rot = rotation();
  Vec3 scale = lossyScale();
  bool was = activeInHierarchy();
  std::unique_ptr<GameObject> self = world_->detach(*this);
  world_->adopt(std::move(self), parent);
  if (keepWorld) {
    setPosition(pos);
    setRotation(rot);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    localScale_ = {safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)};
  }
  propagateActive(was);
}

GameObject* GameObject::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index].get();
}

bool GameObject::isAncestorOf(const GameObject& other) const {
  for (const GameObject* o = other.parent_; o; o = o->parent_)
    if (o == this) return true;
  return false;
}

Component* GameObject::findOperation(std::string_view name) const {
  for (const auto& c : components_)
    if (!c->removing_ && c->methods().has(name)) return c.get();
  return nullptr;
}

void GameObject::removeComponent(Component* c) {
  if (!c || c->removing_ || &c->object() != this) return;
  world_->queueRemoval(*c);
}

Component& GameObject::attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  c->serial_ = world_->nextSerial();
  // Stays valid after the move below, since only ownership passes to the list.
  Component& ref = *c;
  components_.push_back(std::move(c));
  world_->queueStart(ref);
  return ref;
}

}  // namespace derrick
