/*
 * Leads the player through three valves by a chain of named callbacks: a tween, a timer or a
 * sequence finishes, and the next step enables one button and tells the idle hint to wait for it.
 * valveBtn and fillTank serve all three valves, with the valve number passed through the spin
 * tween. The oil level is held only in the size of the crude_oil sprite, which start sets to zero
 * and tankFilling raises.
 */
#include "scenes/refinery/tanks/s7.h"

#include <string>

#include "kit/idle_hint.h"
#include "platform/component_registry.h"
#include "platform/services.h"
#include "shell/scene_table.h"

namespace derrick {

DERRICK_COMPONENT(s7);

namespace {
constexpr int kTires = 3;
constexpr int kValves = 3;
constexpr double kDrive = 3;        // seconds of the tanker's arrival
constexpr double kPan = 2;          // seconds of each camera pan
constexpr double kValveTurn = 1.8;  // seconds of a valve's spin
constexpr double kPlantStart = 4;   // seconds from the second valve to the third
constexpr float kSmokeCapTilt = 12;

void setOilLevel(float height) {
  Script::spriteOf(Script::find("crude_oil")).setSize({s7::kOilWidth, height});
}
}  // namespace

// thenHere and callLater name their targets as strings, so a renamed method must change here and
// at those calls too.
const MethodTable& s7::methods() const {
  static const auto table = MethodTable::of<s7>({{"stopTanker", &s7::stopTanker},
                                                 {"shwBtns", &s7::shwBtns},
                                                 {"valveBtn", &s7::valveBtn},
                                                 {"fillTank", &s7::fillTank},
                                                 {"shwValve2", &s7::shwValve2},
                                                 {"lastValve", &s7::lastValve},
                                                 {"next", &s7::next}});
  return table;
}

void s7::start() {
  beginSceneStart();
  IdleHint::awaitNothing();  // the tanker comes in by itself
  for (int n = 1; n <= kValves; ++n) disableButton(numbered("valve", n));
  moveTo("tanker", thenHere("stopTanker").x(-5.19).y(0).local().time(kDrive).ease(Ease::linear));
  for (int k = 1; k <= kTires; ++k)
    rotateTo(numbered("tire", k),
             TweenArgs().z(-1080).time(kDrive).ease(Ease::linear).loop(Loop::loop));
  setOilLevel(0);
  playSound("cranesound");
  ratePrompt().show();  // the rules of the prompt decide whether anything appears
}

void s7::stopTanker() {
  stopSound("cranesound");
  for (int k = 1; k <= kTires; ++k) stopTweens(numbered("tire", k));
  moveTo("Main Camera", thenHere("shwBtns").x(-0.26).y(0).local().time(kPan).ease(Ease::linear));
}

void s7::shwBtns() {
  showHint("pointer1");
  enableButton("valve1");
  IdleHint::awaitPress("valve1");
}

void s7::valveBtn(int n) {
  // Disabled before the spin, so that a second tap does not start the same valve again during its
  // 1.8 s turn.
  disableButton(numbered("valve", n));
  IdleHint::awaitNothing();  // the valve turns and the plant answers
  hideHint(numbered("pointer", n));
  rotateTo(numbered("valve", n),
           thenHere("fillTank").param(n).z(-1080).time(kValveTurn).ease(Ease::linear));
}

void s7::fillTank(int n) {
  playSound("water");
  if (n == 3) finish();
  if (n == 2) openPlant();
  if (n == 1) {
    // The sequence waits between steps, so the oil particles run while the level climbs; the
    // sequence stops them itself when the tank is full.
    startSequence(tankFilling());
    playParticles("oil");
  }
}

void s7::finish() {
  log("scene end");
  stopSound("water");
  popNext(0.8f);
}

// The plant starts working: a second oil flow, the light, steam and the smoke cap's wobble.
void s7::openPlant() {
  playParticles("oil2");
  need<Animator>(find("light"), "animation player").setEnabled(true);
  callLater("lastValve", kPlantStart);
  playParticles("hit2");
  playSound("hit2");
  playSound("steam");
  randomVoice();
  // The cap is tilted first so that the looping tween to 0 has an angle to swing back from.
  find("smoke cap").rotate({0, 0, kSmokeCapTilt});
  rotateTo("smoke cap", TweenArgs().z(0).time(0.2).ease(Ease::linear).loop(Loop::pingPong));
  playParticles("Steam");
}

Sequence s7::tankFilling() {
  co_await wait(0.1);
  // Each pass reads the height back from the sprite. From 0 in steps of 5, 108 passes give 540,
  // still below 544, so a 109th ends at 545 after about 5.5 s of waiting.
  while (spriteOf(find("crude_oil")).size().y < kOilFull) {
    setOilLevel(spriteOf(find("crude_oil")).size().y + kOilStep);
    co_await wait(0.05);
  }
  log("end");
  stopSound("water");
  stopParticles("oil");
  playParticles("hit1");
  playSound("hit1");
  randomVoice();
  moveTo("Main Camera", thenHere("shwValve2").x(4.8).y(0).local().time(kPan).ease(Ease::linear));
}

void s7::shwValve2() {
  showHint("pointer2");
  enableButton("valve2");
  IdleHint::awaitPress("valve2");
}

void s7::lastValve() {
  showHint("pointer3");
  enableButton("valve3");
  // The second flow runs for the 4 s between openPlant and this call.
  stopParticles("oil2");
  IdleHint::awaitPress("valve3");
}

Sequence s7::lightOn() {
  co_await wait(0.1);
  setColor("light", {1, 1, 1, 0});
  co_await wait(0.3);
  setColor("light", {1, 1, 1, 1});
  co_await wait(0.1);
  startSequence(lightOn());
}

void s7::next() {
  ratePrompt().countEvent();
  loadScene(kTankerUnloadingScene);
}

}  // namespace derrick
