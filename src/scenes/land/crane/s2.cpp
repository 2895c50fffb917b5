#include "scenes/land/crane/s2.h"

#include <string>

#include "kit/idle_hint.h"
#include "platform/component_registry.h"
#include "platform/layout_fields.h"
#include "platform/world.h"
#include "scenes/land/crane/s2_drag.h"
#include "scenes/land/crane/s2_places.h"
#include "shell/game_manager.h"

namespace derrick {

DERRICK_COMPONENT(s2);

using namespace crane3;

const MethodTable& s2::methods() const {
  static const auto table = MethodTable::of<s2>({
      {"drillStops", &s2::drillStops},
      {"RightBtn", &s2::RightBtn},
      {"RightUp", &s2::RightUp},
      {"drillerCraneRight", &s2::drillerCraneRight},
      {"LeftBtn", &s2::LeftBtn},
      {"LeftUp", &s2::LeftUp},
      {"drillerCraneLeft", &s2::drillerCraneLeft},
      {"DownBtn", &s2::DownBtn},
      {"DownUp", &s2::DownUp},
      {"DownBtnCheck", &s2::DownBtnCheck},
      {"UpBtn", &s2::UpBtn},
      {"UpUp", &s2::UpUp},
      {"BtnDown", &s2::BtnDown},
      {"BtnUp", &s2::BtnUp},
      {"stopRot", &s2::stopRot},
      {"craneOut", &s2::craneOut},
      {"diggingCrane", &s2::diggingCrane},
      {"diggerOut", &s2::diggerOut},
      {"mixerIn", &s2::mixerIn},
      {"pourCement", &s2::pourCement},
      {"pouringCement", &s2::pouringCement},
      {"fillingDone", &s2::fillingDone},
      {"moveTruck", &s2::moveTruck},
      {"diggingCraneIn", &s2::diggingCraneIn},
      {"diggerStops", &s2::diggerStops},
      {"showPipes", &s2::showPipes},
      {"dragPipes", &s2::dragPipes},
      {"next", &s2::next},
  });
  return table;
}

void s2::configure(FieldReader& f) {
  f.readRef("drillCrane", drillCrane);
  f.readRef("digCrane", digCrane);
  f.readRef("hole", hole);
}

// Every visit starts with the crane and the big hole. Not in start: the digger's arrival
// runs start again.
void s2::awake() {
  GameManager::Instance().cranesCheck = true;
  cementTanker = 1;
  holeCheck = true;
  digging = false;
}

void s2::start() {
  beginSceneStart();
  GameManager::Instance().pipeCount = 0;
  for (const char* button : {"LeftBtn", "RightBtn", "DownBtn", "UpBtn", "Btn"}) switchOff(button);
  IdleHint::awaitNothing();  // the vehicle drives in
  moveTo(vehicle(), thenHere("drillStops").x(kParkX).y(kVehicleY).time(3).ease(Ease::linear));
  spinTires(kForward, 2);
  playSound("cranesound");
  moveTo("cloud1",
         TweenArgs().x(-11.8).y(4).speed(1).delay(0.1).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud2", TweenArgs().x(-16.5).y(4).speed(1).delay(3).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud3", TweenArgs().x(-13.8).y(4).speed(1).delay(4).ease(Ease::linear).loop(Loop::loop));
}

void s2::update() {
  beginFrame();
  showWayBack();
  // A pipe taken by the well is the scene's to lower: the hand waits for the next one.
  if (pipeOffered_ == 0) return;
  GameObject* pipe = tryFind(numbered("pipe", pipeOffered_));
  if (pipe && pipe->get<s2_drag>()) return;
  pipeOffered_ = 0;
  IdleHint::awaitNothing();
}

// --- Driving ----------------------------------------------------------------------------

bool s2::cranePhase() { return GameManager::Instance().cranesCheck; }

// Not in the rules, which leave it live: the button that backs the vehicle up to its parking
// place can be used only while the vehicle is away from there; standing there, it is dimmed.
void s2::showWayBack() {
  if (!driving_) return;
  GameObject* v = tryFind(vehicle());
  const bool away = v && v->localPosition().x < kParkX - 0.001f;
  if (away == wayBackShown_) return;
  wayBackShown_ = away;
  away ? switchOn("LeftBtn") : switchOff("LeftBtn");
}

const char* s2::vehicle() { return cranePhase() ? "driller" : "digger"; }

void s2::stopVehicle(void (*onTweens)(GameObject&)) {
  onTweens(find(vehicle()));
  onTweens(find("tire1"));
  onTweens(find("tire2"));
}

// The wheels of the vehicle of the phase (each machine has its own pair).
void s2::spinTires(float z, float time, float delay) {
  for (const char* tire : {"tire1", "tire2"})
    rotateTo(tire, TweenArgs().z(z).time(time).delay(delay).ease(Ease::linear).loop(Loop::loop));
}

void s2::drillStops() {
  stopSound("cranesound");
  stopVehicle(stopTweens);
  if (cranePhase()) {
    for (const char* button : {"LeftBtn", "RightBtn"}) {
      enableCollider(button);
      enableButton(button);
    }
    disableButton("DownBtn");
    disableButton("UpBtn");
    disableButton("Btn");
  } else {
    for (const char* button : {"RightBtn", "LeftBtn"}) switchOn(button);
    disableButton("DownBtn");
    disableButton("UpBtn");
    disableButton("Btn");
  }
  driving_ = true;
  wayBackShown_ = true;  // live, as the rules leave it, until it looks where the vehicle is
  showWayBack();
  IdleHint::awaitPress("RightBtn");
}

void s2::RightBtn() {
  playSound("cranesound");
  showHint("pointer1");
  resumeTweens(vehicle());
  moveTo(vehicle(), thenHere("drillerCraneRight")
                        .x(cranePhase() ? kCraneAtWellX : kDiggerAtWellX)
                        .y(kVehicleY)
                        .time(3)
                        .ease(Ease::linear));
  for (const char* tire : {"tire1", "tire2"}) {
    resumeTweens(tire);
    rotateTo(tire, TweenArgs().z(kForward).time(2).ease(Ease::linear).loop(Loop::loop));
  }
}

// Let go half way: the vehicle waits where it is; the next press goes on from there.
void s2::RightUp() {
  hideHint("pointer1");
  stopSound("cranesound");
  stopVehicle(pauseTweens);
}

void s2::drillerCraneRight() {
  driving_ = false;
  stopSound("cranesound");
  stopVehicle(stopTweens);
  if (cranePhase()) {
    disableCollider("RightBtn");
    disableCollider("LeftBtn");
    log("end");
    for (const char* button : {"DownBtn", "UpBtn"}) {
      enableButton(button);
      enableCollider(button);
    }
  } else {
    for (const char* button : {"RightBtn", "LeftBtn"}) switchOff(button);
    switchOn("DownBtn");  // the up button stays off for the rest of the scene
  }
  hideHint("pointer1");
  IdleHint::awaitPress("DownBtn");
}

void s2::LeftBtn() {
  if (find(vehicle()).localPosition().x >= kParkX) {
    stopVehicle(stopTweens);
    return;
  }
  // The engine is heard backing up too (the rules give the drive back no sound).
  playSoundUnlessPlaying("cranesound");
  resumeTweens(vehicle());
  moveTo(vehicle(), thenHere("drillerCraneLeft").x(kParkX).y(kVehicleY).time(2).ease(Ease::linear));
  for (const char* tire : {"tire1", "tire2"}) {
    resumeTweens(tire);
    rotateTo(tire, TweenArgs().z(kBackward).time(3).ease(Ease::linear).loop(Loop::loop));
  }
}

void s2::LeftUp() {
  stopVehicle(stopTweens);
  stopSound("cranesound");
}

void s2::drillerCraneLeft() {
  stopVehicle(pauseTweens);
  stopSound("cranesound");
}

}  // namespace derrick
