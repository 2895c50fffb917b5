// The well site's holes: the crane's arm and drill make the pilot hole; the digger's rod
// digs the big hole and, after the concrete, the cement hole (the land trigger handler
// grows them while the crusher stands in the ground).
#include <cmath>

#include "kit/idle_hint.h"
#include "platform/particles.h"
#include "platform/world.h"
#include "scenes/land/crane/s2.h"
#include "scenes/land/crane/s2_places.h"
#include "shell/game_manager.h"

namespace derrick {

using namespace crane3;

void s2::DownBtn() {
  if (cranePhase()) {
    resumeTweens("part 1");
    rotateTo("part 1", thenHere("DownBtnCheck").z(kArmDown).time(2).ease(Ease::linear));
    // The arm's hydraulics are heard while it moves (the rules give the arm no sound).
    playSound("armsound");
    return;
  }
  holeCheck = true;
  digging = true;
  playSoundUnlessPlaying("drilling1");
  if (cementTanker == 1) {
    resumeTweens("extension rod");
    resumeTweens("bighole");
    moveTo("extension rod",
           thenHere("DownBtnCheck").y(kRodDown).local().time(5).ease(Ease::linear));
  }
  if (cementTanker == 3) {
    playSoundUnlessPlaying("drilling1");
    resumeTweens("extension rod");
    resumeTweens("cementhole");
    moveTo("extension rod",
           thenHere("DownBtnCheck").y(kRodDown).local().time(5).ease(Ease::linear));
  }
}

void s2::DownUp() {
  if (cranePhase()) {
    pauseTweens("part 1");
    stopSound("armsound");
  } else if (cementTanker == 1) {
    pauseTweens("extension rod");
    pauseTweens("bighole");
    pauseTweens("Main Camera");
    stopSound("drilling1");
    stopParticles("drills2");
  } else if (cementTanker == 3) {
    stopSound("drilling1");
    stopParticles("drills2");
    pauseTweens("extension rod");
    pauseTweens("cementhole");
    pauseTweens("Main Camera");
  }
  holeCheck = false;
  if (!cranePhase()) stopCrusher();
}

// Let go, the crusher stands still with the rod (the trigger handler turns it only while
// the button is held).
void s2::stopCrusher() {
  digging = false;
  need<Animator>(find("crusher"), "animation player").setEnabled(false);
}

void s2::DownBtnCheck() {
  if (cranePhase()) {
    stopSound("armsound");
    // The drill head hums: the drill button is the next thing to hold.
    moveTo("drilling pin1",
           TweenArgs().y(0.04).local().speed(5).ease(Ease::linear).loop(Loop::pingPong));
    switchOn("Btn");
    disableCollider("DownBtn");
    disableCollider("UpBtn");
    IdleHint::awaitPress("Btn");
    return;
  }
  if (cementTanker != 1 && cementTanker != 3) return;
  // The button goes off with its collider, so its release never comes to clear the flag: a
  // hole step after this would send the camera back down on its way up.
  holeCheck = false;
  IdleHint::awaitNothing();
  switchOff("DownBtn");
  stopCrusher();
  stopTweens("Main Camera");
  hidePilotHole();
  moveTo("extension rod", TweenArgs().y(kRodUp).local().delay(0.5).time(5).ease(Ease::linear));
  log(cementTanker == 1 ? "end2" : "end3");
  moveTo("Main Camera", thenHere("diggerOut").y(kCameraUp).local().time(5).ease(Ease::linear));
}

void s2::diggerOut() {
  stopParticles("drills2");
  stopSound("drilling1");
  hidePilotHole();
  playParticles("hit1");
  randomVoice();
  moveTo("digger",
         thenHere("mixerIn").x(kGoneX).y(kVehicleY).delay(0.5).time(3).ease(Ease::linear));
  spinTires(kBackward, 2, 0.5);
  playSound("cranesound");
}

// The pilot hole is held by reference: hidden once, it can no longer be found by name, and
// each later hiding must still let the scene go on.
void s2::hidePilotHole() {
  if (GameObject* o = resolve(hole)) o->setActive(false);
}

void s2::UpBtn() {
  resumeTweens("part 1");
  rotateTo("part 1", TweenArgs().z(kArmUp).time(2).ease(Ease::linear));
  // An arm already up does not move, so it is not heard either.
  const float angle = find("part 1").eulerAngles().z;
  if (std::fabs(std::remainder(angle - kArmUp, 360.0f)) > 0.5f) playSound("armsound");
}

void s2::UpUp() {
  pauseTweens("part 1");
  stopSound("armsound");
}

void s2::BtnDown() {
  if (cementTanker == 1) drillBtnDown();
  if (cementTanker == 2) pourBtnDown();
}

void s2::drillBtnDown() {
  resumeTweens("drillpin");
  resumeTweens("hole");
  moveTo("drillpin", TweenArgs().y(kBitDeep).local().time(3).ease(Ease::linear));
  scaleTo("hole", thenHere("stopRot").y(1).time(4).ease(Ease::linear));
  playSound("drilling2");
  playParticles("drills");
}

void s2::BtnUp() {
  if (cementTanker == 1) {
    pauseTweens("drillpin");
    pauseTweens("hole");
    stopSound("drilling2");
    stopParticles("drills");
  }
  if (cementTanker == 2) stopSound("cementsound");
}

void s2::stopRot() {
  IdleHint::awaitNothing();
  switchOff("Btn");  // and dimmed at once, as every control that cannot be used
  stopSound("drilling2");
  stopParticles("drills");
  moveTo("drillpin", thenHere("craneOut").y(kBitOut).local().time(2).ease(Ease::linear));
  stopTweens("drilling pin1");
}

void s2::craneOut() {
  stopSound("drilling2");
  playSound("cranesound");
  stopSound("cementsound");
  playParticles("hit1");
  randomVoice();
  moveTo("driller",
         thenHere("diggingCrane").x(kGoneX).y(kVehicleY).local().time(3).ease(Ease::linear));
  for (const char* tire : {"tire1", "tire2"}) {
    resumeTweens(tire);
    rotateTo(tire, TweenArgs().z(kBackward).time(3).ease(Ease::linear).loop(Loop::loop));
  }
  stopSound("cementsound");
}

void s2::diggingCrane() {
  stopSound("cranesound");
  if (GameObject* o = resolve(drillCrane)) o->setActive(false);
  if (GameObject* o = resolve(digCrane)) o->setActive(true);
  disableButton("Btn");
  GameManager::Instance().cranesCheck = false;
  start();  // the digger drives in
}

}  // namespace derrick
