#include "scenes/land/drilling/s1.h"

#include <string>

#include "kit/idle_hint.h"
#include "kit/scale_btn_effect.h"
#include "platform/component_registry.h"
#include "platform/layout_fields.h"
#include "platform/services.h"
#include "scenes/land/collision_script.h"
#include "scenes/land/drilling/s1_drag.h"
#include "scenes/land/drilling/s1_nail_drag.h"
#include "shell/game_manager.h"

namespace derrick {

DERRICK_COMPONENT(s1);

namespace {

GameManager& gm() { return GameManager::Instance(); }

// Where the drill waits on each half of the site, and where the camera looks.
constexpr float kDrillRestLeft = -8.71f, kDrillRestRight = 0.74f, kDrillY = 1.56f;
constexpr float kLeftHalf = -4.8f, kRightHalf = 4.8f, kCameraY = 3.2f;

}  // namespace

const MethodTable& s1::methods() const {
  static const auto table = MethodTable::of<s1>({
      {"dragDrill", &s1::dragDrill},
      {"moveDrill", &s1::moveDrill},
      {"dragAgian", &s1::dragAgian},
      {"drillDown", &s1::drillDown},
      {"camRePos", &s1::camRePos},
      {"shwNail", &s1::shwNail},
      {"dragNail", &s1::dragNail},
      {"moveNail", &s1::moveNail},
      {"dragNailAgain", &s1::dragNailAgain},
      {"showHammer", &s1::showHammer},
      {"dragHammer", &s1::dragHammer},
      {"hamerOut", &s1::hamerOut},
      {"nailDown", &s1::nailDown},
      {"shwNextNail", &s1::shwNextNail},
      {"camPosAfterNails", &s1::camPosAfterNails},
      {"showWires", &s1::showWires},
      {"dragWires", &s1::dragWires},
      {"wiresRemaining", &s1::wiresRemaining},
      {"dragWiresAgain", &s1::dragWiresAgain},
      {"onBtn", &s1::onBtn},
      {"camPos", &s1::camPos},
      {"shwWaves", &s1::shwWaves},
      {"next", &s1::next},
  });
  return table;
}

void s1::configure(FieldReader& f) {
  f.readRef("landFreq", landFreq);
  f.readRef("vanFreqCheck", vanFreqCheck);
}

void s1::start() {
  beginSceneStart();
  ads().hideBanner();
  gm().holeCol = 0;
  gm().nailCount = 0;
  positionSet = 0;
  nailPosX = 0;
  hammerPosX = 0;
  drillCheck = false;
  IdleHint::awaitNothing();  // the drill comes in by itself
  firtBatchWires = false;
  secBatchWires = false;
  moveTo("drill",
         thenHere("dragDrill").x(kDrillRestLeft).y(kDrillY).time(1).ease(Ease::easeOutBounce));
  disableButton("on");
  // The clouds drift left across both halves for ever.
  moveTo("cloud1",
         TweenArgs().x(-16.5).y(4).speed(1).delay(0.1).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud2", TweenArgs().x(-16.5).y(4).speed(1).delay(3).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud3", TweenArgs().x(-16.5).y(4).speed(1).delay(4).ease(Ease::linear).loop(Loop::loop));
}

void s1::update() {
  beginFrame();
  drillStep();
  nailStep();
  wireSteps();
}

// --- Drilling ---------------------------------------------------------------------------

void s1::dragDrill() {
  const int n = ++gm().holeCol;
  if (n < 5) {
    offerDrill(n);
    return;
  }
  // The left half is done: pan right, then bring the drill over.
  IdleHint::awaitNothing();
  moveTo("Main Camera",
         thenHere("moveDrill").x(kRightHalf).y(kCameraY).time(1.5).ease(Ease::linear));
  find("hit2").setLocalPosition({4.48f, 2.66f, 0});
}

void s1::offerDrill(int hole) {
  find("drill").add<s1_drag>();
  find("driller").setLocalScale({1, 1, 1});
  find("driller").add<ScaleBtnEffect>();
  GameObject& target = find(numbered("col", hole));
  target.add<CollisionScript>();
  colliderOf(target).isTrigger = true;
  IdleHint::awaitDrag("drill", numbered("mark", hole));
}

void s1::moveDrill() {
  moveTo("drill",
         thenHere("dragAgian").x(kDrillRestRight).y(kDrillY).time(1).ease(Ease::easeOutBack));
}

void s1::dragAgian() { offerDrill(gm().holeCol); }

void s1::drillDown() {
  IdleHint::awaitNothing();  // the drill works by itself
  resumeTweens("driller");
  find("driller").setLocalPosition({0, 0, 0});
  // The body shakes while the bit sinks.
  moveTo("driller", TweenArgs().y(0.1).local().speed(2).ease(Ease::linear).loop(Loop::pingPong));
  moveTo(
      "drill",
      TweenArgs().x(-8.17 - positionSet).y(drillPosY + 1.19).time(3).delay(0.5).ease(Ease::linear));
  drillCheck = true;
  playSound("drilling");
}

// Block A: the hole grows while the drill works, then the drill moves on.
void s1::drillStep() {
  if (!drillCheck) return;
  const int n = gm().holeCol;
  GameObject& hole = find(numbered("hole", n));
  const float h = hole.localScale().y;
  if (h < 1) {
    // A new request every frame, each a little further: about half a unit a second.
    scaleTo(hole, TweenArgs().y(h + 1).time(2).ease(Ease::linear));
    return;
  }
  stopTweens(hole);
  stopTweens("driller");
  GameObject& target = find(numbered("col", n));
  BoxCollider& volume = colliderOf(target);
  volume.setEnabled(false);
  volume.isTrigger = false;
  target.remove<CollisionScript>();
  if (n < 5) {
    moveTo(
        "drill",
        thenHere("dragDrill").x(kDrillRestLeft).y(kDrillY).time(0.7).ease(Ease::easeInOutElastic));
    positionSet -= kHoleStep;
  } else if (n == 5) {
    moveTo("drill",
           thenHere("dragAgian").x(kDrillRestRight).y(kDrillY).time(1).ease(Ease::easeOutBounce));
    positionSet -= kHoleStep;
    ++gm().holeCol;
  } else if (n == 6) {
    moveTo("drill", thenHere("camRePos").x(-7.61).y(7.67).time(1).ease(Ease::easeInOutElastic));
    positionSet -= kHoleStep;
    log("end diging");
  }
  stopSound("drilling");
  stopParticles("drills");
  playParticlesAt("hit2", find(numbered("mark", n)));  // at the mouth of the new hole
  randomVoice();
  drillCheck = false;
}

void s1::camRePos() {
  moveTo("Main Camera", thenHere("shwNail").x(kLeftHalf).y(kCameraY).time(1.5).ease(Ease::linear));
}

// --- Nails and the hammer ---------------------------------------------------------------

void s1::shwNail() {
  IdleHint::awaitNothing();  // the next nail comes in
  const int n = ++gm().nailCount;
  if (n < 5) {
    moveTo(numbered("nail", n),
           thenHere("dragNail").x(-4.91).y(3.34).time(1).ease(Ease::easeOutBounce));
    return;
  }
  moveTo("Main Camera",
         thenHere("moveNail").x(kRightHalf).y(kCameraY).time(1.5).ease(Ease::linear));
  find("hit2").setLocalPosition({4.48f, 2.66f, 0});
}

void s1::offerNail(int nail) {
  GameObject& o = find(numbered("nail", nail));
  o.add<s1_nail_drag>();
  o.add<ScaleBtnEffect>();
  find(numbered("col", nail)).add<CollisionScript>();
  IdleHint::awaitDrag(numbered("nail", nail), numbered("mark", nail));
}

void s1::dragNail() {
  const int n = gm().nailCount;
  offerNail(n);
  BoxCollider& volume = colliderOf(find(numbered("col", n)));
  volume.setEnabled(true);
  volume.isTrigger = true;
}

void s1::moveNail() {
  const int n = gm().nailCount;
  colliderOf(find(numbered("col", n))).setEnabled(true);
  moveTo(numbered("nail", n),
         thenHere("dragNailAgain").x(3.08).y(3.07).time(1).ease(Ease::easeOutBounce));
}

void s1::dragNailAgain() {
  const int n = gm().nailCount;
  offerNail(n);
  colliderOf(find(numbered("col", n))).isTrigger = true;
}

void s1::showHammer() {
  IdleHint::awaitNothing();  // the nail is seated; the hammer comes
  const float x = gm().nailCount < 5 ? -5.76f : 2.64f;
  moveTo("hammerPick", thenHere("dragHammer").x(x).y(3.07).time(1).ease(Ease::easeOutBounce));
}

void s1::dragHammer() {
  const int n = gm().nailCount;
  GameObject& hammer = find("hammerPick");
  hammer.add<s1_drag>();
  hammer.setLocalScale({1, 1, 1});
  hammer.add<ScaleBtnEffect>();
  GameObject& target = find(numbered("nailcol", n));
  target.add<CollisionScript>();
  // The hammer's next unspent collider sits on its head.
  colliderOf(hammer).center = {0.65f, 0.37f, 1};
  BoxCollider& volume = colliderOf(target);
  volume.setEnabled(true);
  volume.isTrigger = true;
  IdleHint::awaitDrag("hammerPick", numbered("nailcol", n));
}

void s1::hamerOut() {
  IdleHint::awaitNothing();  // the hammer strikes by itself
  // Raise the head and swing it down onto the nail, back and forth.
  find("hammer").rotate({0, 0, 30});
  rotateTo("hammer", TweenArgs().z(0).time(0.2).ease(Ease::linear).loop(Loop::pingPong));
  nailPosYCheck = true;
  nailDown();
}

void s1::nailDown() {
  const int n = gm().nailCount;
  GameObject& nail = find(numbered("nail", n));
  moveTo(nail, TweenArgs()
                   .x(-8.17 - nailPosX)
                   .y(nail.localPosition().y - 0.1)
                   .local()
                   .time(1)
                   .ease(Ease::linear));
  GameObject& hammer = find("hammerPick");
  moveTo(hammer, thenHere("nailDown")
                     .x(-9.22 - hammerPosX)
                     .y(hammer.localPosition().y - 0.1)
                     .local()
                     .time(1)
                     .ease(Ease::linear));
}

// Block B: four strokes drive the nail to its depth; then the hammer flies off.
void s1::nailStep() {
  if (!nailPosYCheck) return;
  const int n = gm().nailCount;
  GameObject& nail = find(numbered("nail", n));
  if (nail.localPosition().y > 1.1f) return;
  if (n < 6) {
    GameObject& target = find(numbered("col", n));
    target.remove<BoxCollider>();
    target.remove<Rigidbody>();
    target.remove<CollisionScript>();
    find("hit2").setLocalPosition({-4.96f, 2.66f, 0});
    stopHammer();
    stopTweens(nail);
    moveTo("hammerPick",
           thenHere("shwNextNail").x(-12.18).y(2.25).time(1).ease(Ease::easeInOutElastic));
    nailPosYCheck = false;
    hammerPosX -= kHammerStep;
    nailPosX -= kNailStep;
    return;
  }
  log("dead end2");
  stopHammer();
  stopTweens(nail);
  moveTo("hammerPick",
         thenHere("camPosAfterNails").x(-12.18).y(2.25).time(1).ease(Ease::easeInOutElastic));
  nailPosYCheck = false;
}

// The swing stops wherever it is; the head is set upright again, or the next nail's raise
// of 30 degrees would add to the angle left over and the hammer would swing ever wider.
void s1::stopHammer() {
  stopTweens("hammer");
  find("hammer").setLocalEulerAngles({0, 0, 0});
}

void s1::shwNextNail() {
  shwNail();
  // On the nail just driven in (shwNail has moved on to the next one).
  playParticlesAt("hit2", find(numbered("nail", gm().nailCount - 1)));
  randomVoice();
  stopSound("hammersound");
}

void s1::camPosAfterNails() {
  // The last nail is in: its burst too, as every other nail had.
  branch([&] { playParticlesAt("hit2", find(numbered("nail", gm().nailCount))); });
  stopTweens("hammerPick");
  moveTo("Main Camera",
         thenHere("showWires").x(kLeftHalf).y(kCameraY).time(1.5).ease(Ease::linear));
  stopSound("hammersound");
}

}  // namespace derrick
