#include "scenes/land/crane/crane_triggers.h"

#include <string>

#include "platform/world.h"
#include "scenes/land/collision_script.h"
#include "scenes/land/crane/s2.h"
#include "scenes/land/crane/s2_drag.h"
#include "shell/game_manager.h"
#include "shell/scene_table.h"

namespace derrick {

DERRICK_LAND_TRIGGERS(kLandCraneScene, CraneTriggers);

void CraneTriggers::entered(CollisionScript& volume, GameObject& other) {
  const GameManager& gm = GameManager::Instance();
  if (other.name() == numbered("pipe", gm.pipeCount) && volume.object().name() == "pipeCol")
    pipeArrived(volume, other);
}

void CraneTriggers::pipeArrived(CollisionScript& volume, GameObject& pipe) {
  const ObjectId id = pipe.id();
  branch([&] {
    // The pipe itself, not a lookup by name: it may share its name with nothing else.
    GameObject* p = world().resolve(id);
    if (!p) return;
    p->remove<s2_drag>();
    p->remove<BoxCollider>();
    stopTweens(*p);
    setColor("pointer1", {1, 1, 1, 0});
    p->setParent(&find("pipes"));
    p->setLocalPosition({-0.04f, 1.28f, 0});
    randomHitSound();
    rotateTo(*p,
             TweenArgs().z(0).local().time(1).ease(Ease::linear).then("moveDown", volume.object()));
    moveTo("Main Camera", TweenArgs().y(-1.25).local().time(4).ease(Ease::linear));
  });
}

void CraneTriggers::moveDown(CollisionScript& volume) {
  const int n = GameManager::Instance().pipeCount;
  playParticles("hit1");
  randomVoice();
  // The first pipe goes deep; the second stops above it.
  moveTo(numbered("pipe", n), TweenArgs()
                                  .x(-0.04)
                                  .y(n < 2 ? -6.38 : -2.4)
                                  .local()
                                  .time(4)
                                  .ease(Ease::linear)
                                  .then("camMove", volume.object()));
}

void CraneTriggers::camMove(CollisionScript& volume) {
  moveTo(
      "Main Camera",
      TweenArgs().y(3.18).local().time(4).ease(Ease::linear).then("counterCheck", volume.object()));
}

void CraneTriggers::counterCheck(CollisionScript&) { sendMessage(&find("s2"), "dragPipes"); }

void CraneTriggers::stayed(CollisionScript& volume, GameObject& other) {
  if (other.name() != "crusheCol") return;
  // The big hole first (with its dust), the cement hole later. The crusher turns in the
  // ground while its button is held; let go, it stands still with the rod.
  if (volume.object().name() == "col") {
    if (s2::cementTanker == 1) dig("bighole", true);
    if (s2::cementTanker == 3) dig("cementhole", false);
  }
  log("a");
}

void CraneTriggers::dig(const char* hole, bool withDust) {
  branch([&] {
    if (s2::digging) need<Animator>(find("crusher"), "animation player").setEnabled(true);
    if (!s2::holeCheck) return;
    resumeTweens(hole);
    resumeTweens("Main Camera");
    scaleTo(hole, TweenArgs().y(1).time(4).ease(Ease::linear));
    moveTo("Main Camera", TweenArgs().y(-1.25).local().time(4).ease(Ease::linear));
    if (withDust) playParticlesUnlessPlaying("drills2");
    s2::holeCheck = false;
  });
}

}  // namespace derrick
