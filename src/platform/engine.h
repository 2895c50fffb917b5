// The engine: owns the world and every service, and runs the frame.
//
// One function, frame(), owns the order of a frame; headless and SDL runs call the same
// function and differ only in the clock and the devices:
//   1. input events of this frame
//   2. the pointer route: every press that landed this frame, each finger's, goes to what
//      lies in front under it (Physics::inFront; Component::onPressBegan: sprite buttons
//      start their press there)
//   3. early per-frame checks (Component::preUpdate)
//   4. per-frame steps of components
//   5. drag steps: the primary pointer's press, each step while it is held and its release
//      go to the object its press landed on (Component::onPointerDown / Drag / Up)
//   6. timed sequences that are due
//   7. delayed calls that are due
//   8. tween steps (completion calls run inside and take effect at once)
//   9. physics steps (trigger enter / stay, at a fixed step); the main camera notes what its
//      frame now shows (Camera::noteShown)
//  10. start of components added this frame
//  11. end-of-frame removals and destructions; a requested scene load
//  12. rendering (by the front end, after frame() returns)
// A press is hit-tested once, where it lands, by that one rule; a held or dragging frame
// allocates nothing.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/input.h"
#include "platform/layout_fields.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/scheduler.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "platform/tweens.h"
#include "platform/world.h"

namespace derrick {

class LayoutLoader;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Builds scene n from its layout now (between frames). A broken or missing layout throws
  // LayoutError and leaves the current scene as it was.
  void loadScene(int index);
  // The game's own scene change: carried out at the end of this frame, or, with staged
  // loads, begun there and carried out by stepLoad() before the next frame.
  void requestScene(int index) { pendingScene_ = index; }
  // A page spreads a scene change over several of its frames, a bounded piece each, the old
  // scene's last picture on the screen meanwhile. No frame of the game runs until the new
  // scene is in place, so the game plays exactly as it does when the change is made at once.
  bool stagedLoads = false;
  bool loading() const { return load_ != nullptr; }
  // One piece of the scene change under way (reading the layout, one of its top objects,
  // the checks, then the old scene's end and the new one's start); true once it is in place
  // (or refused: a broken layout throws, or with showLoadFaults shows its fault).
  bool stepLoad();
  int sceneIndex() const { return sceneIndex_; }
  // A world built by hand (a test's small site) stands for scene n: what acts by the running
  // scene (a chapter's trigger rules) acts as it would there.
  void standForScene(int index) { sceneIndex_ = index; }
  uint64_t sceneLoads() const { return sceneLoads_; }
  // Names the scene now loaded, unique in the process across engines (renderers keep art
  // for one scene and know by it when the scene changed).
  uint64_t sceneSerial() const { return sceneSerial_; }

  void frame(float dt);

  // The window's answer to a scene change whose layout is refused: the game stops there
  // and a plain screen says what is wrong (headless runs throw the LayoutError instead).
  bool showLoadFaults = false;
  // Ends the scene and every sound, and puts the fault screen in the scene's place.
  void showLoadFault(const std::string& fault);
  // The fault now shown, if any.
  const std::optional<std::string>& loadFault() const { return loadFault_; }

  World& world() { return world_; }
  Clock& clock() { return clock_; }
  Tweens& tweens() { return tweens_; }
  Scheduler& scheduler() { return scheduler_; }
  Physics& physics() { return physics_; }
  Input& input() { return input_; }
  Settings& settings() { return settings_; }
  Random& random() { return random_; }
  DebugLog& log() { return log_; }
  LayoutLoader& layouts() { return *layouts_; }

  // The scenes the one of build index n leads on to (the game's chain; the way home apart).
  // A page makes their art ahead while the player plays.
  std::function<std::vector<int>(int)> scenesAfter;

  // The size in pixels of the scene frame that pointer positions and screenshots use.
  Vec2 screenSize{1200, 800};
  bool quitRequested() const;

 private:
  void routePresses();
  void routePointer();
  void tell(GameObject* o, void (Component::*event)(), const char* what);
  void runUpdates();
  struct LoadJob;
  std::unique_ptr<LoadJob> beginLoad(int index);
  bool advance(LoadJob& job);  // true once the new scene is in place
  void doLoad(int index);
  void cancelLoad();

  World world_;
  Clock clock_;
  Tweens tweens_;
  Scheduler scheduler_;
  Physics physics_;
  Input input_;
  Settings settings_;
  Random random_;
  DebugLog log_;
  std::unique_ptr<LayoutLoader> layouts_;  // held apart: its header is a heavy one
  std::optional<int> pendingScene_;
  int sceneIndex_ = -1;
  uint64_t sceneLoads_ = 0;
  uint64_t sceneSerial_ = 0;
  std::vector<ComponentRef> live_;  // runUpdates' list, kept to spare an allocation a frame
  ObjectId pressTarget_;            // where the primary pointer's press of this frame landed
  ObjectId pointerTarget_;          // the object the primary pointer's drag steps go to
  std::vector<RayHit> inFront_;     // routePresses' list, kept from press to press
  std::vector<ComponentRef> told_;  // tell's list, kept so a drag step allocates nothing
  std::optional<std::string> loadFault_;
  std::unique_ptr<LoadJob> load_;  // a staged scene change under way
};

Engine& engine();

}  // namespace derrick
