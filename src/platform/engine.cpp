#include "platform/engine.h"

#include <cstdio>
#include <string>

#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/faults.h"
#include "platform/layout.h"
#include "platform/load_fault_screen.h"
#include "platform/messages.h"

namespace derrick {

namespace {
Engine* current = nullptr;
uint64_t scenesMade = 0;  // in this process, by every engine (a new engine's empty scene too)
}  // namespace

Engine& engine() { return *current; }
Clock& clock() { return current->clock(); }
Tweens& tweens() { return current->tweens(); }
Scheduler& scheduler() { return current->scheduler(); }
Physics& physics() { return current->physics(); }
Random& random() { return current->random(); }
DebugLog& debugLogger() { return current->log(); }
Settings& storedSettings() { return current->settings(); }
void debugLog(std::string_view text) { current->log().write(text); }

Engine::Engine() : layouts_(std::make_unique<LayoutLoader>()), sceneSerial_(++scenesMade) {
  current = this;
  faults().clear();
  setCurrentWorld(&world_);
}

Engine::~Engine() {
  // Objects go first: their components may still reach the services while they end.
  world_.destroyNow(world_.sceneRoots());
  if (current == this) {
    setCurrentWorld(nullptr);
    current = nullptr;
  }
}

bool Engine::quitRequested() const { return app().quitRequested; }

void Engine::loadScene(int index) { doLoad(index); }

void Engine::doLoad(int index) {
  std::vector<GameObject*> old = world_.sceneRoots();
  // Every scene has its layout: one that is missing is refused like one that is broken.
  std::optional<std::filesystem::path> file = layouts_->sceneFile(index);
  if (!file) {
    char pattern[16];
    std::snprintf(pattern, sizeof pattern, "%02d-*.json", index);
    throw LayoutError((assetsDir() / "layouts" / pattern).string(), "",
                      "scene " + std::to_string(index) + " has no layout file");
  }
  layouts_->build(*file, world_);  // a broken layout throws and leaves the old scene alone
  world_.destroyNow(old);
  audioDevice().sceneEnded();
  tweens_.dropGone();
  physics_.clear();
  pointerTarget_ = {};
  sceneIndex_ = index;
  ++sceneLoads_;
  sceneSerial_ = ++scenesMade;
  world_.startPending();
  std::vector<ComponentRef> live;
  for (GameObject* o : world_.allObjects())
    if (o->activeInHierarchy() && !o->destroying())
      for (const auto& c : o->components())
        if (c->started() && c->enabled()) live.push_back(c->ref());
  for (const ComponentRef& r : live)
    if (Component* c = r.get(); c && c->isActiveAndEnabled())
      runGuarded(*c, "scene loaded", [&] { c->onSceneLoaded(); });
}

// Pointer events on colliders: the primary pointer's press goes to the nearest collider under
// it; that object then hears every drag step and the release, wherever the pointer goes.
void Engine::routePointer() {
  auto tell = [&](GameObject* o, void (Component::*event)(), const char* what) {
    if (!o) return;
    std::vector<ComponentRef> refs;
    for (const auto& c : o->components()) refs.push_back(c->ref());
    for (const ComponentRef& r : refs)
      if (Component* c = r.get(); c && c->started() && c->isActiveAndEnabled())
        runGuarded(*c, what, [&] { (c->*event)(); });
  };
  if (input_.primaryWentDown()) {
    pointerTarget_ = {};
    if (Camera* cam = mainCamera()) {
      Ray ray = cam->screenToRay(input_.primaryPosition(), screenSize);
      if (auto hit = physics_.raycast(ray)) {
        pointerTarget_ = hit->collider->object().id();
        tell(&hit->collider->object(), &Component::onPointerDown, "pointer down");
      }
    }
    return;
  }
  if (!pointerTarget_) return;
  GameObject* target = world_.resolve(pointerTarget_);
  if (input_.primaryWentUp()) {
    pointerTarget_ = {};
    tell(target, &Component::onPointerUp, "pointer up");
  } else if (input_.primaryHeld()) {
    tell(target, &Component::onPointerDrag, "drag step");
  }
}

void Engine::runUpdates() {
  std::vector<ComponentRef>& live = live_;
  live.clear();
  world_.forEachObject([&](GameObject& o) {
    if (o.destroying() || !o.activeInHierarchy()) return;
    for (const auto& c : o.components())
      if (c->started() && c->enabled() && !c->removing()) live.push_back(c->ref());
  });
  for (const ComponentRef& r : live)
    if (Component* c = r.get(); c && c->isActiveAndEnabled())
      runGuarded(*c, "early update", [&] { c->preUpdate(); });
  for (const ComponentRef& r : live)
    if (Component* c = r.get(); c && c->isActiveAndEnabled())
      runGuarded(*c, "update", [&] { c->update(); });
}

void Engine::frame(float dt) {
  clock_.advance(dt);
  input_.beginFrame();
  runUpdates();
  routePointer();
  scheduler_.runSequences();
  scheduler_.runDelayedCalls();
  tweens_.update(clock_.deltaTime);
  physics_.update(clock_.deltaTime);
  world_.startPending();
  world_.endOfFrame();
  if (pendingScene_) {
    int next = *pendingScene_;
    pendingScene_.reset();
    if (!showLoadFaults) {
      doLoad(next);
      return;
    }
    try {
      doLoad(next);
    } catch (const LayoutError& e) {
      std::fprintf(stderr, "derrick: layout refused: %s\n", e.what());
      showLoadFault(e.what());
    }
  }
}

void Engine::showLoadFault(const std::string& fault) {
  // The music is kept across scenes: it stops with the rest, since the game goes no further.
  for (GameObject* o : world_.allObjects())
    if (auto* sound = o->get<SoundSource>()) sound->stop();
  world_.destroyNow(world_.sceneRoots());
  tweens_.dropGone();
  physics_.clear();
  pointerTarget_ = {};
  sceneSerial_ = ++scenesMade;
  buildLoadFaultScreen(world_, fault);
  world_.startPending();
  loadFault_ = fault;
}

}  // namespace derrick
