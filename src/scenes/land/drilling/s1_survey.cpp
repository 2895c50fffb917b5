// The second half of the first land scene: six wires, the survey switch, the sweeping
// display and the zoom out over the whole site.
#include <string>

#include "kit/idle_hint.h"
#include "kit/scale_btn_effect.h"
#include "platform/world.h"
#include "scenes/land/drilling/s1.h"
#include "scenes/land/drilling/s1_drag.h"
#include "scenes/land/drilling/s1_nail_drag.h"

namespace derrick {

namespace {

std::string numbered(const char* stem, int n) { return stem + std::to_string(n); }

constexpr float kLeftHalf = -4.8f, kRightHalf = 4.8f, kCameraY = 3.2f;
constexpr int kFirstBatch = 4, kAllWires = 6;

TweenArgs popIn(double delay) {
  return TweenArgs().x(1).y(1).delay(delay).time(0.7).ease(Ease::easeOutElastic);
}

}  // namespace

void s1::showWires() {
  IdleHint::awaitNothing();  // the wires pop up
  scaleTo("wire1", popIn(0.1));
  scaleTo("wire2", popIn(0.4));
  scaleTo("wire3", popIn(0.7));
  scaleTo("wire4", popIn(1).then("dragWires", object()));
}

void s1::offerWire(int wire) {
  GameObject& o = find(numbered("wire", wire));
  o.add<s1_nail_drag>();
  // The wire breathes until it is picked up.
  scaleTo(o, TweenArgs().x(1.05).y(0.95).time(0.5).ease(Ease::easeInOutSine).loop(Loop::pingPong));
}

void s1::dragWires() {
  for (int k = 1; k <= kFirstBatch; ++k) offerWire(k);
  awaitNextWire();
}

// The hand shows the first wire still waiting to be carried to its outline.
void s1::awaitNextWire() {
  for (int k = 1; k <= kAllWires; ++k) {
    GameObject* wire = tryFind(numbered("wire", k));
    if (wire && wire->get<s1_nail_drag>()) {
      IdleHint::awaitDrag(numbered("wire", k), numbered("wire", k) + "a");
      return;
    }
  }
  IdleHint::awaitNothing();
}

// Blocks C and D: the drag component parents each connected wire's outline to "wires".
void s1::wireSteps() {
  const int connected = find("wires").childCount();
  if (connected != wiresConnected_) {
    wiresConnected_ = connected;
    if (connected > 0) awaitNextWire();
  }
  if (connected == kFirstBatch && !firtBatchWires) {
    moveTo("Main Camera", thenHere("wiresRemaining")
                              .x(kRightHalf)
                              .y(kCameraY)
                              .delay(0.5)
                              .time(1.5)
                              .ease(Ease::linear));
    find("hit1").setLocalPosition({4.48f, 2.66f, 0});
    firtBatchWires = true;
  }
  if (find("wires").childCount() == kAllWires && !secBatchWires) {
    enableButton("on");
    showHint("arrw");
    secBatchWires = true;
    IdleHint::awaitPress("on");
  }
}

void s1::wiresRemaining() {
  scaleTo("wire5", popIn(0.1));
  scaleTo("wire6", popIn(0.4).then("dragWiresAgain", object()));
}

void s1::dragWiresAgain() {
  for (int k = kFirstBatch + 1; k <= kAllWires; ++k) offerWire(k);
  awaitNextWire();
}

void s1::onBtn() {
  IdleHint::awaitNothing();  // the survey runs by itself
  disableButton("on");
  hideHint("arrw");
  // The lever slides to its on position.
  moveTo("on", thenHere("camPos").x(-2.02).y(-0.43).local().time(1).ease(Ease::linear));
}

void s1::camPos() {
  moveTo("Main Camera",
         thenHere("shwWaves").x(kLeftHalf).y(kCameraY).delay(0.5).time(1.5).ease(Ease::linear));
}

void s1::shwWaves() {
  // A slow pan across the site while the display hops from nail to nail.
  moveTo("Main Camera", TweenArgs().x(kRightHalf).y(kCameraY).local().speed(1).ease(Ease::linear));
  nailPosX = 0;
  startSequence(showFreq());
}

// One sweep of the display's five bars, then a hop to the next nail (five hops in all).
Sequence s1::showFreq() {
  co_await wait(0.1);
  showHint("1");
  co_await wait(0.2);
  hideHint("1");
  showHint("2");
  co_await wait(0.3);
  hideHint("2");
  showHint("3");
  co_await wait(0.4);
  hideHint("3");
  showHint("4");
  co_await wait(0.5);
  hideHint("4");
  showHint("5");
  co_await wait(0.6);
  hideHint("5");
  log("end");
  if (checkFreq < 5) {
    ++checkFreq;
    nailPosX -= kNailStep;
    find("signal").setLocalPosition({-8.17f - nailPosX, 1.5f, 0});
    startSequence(showFreq());
    co_return;
  }
  log("check finish");
  if (GameObject* o = world().resolve(landFreq)) o->setActive(false);
  if (GameObject* o = world().resolve(vanFreqCheck)) o->setActive(true);
  startSequence(vanFreq());
  startSequence(signalFinal());
  startSequence(CamZoomOut());
}

// The final bars fill up, then the top two flicker for ever.
Sequence s1::vanFreq() {
  co_await wait(0.1);
  showHint("1");
  co_await wait(0.2);
  showHint("2");
  co_await wait(0.3);
  showHint("3");
  co_await wait(0.4);
  showHint("4");
  co_await wait(0.5);
  showHint("5");
  co_await wait(0.6);
  showHint("5");
  log("end2");
  startSequence(fluctuation());
}

Sequence s1::fluctuation() {
  co_await wait(0.1);
  hideHint("5");
  co_await wait(0.2);
  hideHint("4");
  co_await wait(0.3);
  showHint("4");
  co_await wait(0.4);
  showHint("5");
  co_await wait(0.5);
  startSequence(fluctuation());
}

// The waves run down into the ground, one after another, for ever.
Sequence s1::signalFinal() {
  co_await wait(0.1);
  showHint("wave1");
  co_await wait(0.2);
  hideHint("wave1");
  showHint("wave2");
  co_await wait(0.3);
  hideHint("wave2");
  showHint("wave3");
  co_await wait(0.4);
  hideHint("wave3");
  showHint("wave4");
  co_await wait(0.5);
  hideHint("wave4");
  showHint("wave5");
  co_await wait(0.6);
  hideHint("wave5");
  startSequence(signalFinal());
}

// The camera glides to the site's centre while it zooms out; then "next" springs up.
Sequence s1::CamZoomOut() {
  co_await wait(0.01);
  moveTo("Main Camera", TweenArgs().x(0).y(0).time(6.2).ease(Ease::linear));
  while (camera().orthographicSize <= 6.3f) {
    co_await wait(0.01);
    camZoomOut += frameTime();
    setCameraSize(3.2f + camZoomOut);
    co_await wait(0.001);
  }
  log("scene end");
  playParticles("endtask");
  playSound("endtask");
  scaleTo("next", TweenArgs().x(1).y(1).time(0.7).ease(Ease::easeOutElastic));
  IdleHint::awaitPress("next");
}

void s1::next() { loadScene(3); }

}  // namespace derrick
