#include "scenes/refinery/unload/s8.h"

#include <string>

#include "kit/idle_hint.h"
#include "platform/component_registry.h"
#include "shell/scene_table.h"

namespace derrick {

DERRICK_COMPONENT(s8);

namespace {
constexpr int kTires = 4;
constexpr double kDrive = 3;        // seconds of the tanker's drive-in
constexpr double kValveTurn = 1.8;  // seconds of the valve's spin
constexpr double kPouring = 4;      // seconds of oil before "next"
constexpr float kGoneX = -11;       // off to the left, where the empty tanker drives off

std::string tireName(int k) { return "tire" + std::to_string(k); }
}  // namespace

const MethodTable& s8::methods() const {
  static const auto table = MethodTable::of<s8>({{"stopTanker", &s8::stopTanker},
                                                 {"tapValve", &s8::tapValve},
                                                 {"fillTank", &s8::fillTank},
                                                 {"shwnext", &s8::shwnext},
                                                 {"next", &s8::next}});
  return table;
}

void s8::start() {
  loading.onetime = false;
  beginSceneStart();
  IdleHint::awaitNothing();  // the tanker drives in by itself
  disableButton("valve");
  moveTo("tanker", thenHere("stopTanker").x(0.23).y(-0.51).local().time(kDrive).ease(Ease::linear));
  for (int k = 1; k <= kTires; ++k)
    rotateTo(tireName(k), TweenArgs().z(1080).time(kDrive).ease(Ease::linear).loop(Loop::loop));
  playSound("cranesound");
  loading.begin();
}

void s8::update() {
  beginFrame();
  loading.step(LoadingBar::Variant::SceneStart);
}

void s8::stopTanker() {
  stopSound("cranesound");
  for (int k = 1; k <= kTires; ++k) stopTweens(tireName(k));
  showHint("pointer");
  enableButton("valve");
  IdleHint::awaitPress("valve");  // shown once the loading panel has gone
}

void s8::tapValve() {
  hideHint("pointer");
  disableButton("valve");
  IdleHint::awaitNothing();  // the valve opens and the oil pours
  rotateTo("valve", thenHere("fillTank").z(-1080).time(kValveTurn).ease(Ease::linear));
}

void s8::fillTank() {
  playSound("water");
  playParticles("oil");
  callLater("shwnext", kPouring);
  // Not in the rules: the oil is seen arriving, rising in the storage tank's sight glass.
  scaleTo("tankLevel", TweenArgs().y(1).time(kPouring).ease(Ease::easeInOutSine));
}

void s8::shwnext() {
  stopSound("water");
  playParticles("hit2");
  playSound("hit2");
  randomVoice();
  stopParticles("oil");
  popNext(0.8f);
  driveOff();
}

// Not in the rules: the tanker, empty now, drives off the way it came.
void s8::driveOff() {
  moveTo("tanker", TweenArgs().x(kGoneX).y(-0.51).local().time(kDrive).ease(Ease::easeInSine));
  for (int k = 1; k <= kTires; ++k)
    rotateTo(tireName(k), TweenArgs().z(-1080).time(kDrive).ease(Ease::linear).loop(Loop::loop));
  playSound("cranesound");
}

void s8::next() { loadScene(kFuelDeliveryScene); }

}  // namespace derrick
