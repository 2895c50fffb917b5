/*
 * Passes trigger contacts and follow-up calls on a volume to the rules registered for the running
 * scene. The rules sit in one slot per scene index, looked up afresh on each call; an empty slot
 * means the call does nothing.
 */
#include "scenes/land/collision_script.h"

#include <array>
#include <stdexcept>
#include <string>

#include "platform/component_registry.h"
#include "platform/engine.h"
#include "scenes/land/land_triggers.h"
#include "shell/scene_table.h"

namespace derrick {

DERRICK_COMPONENT(CollisionScript);

namespace {
// Null from constant initialisation, so the slots are ready before another file's static
// initialiser can call add().
std::array<LandTriggers*, kSceneCount> registered{};
}  // namespace

LandTriggers* LandTriggers::forScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= kSceneCount) return nullptr;
  return registered[static_cast<size_t>(buildIndex)];
}

// Keeps only the address, so the rules must outlive every later lookup. A taken slot throws rather
// than being replaced.
bool LandTriggers::add(int buildIndex, LandTriggers& rules) {
  if (buildIndex < 0 || buildIndex >= kSceneCount || registered[static_cast<size_t>(buildIndex)])
    throw std::logic_error("land triggers registered twice, or for no scene: " +
                           std::to_string(buildIndex));
  registered[static_cast<size_t>(buildIndex)] = &rules;
  return true;
}

const MethodTable& CollisionScript::methods() const {
  // Tween completions name these operations as strings, so a renamed entry makes requests such as
  // then("moveDown", ...) a fault.
  static const auto table =
      MethodTable::of<CollisionScript>({{"moveDown", &CollisionScript::moveDown},
                                        {"camMove", &CollisionScript::camMove},
                                        {"counterCheck", &CollisionScript::counterCheck},
                                        {"stopWrench", &CollisionScript::stopWrench}});
  return table;
}

LandTriggers* CollisionScript::rules() { return LandTriggers::forScene(engine().sceneIndex()); }

void CollisionScript::onTriggerEnter(BoxCollider& other) {
  if (LandTriggers* r = rules()) r->entered(*this, other.object());
}

void CollisionScript::onTriggerStay(BoxCollider& other) {
  if (LandTriggers* r = rules()) r->stayed(*this, other.object());
}

// In the crane scene the pipe's rotation completes here; camMove and counterCheck then follow,
// each completing the tween before it.
void CollisionScript::moveDown() {
  if (LandTriggers* r = rules()) r->moveDown(*this);
}
void CollisionScript::camMove() {
  if (LandTriggers* r = rules()) r->camMove(*this);
}
void CollisionScript::counterCheck() {
  if (LandTriggers* r = rules()) r->counterCheck(*this);
}
void CollisionScript::stopWrench() {
  if (LandTriggers* r = rules()) r->stopWrench(*this);
}

}  // namespace derrick
