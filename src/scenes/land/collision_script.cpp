#include "scenes/land/collision_script.h"

#include <string>

#include "kit/scale_btn_effect.h"
#include "platform/layout.h"
#include "platform/world.h"
#include "scenes/land/s1.h"
#include "scenes/land/s1_drag.h"
#include "scenes/land/s1_nail_drag.h"
#include "scenes/land/s2.h"
#include "scenes/land/s2_drag.h"
#include "scenes/land/s3_drag.h"
#include "scenes/land/s5.h"
#include "shell/game_manager.h"

namespace derrick {

DERRICK_COMPONENT(CollisionScript);

namespace {

std::string numbered(const char* stem, int n) { return stem + std::to_string(n); }

// A scene script's operation, on the object named after it.
void callScene(const char* script, const char* operation) {
  sendMessage(&Script::find(script), operation);
}

const Color kHidden{1, 1, 1, 0};

}  // namespace

const MethodTable& CollisionScript::methods() const {
  static const auto table =
      MethodTable::of<CollisionScript>({{"moveDown", &CollisionScript::moveDown},
                                        {"camMove", &CollisionScript::camMove},
                                        {"counterCheck", &CollisionScript::counterCheck},
                                        {"stopWrench", &CollisionScript::stopWrench}});
  return table;
}

void CollisionScript::onTriggerEnter(BoxCollider& other) {
  GameManager& gm = GameManager::Instance();
  GameObject& entering = other.object();
  const std::string& who = entering.name();
  const std::string& target = object().name();
  // At most one pair of names matches; each test reads the counters afresh.
  if (who == "col" && target == numbered("col", gm.holeCol) && drillInHand()) drillArrived();
  if (who == numbered("nail", gm.nailCount) && target == numbered("col", gm.nailCount))
    nailArrived();
  if (who == "hammerPick" && target == numbered("nailcol", gm.nailCount)) hammerArrived();
  if (who == numbered("pipe", gm.pipeCount) && target == "pipeCol") pipeArrived(entering);
  if (who == "wrench" && target == numbered("col", gm.colCount)) wrenchArrived(entering);
}

// The snap lifts the tip out of the hole's volume and the descent brings it back in: only
// a drill still in the player's hand (still carrying its drag) snaps, so each hole takes
// it once, whatever the volume's size.
bool CollisionScript::drillInHand() {
  GameObject* drill = world().find("drill");
  return drill && drill->get<s1_drag>();
}

// Each branch is guarded on its own: a missing object ends that branch, not the others.
void CollisionScript::drillArrived() {
  branch([&] {
    const int n = GameManager::Instance().holeCol;
    find("drill").remove<s1_drag>();
    find("driller").remove<ScaleBtnEffect>();
    stopTweens("driller");
    setColor(numbered("pointer", n), kHidden);
    find("drill").setLocalPosition({-8.17f - s1::positionSet, 1.56f, 0});
    playParticles("drills");
    randomHitSound();
    callScene("s1", "drillDown");
  });
}

void CollisionScript::nailArrived() {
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
    callScene("s1", "showHammer");
  });
}

void CollisionScript::hammerArrived() {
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
    callScene("s1", "hamerOut");
  });
}

void CollisionScript::pipeArrived(GameObject& pipe) {
  const ObjectId id = pipe.id();
  branch([&] {
    // The pipe itself, not a lookup by name: it may share its name with nothing else.
    GameObject* p = world().resolve(id);
    if (!p) return;
    p->remove<s2_drag>();
    p->remove<BoxCollider>();
    stopTweens(*p);
    setColor("pointer1", kHidden);
    p->setParent(&find("pipes"));
    p->setLocalPosition({-0.04f, 1.28f, 0});
    randomHitSound();
    rotateTo(*p, TweenArgs().z(0).local().time(1).ease(Ease::linear).then("moveDown", object()));
    moveTo("Main Camera", TweenArgs().y(-1.25).local().time(4).ease(Ease::linear));
  });
}

void CollisionScript::moveDown() {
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
                                  .then("camMove", object()));
}

void CollisionScript::camMove() {
  moveTo("Main Camera",
         TweenArgs().y(3.18).local().time(4).ease(Ease::linear).then("counterCheck", object()));
}

void CollisionScript::counterCheck() { callScene("s2", "dragPipes"); }

void CollisionScript::wrenchArrived(GameObject& wrench) {
  const ObjectId id = wrench.id();
  branch([&] {
    GameObject* w = world().resolve(id);
    if (!w) return;
    const int n = GameManager::Instance().colCount;
    w->remove<s3_drag>();
    object().remove<BoxCollider>();
    object().remove<Rigidbody>();
    stopTweens(*w);
    randomHitSound();
    // Where the wrench sits on each bolt of the machine.
    static constexpr float kBolts[5][2] = {
        {1.85f, -0.96f}, {2.45f, -0.29f}, {2.04f, 1.38f}, {-0.06f, 1.46f}, {-2.33f, 0.94f}};
    if (n >= 1 && n <= 5) w->setLocalPosition({kBolts[n - 1][0], kBolts[n - 1][1], 0});
    // The tightening motion: turned back, then swinging between that angle and upright.
    w->rotate({0, 0, -30});
    rotateTo(*w, TweenArgs().z(0).time(0.2).ease(Ease::linear).loop(Loop::pingPong));
    playSound("wrenchsound");
    setColor(numbered("pointer", n), kHidden);
    callLater("stopWrench", 2);
  });
}

void CollisionScript::stopWrench() {
  callScene("s3", "wrenchPos");
  stopSound("wrenchsound");
}

void CollisionScript::onTriggerStay(BoxCollider& other) {
  const std::string& who = other.object().name();
  const std::string& target = object().name();
  if (who != "crusheCol") return;
  // The crane scene's digger: the big hole first, the cement hole later.
  if (s2::cementTanker == 1 && target == "col") {
    branch([] {
      need<Animator>(find("crusher"), "animation player").setEnabled(true);
      if (s2::holeCheck) {
        resumeTweens("bighole");
        resumeTweens("Main Camera");
        scaleTo("bighole", TweenArgs().y(1).time(4).ease(Ease::linear));
        moveTo("Main Camera", TweenArgs().y(-1.25).local().time(4).ease(Ease::linear));
        playParticlesUnlessPlaying("drills2");
        s2::holeCheck = false;
      }
    });
  }
  if (s2::cementTanker == 3 && target == "col") {
    branch([] {
      need<Animator>(find("crusher"), "animation player").setEnabled(true);
      if (s2::holeCheck) {
        resumeTweens("cementhole");
        resumeTweens("Main Camera");
        scaleTo("cementhole", TweenArgs().y(1).time(4).ease(Ease::linear));
        moveTo("Main Camera", TweenArgs().y(-1.25).local().time(4).ease(Ease::linear));
        s2::holeCheck = false;
      }
    });
  }
  // The rig scene's two holes (this part also runs in the crane scene, and only logs there).
  log("a");
  if (target == "col1") digHole("hole1", 4, -1.25f);
  if (target == "col2") digHole("hole2", 5, -3.2f);
}

void CollisionScript::digHole(const char* hole, float holeTime, float cameraY) {
  branch([&] {
    need<Animator>(find("crusher"), "animation player").setEnabled(true);
    if (!s5::holeCheck) return;
    resumeTweens(hole);
    resumeTweens("Main Camera");
    scaleTo(hole, TweenArgs().y(1).time(holeTime).ease(Ease::linear));
    moveTo("Main Camera", TweenArgs().y(cameraY).local().time(4).ease(Ease::linear));
    playParticlesUnlessPlaying("drills2");
    playSoundUnlessPlaying("drilling1");
    s5::holeCheck = false;
  });
}

}  // namespace derrick
