#include "scenes/land/drilling/drilling_triggers.h"

#include <string>

#include "kit/scale_btn_effect.h"
#include "platform/world.h"
#include "scenes/land/collision_script.h"
#include "scenes/land/drilling/s1.h"
#include "scenes/land/drilling/s1_drag.h"
#include "scenes/land/drilling/s1_nail_drag.h"
#include "shell/game_manager.h"
#include "shell/scene_table.h"

namespace derrick {

DERRICK_LAND_TRIGGERS(kLandDrillingScene, DrillingTriggers);

namespace {

void callScript(const char* operation) { sendMessage(&Actions::find("s1"), operation); }

const Color kHidden{1, 1, 1, 0};

}  // namespace

void DrillingTriggers::entered(CollisionScript& volume, GameObject& other) {
  const GameManager& gm = GameManager::Instance();
  const std::string& who = other.name();
  const std::string& target = volume.object().name();
  // At most one pair of names matches; each test reads the counters afresh.
  if (who == "col" && target == numbered("col", gm.holeCol) && drillInHand()) drillArrived();
  if (who == numbered("nail", gm.nailCount) && target == numbered("col", gm.nailCount))
    nailArrived();
  if (who == "hammerPick" && target == numbered("nailcol", gm.nailCount)) hammerArrived();
}

// The snap lifts the tip out of the hole's volume and the descent brings it back in: only
// a drill still in the player's hand (still carrying its drag) snaps, so each hole takes
// it once, whatever the volume's size.
bool DrillingTriggers::drillInHand() {
  GameObject* drill = world().find("drill");
  return drill && drill->get<s1_drag>();
}

// Each branch is guarded on its own: a missing object ends that branch, not the others.
void DrillingTriggers::drillArrived() {
  branch([&] {
    const int n = GameManager::Instance().holeCol;
    find("drill").remove<s1_drag>();
    find("driller").remove<ScaleBtnEffect>();
    stopTweens("driller");
    setColor(numbered("pointer", n), kHidden);
    find("drill").setLocalPosition({-8.17f - s1::positionSet, 1.56f, 0});
    playParticles("drills");
    randomHitSound();
    callScript("drillDown");
  });
}

void DrillingTriggers::nailArrived() {
  branch([&] {
    const int n = GameManager::Instance().nailCount;
    const std::string nail = numbered("nail", n);
    find(nail).remove<s1_nail_drag>();
    find(nail).remove<ScaleBtnEffect>();
    find(nail).remove<BoxCollider>();
    stopTweens(nail);
    randomHitSound();
    setColor(numbered("pointer", n), kHidden);
    find(nail).setLocalPosition({-8.17f - s1::nailPosX, 1.5f, 0});
    playSound("nailfix");
    callScript("showHammer");
  });
}

void DrillingTriggers::hammerArrived() {
  branch([&] {
    const int n = GameManager::Instance().nailCount;
    log("hammering*******");
    find("hammerPick").remove<s1_drag>();
    // The hammer carries one collider per nail: this one is spent.
    find("hammerPick").remove<BoxCollider>();
    find("hammerPick").remove<ScaleBtnEffect>();
    find(numbered("nailcol", n)).remove<BoxCollider>();
    stopTweens("hammerPick");
    setColor(numbered("pointer_", n), kHidden);
    find("hammerPick").setLocalPosition({-9.22f - s1::hammerPosX, 1.5f, 0});
    randomHitSound();
    playSoundUnlessPlaying("hammersound");
    callScript("hamerOut");
  });
}

}  // namespace derrick
