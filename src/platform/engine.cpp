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
  cancelLoad();
  // Objects go first: their components may still reach the services while they end.
  world_.destroyNow(world_.sceneRoots());
  if (current == this) {
    setCurrentWorld(nullptr);
    current = nullptr;
  }
}

bool Engine::quitRequested() const { return app().quitRequested; }

// A scene change: the new layout is built beside the old scene (a broken one throws and
// leaves the old scene alone), then the old scene ends and the new one starts.
struct Engine::LoadJob {
  int index;
  std::filesystem::path file;
  std::vector<GameObject*> old;                      // the scene that ends
  std::unique_ptr<LayoutLoader::StagedBuild> build;  // null until its file is read
};

std::unique_ptr<Engine::LoadJob> Engine::beginLoad(int index) {
  auto job = std::make_unique<LoadJob>();
  job->index = index;
  job->old = world_.sceneRoots();
  // Every scene has its layout: one that is missing is refused like one that is broken.
  std::optional<std::filesystem::path> file = layouts_->sceneFile(index);
  if (!file) {
    char pattern[16];
    std::snprintf(pattern, sizeof pattern, "%02d-*.json", index);
    throw LayoutError((assetsDir() / "layouts" / pattern).string(), "",
                      "scene " + std::to_string(index) + " has no layout file");
  }
  job->file = *file;
  return job;
}

bool Engine::advance(LoadJob& job) {
  if (!job.build) {
    job.build = layouts_->beginBuild(job.file, world_);  // the file read: a piece of its own
    return false;
  }
  if (!job.build->step()) return false;
  world_.destroyNow(job.old);
  audioDevice().sceneEnded();
  tweens_.dropGone();
  physics_.clear();
  pointerTarget_ = pressTarget_ = {};
  sceneIndex_ = job.index;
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
  return true;
}

void Engine::doLoad(int index) {
  std::unique_ptr<LoadJob> job = beginLoad(index);
  while (!advance(*job)) {
  }
}

void Engine::loadScene(int index) {
  cancelLoad();
  doLoad(index);
}

void Engine::cancelLoad() { load_.reset(); }

bool Engine::stepLoad() {
  if (!load_) return true;
  try {
    if (!advance(*load_)) return false;
  } catch (const LayoutError& e) {
    load_.reset();
    if (!showLoadFaults) throw;
    std::fprintf(stderr, "derrick: layout refused: %s\n", e.what());
    showLoadFault(e.what());
    return true;
  }
  load_.reset();
  return true;
}

// Every press that landed this frame (each finger's; the mouse's when no finger is down) is
// hit-tested here, once: it goes to every object in front under it. The nearest of them is
// where the primary pointer's drag steps go.
void Engine::routePresses() {
  pressTarget_ = {};
  Camera* cam = mainCamera();
  if (!cam) return;
  const bool primaryDown = input_.primaryWentDown();
  const int primary = input_.primaryFinger();
  auto land = [&](Vec2 at, int finger) {
    physics_.inFront(cam->screenToRay(at, screenSize), inFront_);
    if (inFront_.empty()) return;
    if (primaryDown && finger == primary) pressTarget_ = inFront_[0].collider->object().id();
    for (size_t i = 0; i < inFront_.size(); ++i) {
      GameObject& o = inFront_[i].collider->object();
      bool told = false;  // an object with two boxes level in front hears its press once
      for (size_t j = 0; j < i; ++j) told = told || &inFront_[j].collider->object() == &o;
      if (told) continue;
      told_.clear();
      for (const auto& c : o.components()) told_.push_back(c->ref());
      for (size_t k = 0; k < told_.size(); ++k)
        if (Component* c = told_[k].get(); c && c->started() && c->isActiveAndEnabled())
          runGuarded(*c, "press", [&] { c->onPressBegan(finger); });
    }
  };
  if (!input_.touches().empty()) {
    for (const Touch& t : input_.touches())
      if (t.phase == TouchPhase::Began && (input_.multiTouchEnabled || t.fingerId == primary))
        land(t.position, t.fingerId);
  } else if (input_.mouseWentDown()) {
    land(input_.mousePosition(), -1);
  }
}

void Engine::tell(GameObject* o, void (Component::*event)(), const char* what) {
  if (!o) return;
  told_.clear();
  for (const auto& c : o->components()) told_.push_back(c->ref());
  // By index: a component's step may add components, and the list is read again after it.
  for (size_t k = 0; k < told_.size(); ++k)
    if (Component* c = told_[k].get(); c && c->started() && c->isActiveAndEnabled())
      runGuarded(*c, what, [&] { (c->*event)(); });
}

// The primary pointer's press goes to the nearest object in front under it (found by
// routePresses); that object then hears every drag step and the release, wherever the
// pointer goes.
void Engine::routePointer() {
  if (input_.primaryWentDown()) {
    pointerTarget_ = pressTarget_;
    tell(world_.resolve(pointerTarget_), &Component::onPointerDown, "pointer down");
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
  // The member list is reused so that its capacity carries over between frames.
  std::vector<ComponentRef>& live = live_;
  live.clear();
  world_.forEachObject([&](GameObject& o) {
    if (o.destroying() || !o.activeInHierarchy()) return;
    for (const auto& c : o.components())
      if (c->started() && c->enabled() && !c->removing()) live.push_back(c->ref());
  });
  // Two passes over one list let every early update finish before the first update; a component
  // disabled in the first is skipped in the second.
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
  routePresses();
  runUpdates();
  routePointer();
  scheduler_.runSequences();
  scheduler_.runDelayedCalls();
  tweens_.update(clock_.deltaTime);
  physics_.update(clock_.deltaTime);
  if (Camera* cam = mainCamera()) cam->noteShown();
  world_.startPending();
  world_.endOfFrame();
  if (pendingScene_) {
    int next = *pendingScene_;
    pendingScene_.reset();
    cancelLoad();
    try {
      if (stagedLoads)
        load_ = beginLoad(next);
      else
        doLoad(next);
    } catch (const LayoutError& e) {
      if (!showLoadFaults) throw;
      std::fprintf(stderr, "derrick: layout refused: %s\n", e.what());
      showLoadFault(e.what());
    }
  }
}

void Engine::showLoadFault(const std::string& fault) {
  cancelLoad();
  // The music is kept across scenes: it stops with the rest, since the game goes no further.
  for (GameObject* o : world_.allObjects())
    if (auto* sound = o->get<SoundSource>()) sound->stop();
  world_.destroyNow(world_.sceneRoots());
  tweens_.dropGone();
  physics_.clear();
  pointerTarget_ = pressTarget_ = {};
  sceneSerial_ = ++scenesMade;
  buildLoadFaultScreen(world_, fault);
  world_.startPending();
  loadFault_ = fault;
}

}  // namespace derrick
