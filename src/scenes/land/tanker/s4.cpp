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
constexpr float kWheelRate = 40;  // degrees a second for each unit of a wheel's speed
constexpr double kFillTime = 5;   // from the first tap until the oil stops
constexpr int kTires = 5;
}  // namespace

const MethodTable& s4::methods() const {
  static const auto table = MethodTable::of<s4>({
      {"digRod", &s4::digRod},
      {"backPos", &s4::backPos},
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
  wheel1_speed = wheel2_speed = wheel3_speed = wheel4_speed = 5;
  disableButton("valve");
  btnTap = 0;
  IdleHint::awaitNothing();  // the tanker drives in under the bar
  // The machine's three rocking members.
  rotateTo("2", TweenArgs().z(-15).time(1).ease(Ease::linear).loop(Loop::pingPong));
  rotateTo("4", TweenArgs().z(-23).time(1).ease(Ease::linear).loop(Loop::pingPong));
  rotateTo("3", TweenArgs().z(17.4).local().time(1).ease(Ease::linear).loop(Loop::pingPong));
  digRod();
  moveTo("tanker", thenHere("showValve")
                       .x(kTankerAtPipeX)
                       .y(kTankerY)
                       .local()
                       .time(kDriveTime)
                       .ease(Ease::linear));
  spinTires(kTireTurnIn);
  playSound("tankerEngine");
  moveTo("cloud1",
         TweenArgs().x(-13.6).y(4).speed(1).delay(0.1).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud2", TweenArgs().x(-16.5).y(4).speed(1).delay(3).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud3", TweenArgs().x(-13.8).y(4).speed(1).delay(4).ease(Ease::linear).loop(Loop::loop));
  loading.begin();  // forgets this visit's interstitial, shows the panel, runs
}

void s4::update() {
  beginFrame();
  const float dt = frameTime();
  find("small wheel").rotate({0, 0, -kWheelRate * wheel1_speed * dt});
  find("6").rotate({0, 0, -kWheelRate * wheel2_speed * dt});
  find("7").rotate({0, 0, -kWheelRate * wheel3_speed * dt});
  find("wheel").rotate({0, 0, kWheelRate * wheel4_speed * dt});
  loading.step(LoadingBar::Variant::SceneStart);
}

void s4::spinTires(float z) {
  for (int k = 1; k <= kTires; ++k)
    rotateTo("tire" + std::to_string(k),
             TweenArgs().z(z).time(kTireTurnTime).ease(Ease::linear).loop(Loop::loop));
}

// The rod strokes up and down for the whole visit.
void s4::digRod() {
  moveTo("pipe 1", thenHere("backPos").x(-2.66).y(0.06).local().time(1).ease(Ease::linear));
}

void s4::backPos() {
  moveTo("pipe 1", thenHere("digRod").x(-2.4).y(-0.25).local().time(1).ease(Ease::linear));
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
    playParticles("endtask");
    playSound("endtask");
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
  scaleTo("next", TweenArgs().x(0.8).y(0.8).time(0.7).ease(Ease::easeOutElastic));
  IdleHint::awaitPress("next");
}

void s4::next() { loadScene(kLandControlPanelScene); }

}  // namespace derrick
