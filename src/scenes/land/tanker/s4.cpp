#include "scenes/land/tanker/s4.h"

#include <string>

#include "kit/idle_hint.h"
#include "platform/component_registry.h"
#include "shell/scene_table.h"

namespace derrick {

DERRICK_COMPONENT(s4);

namespace {
// The tanker stands under the loading pipe here and waits off screen to the left.
constexpr float kTankerAtPipeX = -5.37f, kTankerOutX = -13, kTankerY = 2.12f;
constexpr double kDriveTime = 3;
// A tyre's turn while the tanker moves: clockwise rolls it right, on the way in.
constexpr float kTireTurnIn = -1080, kTireTurnOut = 1080;
constexpr double kTireTurnTime = 1.8;
constexpr double kFillTime = 5;  // from the first tap until the oil stops
constexpr int kTires = 5;
}  // namespace

const MethodTable& s4::methods() const {
  static const auto table = MethodTable::of<s4>({
      {"showValve", &s4::showValve},
      {"tapValve", &s4::tapValve},
      {"pourOil", &s4::pourOil},
      {"stopFilling", &s4::stopFilling},
      {"tankerRenter", &s4::tankerRenter},
      {"shwNext", &s4::shwNext},
      {"next", &s4::next},
  });
  return table;
}

void s4::start() {
  beginSceneStart();
  disableButton("valve");
  btnTap = 0;
  IdleHint::awaitNothing();  // the tanker drives in under the bar
  tankerRenter();            // the tanker drives in under the pipe
  playSound("tankerEngine");
  moveTo("cloud1",
         TweenArgs().x(-13.6).y(4).speed(1).delay(0.1).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud2", TweenArgs().x(-16.5).y(4).speed(1).delay(3).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud3", TweenArgs().x(-13.8).y(4).speed(1).delay(4).ease(Ease::linear).loop(Loop::loop));
  loading.begin();  // forgets this visit's interstitial, shows the panel, runs
}

void s4::update() {
  beginFrame();
  loading.step(LoadingBar::Variant::SceneStart);
}

void s4::spinTires(float z) {
  for (int k = 1; k <= kTires; ++k)
    rotateTo("tire" + std::to_string(k),
             TweenArgs().z(z).time(kTireTurnTime).ease(Ease::linear).loop(Loop::loop));
}

void s4::showValve() {
  for (int k = 1; k <= kTires; ++k) stopTweens("tire" + std::to_string(k));
  stopSound("tankerEngine");
  showHint("pointer1");
  enableButton("valve");
  IdleHint::awaitPress("valve");
}

void s4::tapValve() {
  ++btnTap;
  disableButton("valve");
  hideHint("pointer1");
  IdleHint::awaitNothing();
  if (btnTap == 1) {
    rotateTo("valve", thenHere("pourOil").z(1080).time(1).ease(Ease::linear));
    callLater("stopFilling", kFillTime);
  }
  if (btnTap == 2) rotateTo("valve", thenHere("pourOil").z(1080).time(1).ease(Ease::linear));
}

void s4::pourOil() {
  playParticles("hit2");
  if (btnTap == 1) {
    playParticles("oil");
    playSound("water");
  }
  if (btnTap == 2) {
    scaleTo("txt", thenHere("shwNext").x(1).y(1).time(1).ease(Ease::easeInOutElastic));
    // The tanker is full: the payoff of the scene, where the well-done sign springs up.
    celebrate();
  }
}

void s4::stopFilling() {
  stopParticles("oil");
  playParticles("hit3");
  randomVoice();
  stopSound("water");
  moveTo("tanker", thenHere("tankerRenter")
                       .x(kTankerOutX)
                       .y(kTankerY)
                       .local()
                       .time(kDriveTime)
                       .ease(Ease::linear));
  spinTires(kTireTurnOut);  // backing out, the tyres roll the other way
  playSound("tankerEngine");
}

void s4::tankerRenter() {
  moveTo("tanker", thenHere("showValve")
                       .x(kTankerAtPipeX)
                       .y(kTankerY)
                       .local()
                       .time(kDriveTime)
                       .ease(Ease::linear));
  spinTires(kTireTurnIn);
}

void s4::shwNext() {
  offerNext(0.8f);  // the task's burst and jingle came with the sign
}

void s4::next() { loadScene(kLandControlPanelScene); }

}  // namespace derrick
