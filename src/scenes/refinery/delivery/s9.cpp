#include "scenes/refinery/delivery/s9.h"

#include <string>

#include "kit/idle_hint.h"
#include "platform/component_registry.h"
#include "shell/scene_table.h"

namespace derrick {

DERRICK_COMPONENT(s9);

namespace {
constexpr int kTires = 5;
constexpr double kRide = 4;  // seconds of the camera's ride and of its pan back
constexpr double kValveTurn = 1.8;
}  // namespace

const MethodTable& s9::methods() const {
  static const auto table = MethodTable::of<s9>({{"camChild", &s9::camChild},
                                                 {"camPosM", &s9::camPosM},
                                                 {"Btn", &s9::Btn},
                                                 {"tapLid", &s9::tapLid},
                                                 {"camPos", &s9::camPos},
                                                 {"shwPipe", &s9::shwPipe},
                                                 {"truckInside", &s9::truckInside},
                                                 {"tapValve", &s9::tapValve},
                                                 {"shwnext", &s9::shwnext},
                                                 {"next", &s9::next},
                                                 {"stopTanker", &s9::stopTanker}});
  return table;
}

void s9::start() {
  beginSceneStart();
  IdleHint::awaitNothing();  // the tanker drives in and the camera looks around
  disableButton("lid");
  disableButton("valve");
  moveTo("cloud1",
         TweenArgs().x(-21).y(2.8).speed(1).delay(0.1).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud2", TweenArgs().x(-21).y(2.8).speed(1).delay(3).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud3", TweenArgs().x(-21).y(2.6).speed(1).delay(4).ease(Ease::linear).loop(Loop::loop));
  playSound("cranesound");
  moveTo("tanker", thenHere("camChild").x(-5.8).y(-1.7).local().time(3).ease(Ease::linear));
  spinTires(1.8);
}

void s9::spinTires(double turnTime) {
  for (int k = 1; k <= kTires; ++k)
    rotateTo("tire" + std::to_string(k),
             TweenArgs().z(-1080).time(turnTime).ease(Ease::linear).loop(Loop::loop));
}

void s9::stopTires() {
  for (int k = 1; k <= kTires; ++k) stopTweens("tire" + std::to_string(k));
}

// The tanker rides on the camera: it keeps its place on screen while the road goes by.
void s9::camChild() {
  find("tanker").setParent(&find("Main Camera"));
  moveTo("Main Camera", thenHere("camPosM").x(4.8).y(0).local().time(kRide).ease(Ease::linear));
}

void s9::camPosM() {
  stopTires();
  find("tanker").setParent(&find("s9"));
  moveTo("Main Camera", thenHere("Btn").x(-4.8).y(0).local().time(kRide).ease(Ease::linear));
  stopSound("cranesound");
}

void s9::Btn() {
  showHint("pointer1");
  enableButton("lid");
  IdleHint::awaitPress("lid");
}

void s9::tapLid() {
  disableButton("lid");
  IdleHint::awaitNothing();  // the lid flies aside and the tanker drives up
  hideHint("pointer1");
  moveTo("lid", thenHere("camPos").x(-6.07).y(-2.69).local().time(1).ease(Ease::easeOutBack));
}

void s9::camPos() {
  playParticles("hit3");
  playSound("hit3");
  moveTo("tanker", thenHere("shwPipe").x(4.13).y(-1.7).local().time(2).ease(Ease::linear));
  spinTires(4);
  playSound("cranesound");
}

void s9::shwPipe() {
  scaleTo("pipe", thenHere("truckInside").x(1).y(1).time(0.7).ease(Ease::easeOutElastic));
  stopTires();
  stopSound("cranesound");
}

void s9::truckInside() {
  stopSound("cranesound");
  enableButton("valve");
  showHint("pointer2");
  IdleHint::awaitPress("valve");
}

void s9::tapValve() {
  disableButton("valve");
  IdleHint::awaitNothing();
  hideHint("pointer2");
  rotateTo("valve", thenHere("shwnext").z(-1080).time(kValveTurn).ease(Ease::linear));
  showDelivery();
}

// The station's underground tank fills while the valve turns and the fuel is heard running
// in: the delivery is seen to arrive, not only praised.
void s9::showDelivery() {
  playSound("fuelflow");
  scaleTo("fuelLevel", TweenArgs().x(1).time(kValveTurn).ease(Ease::easeInOutSine));
}

void s9::shwnext() {
  popNext(0.8f);
  stopSound("fuelflow");  // the tank is full
}

void s9::next() { loadScene(kFinaleScene); }

void s9::stopTanker() { stopSound("cranesound"); }

}  // namespace derrick
