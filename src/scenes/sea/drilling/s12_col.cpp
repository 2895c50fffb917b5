/*
 * Turns overlaps in the scene's two trigger volumes into the next step of the work. A carried part
 * entering the ship zone is set on the drill floor, and the scene script is then told by message;
 * the drill head staying in the hole switches on the crusher's animator and, when a press is
 * waiting, sets the hole growing.
 */
#include "scenes/sea/drilling/s12_col.h"

#include <string>

#include "platform/component_registry.h"
#include "scenes/sea/drilling/s12.h"
#include "scenes/sea/drilling/s12_drag.h"
#include "shell/game_manager.h"

namespace derrick {

DERRICK_COMPONENT(s12_col);

namespace {
// Where a part carried onto the ship is put, just under its drill floor, before it sinks.
constexpr Vec3 kDrillFloor{-5.08f, 1.22f, -1};

bool inHand(const GameObject& part) { return part.get<s12_drag>() != nullptr; }
// The scene script is reached by its object's name, as every companion reaches it.
void callScene(const char* operation) { sendMessage(&Script::find("s12"), operation); }
}  // namespace

void s12_col::fixPart(GameObject& part, int order, int childOrder) {
  part.remove<s12_drag>();
  // A tween still running on the part would pull it off the drill floor again.
  stopTweens(part);
  part.setLocalPosition(kDrillFloor);
  setSortingOrder(part, order);
  GameObject* child = part.child(0);
  if (!child) missing(part, "child");
  setSortingOrder(*child, childOrder);
  hideHint("pointer1");
  randomHitSound();
  playParticlesAt("hit2", object());
  playSound("hit2");
}

void s12_col::onTriggerEnter(BoxCollider& other) {
  GameObject& part = other.object();
  if (!isShipZone() || !inHand(part)) return;
  branch([&] {
    if (part.name() != "ironpipe") return;
    log("end*******");
    fixPart(part, 14, 32);
    callScene("insertPipe");
  });
  branch([&] {
    // With a pipeCount of 2, "pipe2" is taken and "pipe1" is ignored.
    if (part.name() != "pipe" + std::to_string(GameManager::Instance().pipeCount)) return;
    log("pipe fixed*******");
    fixPart(part, 18, 22);
    callScene("pipeMoves");
  });
}

void s12_col::onTriggerStay(BoxCollider& other) {
  if (other.object().name() != "crusheCol" || object().name() != "holeCol") return;
  need<Animator>(find("crusher"), "animator").setEnabled(true);
  if (!s12::holeCheck) return;
  resumeTweens("hole");
  scaleTo("hole", TweenArgs().y(0.8).speed(1.2).ease(Ease::linear));
  playSoundUnlessPlaying("drilling1");
  // The overlap keeps reporting, so the press is used up here; otherwise the growth would be
  // started over again and again.
  s12::holeCheck = false;
}

}  // namespace derrick
