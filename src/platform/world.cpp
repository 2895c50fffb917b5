/*
 * Owns the object trees and hands out ids that stop resolving once their object is released.
 * Objects hang either below a scene root or below a kept root that outlives scene loads, and a
 * name index serves the lookups. Destroying an object and removing a component are only queued;
 * endOfFrame() carries them out, while destroyNow() drops scene roots at once. New components wait
 * in a queue until startPending() wakes and starts them.
 */
#include "platform/world.h"

#include <algorithm>

#include "platform/messages.h"

namespace derrick {

namespace {
World* current = nullptr;
}

// Needs setCurrentWorld() to have been given a world first; the free resolve() below copes without
// one.
World& world() { return *current; }
void setCurrentWorld(World* w) { current = w; }

GameObject* resolve(ObjectId id) { return current ? current->resolve(id) : nullptr; }

World::World() { slots_.push_back({}); }  // slot 0 is never used

// The trees are emptied here, while every other member still exists, and the scene's objects go
// before the kept ones.
World::~World() {
  sceneRoots_.clear();
  keptRoots_.clear();
}

ObjectId World::allocate(GameObject* o) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[index].object = o;
  // A reused slot carries the generation that release() raised, so ids of its former object do not
  // match.
  return {index, slots_[index].generation};
}

GameObject* World::resolve(ObjectId id) const {
  // Slot 0 stands for no object, so an id with that slot gives null.
  if (id.slot == 0 || id.slot >= slots_.size()) return nullptr;
  const Slot& s = slots_[id.slot];
  return s.generation == id.generation ? s.object : nullptr;
}

void World::release(GameObject& o) {
  unregisterName(o);
  Slot& s = slots_[o.id_.slot];
  if (s.object == &o) {
    s.object = nullptr;
    // If the object had id {5, 3}, the next one in slot 5 gets {5, 4}, and {5, 3} resolves to null
    // from here on. On wrapping round, 0 is skipped.
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
    freeSlots_.push_back(o.id_.slot);
  }
}

GameObject& World::create(std::string name, GameObject* parent) {
  std::unique_ptr<GameObject> o(new GameObject(*this, std::move(name)));
  // The id comes before the name and the parent, so the object can be resolved as soon as it can
  // be found. Moving the owning pointer does not move the object, so the reference stays valid.
  o->id_ = allocate(o.get());
  GameObject& ref = *o;
  registerName(ref);
  adopt(std::move(o), parent);
  return ref;
}

void World::registerName(GameObject& o) { byName_[o.name()].push_back(&o); }

// Looks under the object's present name, so a rename must unregister first and register again
// after the change.
void World::unregisterName(GameObject& o) {
  auto it = byName_.find(o.name());
  if (it == byName_.end()) return;
  auto& v = it->second;
  v.erase(std::remove(v.begin(), v.end(), &o), v.end());
  if (v.empty()) byName_.erase(it);
}

// Among objects of one name, the one registered first wins; inactive ones and those marked for
// destruction are passed over.
GameObject* World::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  if (it == byName_.end()) return nullptr;
  for (GameObject* o : it->second)
    if (!o->destroying() && o->activeInHierarchy()) return o;
  return nullptr;
}

GameObject* World::findAny(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  if (it == byName_.end()) return nullptr;
  for (GameObject* o : it->second)
    if (!o->destroying()) return o;
  return nullptr;
}

// The object must be in the list that its parent_ and persistent_ point to, so neither may change
// before this call. The caller receives ownership.
std::unique_ptr<GameObject> World::detach(GameObject& o) {
  auto& list = o.parent_ ? o.parent_->children_ : (o.persistent_ ? keptRoots_ : sceneRoots_);
  // From the end: what goes is most often what was made last (a layout taken back).
  auto rit = std::find_if(list.rbegin(), list.rend(), [&](auto& p) { return p.get() == &o; });
  // base() of a reverse iterator lies one past the element found, hence the step back.
  auto it = std::prev(rit.base());
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  o.parent_ = nullptr;
  return owned;
}

void World::adopt(std::unique_ptr<GameObject> o, GameObject* parent) {
  o->parent_ = parent;
  if (parent) {
    o->persistent_ = parent->persistent_;
    parent->children_.push_back(std::move(o));
  } else if (o->persistent_) {
    keptRoots_.push_back(std::move(o));
  } else {
    sceneRoots_.push_back(std::move(o));
  }
}

void World::keepAcrossLoads(GameObject& object) {
  // Only a root can change lists, so the whole tree that holds the object is kept, not just the
  // object.
  GameObject* top = &object;
  while (top->parent_) top = top->parent_;
  if (top->persistent_) return;
  // Detached before the flags change, because detach() picks the list by persistent_.
  std::unique_ptr<GameObject> owned = detach(*top);
  std::vector<GameObject*> stack{owned.get()};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->persistent_ = true;
    for (auto& c : o->children_) stack.push_back(c.get());
  }
  keptRoots_.push_back(std::move(owned));
}

std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> out;
  for (auto& o : sceneRoots_) out.push_back(o.get());
  for (auto& o : keptRoots_) out.push_back(o.get());
  return out;
}

// Depth first, each parent before its children and siblings in list order. Pushing in reverse
// makes the stack give the first one back first.
std::vector<GameObject*> World::allObjects() const {
  std::vector<GameObject*> out;
  std::vector<GameObject*> stack;
  auto r = roots();
  for (auto it = r.rbegin(); it != r.rend(); ++it) stack.push_back(*it);
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    out.push_back(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
      stack.push_back(it->get());
  }
  return out;
}

void World::destroy(GameObject& object) {
  if (object.destroying_) return;
  // The whole subtree is marked at once, so find() and findAny() skip it for the rest of the
  // frame. Only the top is queued, since it owns its children.
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroying_ = true;
    for (auto& c : o->children_) stack.push_back(c.get());
  }
  pendingDestroy_.push_back(object.id());
}

void World::destroy(Component& component) { component.object().removeComponent(&component); }

std::vector<GameObject*> World::sceneRoots() const {
  std::vector<GameObject*> out;
  for (auto& o : sceneRoots_) out.push_back(o.get());
  return out;
}

void World::destroyNow(const std::vector<GameObject*>& tops) {
  // Taken out of the scene's list in one pass (not searched for one by one), then
  // destroyed in the order given.
  std::unordered_map<GameObject*, size_t> order;
  order.reserve(tops.size());
  // Maps each root to its place in the given order; a root listed twice keeps its first place, and
  // its unused place stays null.
  for (GameObject* top : tops) order.emplace(top, order.size());
  std::vector<std::unique_ptr<GameObject>> doomed(tops.size());
  auto kept = std::stable_partition(sceneRoots_.begin(), sceneRoots_.end(),
                                    [&](const auto& p) { return !order.count(p.get()); });
  // A root that is not in the scene's list is never reached here, so its place stays null and the
  // reset below does nothing.
  for (auto it = kept; it != sceneRoots_.end(); ++it) doomed[order[it->get()]] = std::move(*it);
  sceneRoots_.erase(kept, sceneRoots_.end());
  for (auto& owned : doomed) owned.reset();
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                     [](const ComponentRef& r) { return !r.get(); }),
                      pendingStart_.end());
}

void World::queueStart(Component& c) {
  // One entry per component: a second would only be looked at in vain.
  if (c.started_ || c.queuedToStart_) return;
  c.queuedToStart_ = true;
  pendingStart_.push_back({c.object().id(), c.serial()});
}

void World::queueRemoval(Component& c) {
  c.removing_ = true;
  pendingRemoval_.push_back({c.object().id(), c.serial()});
}

void World::startPending() {
  // Starting a component may add more; keep going until none is waiting that can start.
  // Its lists are taken out while in use, should a start come back here.
  std::vector<ComponentRef> batch = std::move(startBatch_);
  std::vector<Component*> ready = std::move(startReady_);
  // At most 16 rounds, so components that keep adding others cannot hold the frame for ever; what
  // is left waits for the next call.
  for (int round = 0; round < 16 && !pendingStart_.empty(); ++round) {
    batch.clear();
    batch.swap(pendingStart_);
    ready.clear();
    for (const ComponentRef& r : batch) {
      Component* c = r.get();
      if (!c || c->started_) continue;
      if (!c->enabled_ || !c->object().activeInHierarchy()) {
        pendingStart_.push_back(r);  // starts when it is enabled or its object shown
        continue;
      }
      c->queuedToStart_ = false;
      ready.push_back(c);
    }
    // Only components that cannot start yet are left, and another round would find the same.
    if (ready.empty()) break;
    // Everything in the batch is awake before anything in it starts, so a start may rely on the
    // others' awake.
    for (Component* c : ready)
      if (!c->awoken_) {
        c->awoken_ = true;
        runGuarded(*c, "awake", [&] { c->awake(); });
      }
    for (Component* c : ready) {
      // Checked again because an awake or an earlier start may have disabled or removed it. If it
      // is queued again later, awoken_ keeps awake from running twice.
      if (c->removing_ || c->started_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      runGuarded(*c, "start", [&] {
        c->onEnable();
        c->start();
      });
    }
  }
  batch.clear();
  ready.clear();
  startBatch_ = std::move(batch);
  startReady_ = std::move(ready);
}

void World::endOfFrame() {
  std::vector<ComponentRef> removals;
  // Swapped out first, so removals queued by the callbacks below wait for the next frame and do
  // not disturb this loop.
  removals.swap(pendingRemoval_);
  for (const ComponentRef& r : removals) {
    GameObject* o = resolve(r.object);
    if (!o) continue;
    auto& list = o->components_;
    auto it =
        std::find_if(list.begin(), list.end(), [&](auto& c) { return c->serial() == r.serial; });
    if (it == list.end()) continue;
    // Taken off the object before its callbacks run, so they no longer find it in the list.
    std::unique_ptr<Component> gone = std::move(*it);
    list.erase(it);
    // onDisable answers an earlier onEnable, so a component that never started gets only
    // onDestroy.
    if (gone->started_ && gone->enabled_ && o->activeInHierarchy())
      runGuarded(*gone, "disable", [&] { gone->onDisable(); });
    runGuarded(*gone, "destroy", [&] { gone->onDestroy(); });
  }
  std::vector<ObjectId> doomed;
  doomed.swap(pendingDestroy_);
  for (ObjectId id : doomed) {
    GameObject* o = resolve(id);
    // An object queued itself may already have gone with a parent destroyed earlier in this loop.
    if (!o) continue;
    std::unique_ptr<GameObject> owned = detach(*o);
    owned.reset();
  }
}

}  // namespace derrick
