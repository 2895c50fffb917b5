// The well site's second half: the cement truck backs up and pours the concrete, the
// digger comes back by itself for the cement hole, the button panel slides away and the
// two pipes go into the well.
#include "kit/idle_hint.h"
#include "platform/world.h"
#include "scenes/land/collision_script.h"
#include "scenes/land/crane/s2.h"
#include "scenes/land/crane/s2_drag.h"
#include "scenes/land/crane/s2_places.h"
#include "shell/game_manager.h"
#include "shell/scene_table.h"

namespace derrick {

using namespace crane3;

void s2::spinTyres(float z) {
  for (int k = 1; k <= 4; ++k)
    rotateTo(numbered("tyre", k), TweenArgs().z(z).time(2).ease(Ease::linear).loop(Loop::loop));
}

void s2::stopTyres() {
  for (int k = 1; k <= 4; ++k) stopTweens(numbered("tyre", k));
}

void s2::mixerIn() {
  ++cementTanker;
  stopSound("cementsound");
  stopSound("cranesound");
  hidePilotHole();
  if (cementTanker == 2) {
    // The truck backs up to the well, its chute first.
    moveTo("truck",
           thenHere("pourCement").x(kTruckAtWellX).y(kTruckY).local().time(4).ease(Ease::linear));
    spinTyres(kForward);
    stopTweens("tire1");
    stopTweens("tire2");
    playSound("cranesound");
  }
  if (cementTanker == 4) {
    GameObject& ground = find("col");
    ground.remove<CollisionScript>();
    ground.remove<Rigidbody>();
    ground.remove<BoxCollider>();
    GameObject& head = find("crusheCol");
    head.remove<Rigidbody>();
    head.remove<BoxCollider>();
    stopTweens("tire1");
    stopTweens("tire2");
    moveTo("controller",
           thenHere("showPipes").x(0).y(-12).local().time(1).ease(Ease::easeInOutBack));
    log("try");
  }
}

void s2::pourCement() {
  stopTyres();
  stopSound("cranesound");
  playParticles("hit1");
  randomVoice();
  switchOn("Btn");
  IdleHint::awaitPress("Btn");
}

// One touch starts the whole pour. The button goes off with its collider, so its release
// never comes: the pouring is heard until the tank is back.
void s2::pourBtnDown() {
  IdleHint::awaitNothing();
  switchOff("Btn");
  rotateTo("tank", thenHere("pouringCement").z(kTankTipped).local().time(1).ease(Ease::linear));
  playSound("cementsound");
}

void s2::pouringCement() {
  playParticles("cement");
  scaleTo("concrete", thenHere("fillingDone").y(1).time(4).ease(Ease::linear));
}

void s2::fillingDone() {
  stopParticles("cement");
  rotateTo("tank", thenHere("moveTruck").z(0).local().time(1).ease(Ease::linear));
}

void s2::moveTruck() {
  stopSound("cementsound");
  playParticles("hit1");
  randomVoice();
  moveTo("truck",
         thenHere("diggingCraneIn").x(kTruckGoneX).y(kTruckY).local().time(4).ease(Ease::linear));
  spinTyres(kBackward);
}

void s2::diggingCraneIn() {
  ++cementTanker;
  holeCheck = false;
  stopTyres();
  moveTo("digger", thenHere("diggerStops").x(kDiggerBackX).y(kVehicleY).time(4).ease(Ease::linear));
  spinTires(kForward, 2);
  playSound("cranesound");
}

void s2::diggerStops() {
  stopTweens("tire1");
  stopTweens("tire2");
  stopSound("cementsound");
  stopSound("cranesound");
  GameManager::Instance().cranesCheck = false;
  switchOn("DownBtn");
  playParticles("hit1");
  randomVoice();
  IdleHint::awaitPress("DownBtn");
}

void s2::showPipes() {
  BoxCollider& well = colliderOf(find("pipeCol"));
  well.setEnabled(true);
  well.isTrigger = true;
  scaleTo("pipe1", TweenArgs().x(1).y(1).delay(0.1).time(0.5).ease(Ease::easeOutElastic));
  scaleTo("pipe2", thenHere("dragPipes").x(1).y(1).delay(0.3).time(0.5).ease(Ease::easeOutElastic));
}

void s2::dragPipes() {
  const int n = ++GameManager::Instance().pipeCount;
  if (n < 3) {
    const std::string pipe = numbered("pipe", n);
    find(pipe).add<s2_drag>();
    scaleTo(pipe,
            TweenArgs().x(1.05).y(0.95).time(0.5).ease(Ease::easeInOutSine).loop(Loop::pingPong));
    IdleHint::awaitDrag(pipe, "pipeCol");
    pipeOffered_ = n;
    return;
  }
  log("scene end");
  popNext(0.7f);
}

void s2::next() { loadScene(kMachineAssemblyScene); }

}  // namespace derrick
