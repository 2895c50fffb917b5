// The scene graph of the running game: the current scene's objects, the objects kept across
// scene loads, handles, named lookup and the safe points at which components start and
// objects and components go away.
//
// Ownership: World owns the top-level objects; each object owns its children and
// components. Destroying and removing are queued and carried out by endOfFrame(), so
// nothing is freed while the frame loop iterates over it. Loading a scene destroys every
// object that is not kept, at once, between frames.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/game_object.h"

namespace derrick {

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // A new object at the top of the current scene, or under parent (local transform zero).
  GameObject& create(std::string name, GameObject* parent = nullptr);
  // Queued: the object and its children go at the end of the frame.
  void destroy(GameObject& object);
  void destroy(Component& component);

  // The active object of that name (case-sensitive), or nullptr. Objects under an inactive
  // parent are not found. With several, the one made first.
  GameObject* find(std::string_view name) const;
  // Any object of that name, active or not (for tests and play scripts).
  GameObject* findAny(std::string_view name) const;
  GameObject* resolve(ObjectId id) const;

  // Top-level objects: the current scene's, then the kept ones.
  std::vector<GameObject*> roots() const;
  // Every object in tree order (parents before children).
  std::vector<GameObject*> allObjects() const;
  // The same walk without a list: f(GameObject&) for each. f must not add, move or free
  // objects (collect what it needs and act after).
  template <class F>
  void forEachObject(F&& f) const {
    for (const auto& o : sceneRoots_) visit(*o, f);
    for (const auto& o : keptRoots_) visit(*o, f);
  }

  // The object (moved to the top level) survives scene loads.
  void keepAcrossLoads(GameObject& object);
  // The current scene's top-level objects (not the kept ones).
  std::vector<GameObject*> sceneRoots() const;
  // Destroys these top-level objects now. Used between frames by scene loading.
  void destroyNow(const std::vector<GameObject*>& tops);

  // Components waiting for their start: added at run time, or on objects not yet active.
  void startPending();
  // Carries out queued removals and destructions.
  void endOfFrame();

  // Internal bookkeeping for GameObject.
  void registerName(GameObject& o);
  void unregisterName(GameObject& o);
  void queueStart(Component& c);
  void queueRemoval(Component& c);
  uint64_t nextSerial() { return ++serial_; }
  std::unique_ptr<GameObject> detach(GameObject& o);
  void adopt(std::unique_ptr<GameObject> o, GameObject* parent);
  void release(GameObject& o);

 private:
  ObjectId allocate(GameObject* o);
  template <class F>
  static void visit(GameObject& o, F& f) {
    f(o);
    for (const auto& c : o.children()) visit(*c, f);
  }

  struct Slot {
    GameObject* object = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<std::unique_ptr<GameObject>> sceneRoots_;
  std::vector<std::unique_ptr<GameObject>> keptRoots_;
  std::unordered_map<std::string, std::vector<GameObject*>> byName_;
  std::vector<ComponentRef> pendingStart_;
  std::vector<ComponentRef> startBatch_;  // startPending()'s own lists, kept to spare
  std::vector<Component*> startReady_;    // allocations
  std::vector<ComponentRef> pendingRemoval_;
  std::vector<ObjectId> pendingDestroy_;
  uint64_t serial_ = 0;
};

// The world of the running game (set by the engine).
World& world();
void setCurrentWorld(World* w);

}  // namespace derrick
