/*
 * Decides whether a thing carried into a bolt place belongs there, by comparing both names with
 * the scene's counters. A match is snapped onto the hole and the scene script is called directly
 * to go on; a mismatch changes nothing, so the thing stays in the player's hand.
 */
#include "scenes/sea/rig/s13_col.h"

#include <string>

#include "platform/component_registry.h"
#include "scenes/sea/rig/s13.h"
#include "scenes/sea/rig/s13_drag.h"
#include "shell/game_manager.h"

namespace derrick {

DERRICK_COMPONENT(s13_col);

void s13_col::onTriggerEnter(BoxCollider& other) {
  GameObject& thing = other.object();
  if (!thing.get<s13_drag>()) return;  // no longer in the hand: snapped here already
  const std::string& place = object().name();
  if (thing.name() == "wrench") {
    // With wrenchCheck true and screwCheck 2, only "part2" takes the wrench; with it false and
    // screwTight 2, only "col2" does.
    if (GameManager::Instance().wrenchCheck && place == numbered("part", s13::screwCheck)) {
      log("pipe fixed*******");
      snap(thing, s13::screwCheck);
      need<s13>(find("s13"), "s13 script").wrenchRotate();
    } else if (!GameManager::Instance().wrenchCheck && place == numbered("col", s13::screwTight)) {
      log("screw tight*******");
      snap(thing, s13::screwTight);
      need<s13>(find("s13"), "s13 script").screwsFixing();
    }
  }
  if (thing.name() == numbered("part_", s13::screwCount) &&
      place == numbered("col", s13::screwCount)) {
    log("screw fixed*******");
    snap(thing, s13::screwCount);
    need<s13>(find("s13"), "s13 script").nextPartIn();
  }
}

void s13_col::snap(GameObject& thing, int hole) {
  thing.remove<s13_drag>();
  // Ends the wrench's endless pulse, which would otherwise go on during the shake.
  stopTweens(thing);
  setSortingOrder(thing, 18);
  if (thing.name() == "wrench")
    playSoundUnlessPlaying("wrenchsound");
  else
    randomHitSound();
  // Holes count from 1 and the table from 0, so hole 2 reads index 1, at (1.6, 1.14).
  if (hole >= 1 && hole <= 3) thing.setLocalPosition(s13::kHoles[hole - 1]);
  setColor(numbered("pointer", hole), {1, 1, 1, 0});
  // Not in the rules: a screw that goes in gets its stars there, as a fitted part does.
  if (thing.name() != "wrench") playParticlesAt("hit2", thing);
}

}  // namespace derrick
