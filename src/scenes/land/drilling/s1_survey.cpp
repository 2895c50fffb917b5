// The second half of the first land scene: six wires, the survey switch, the signal survey
// and the zoom out over the whole site.
#include <string>

#include "kit/idle_hint.h"
#include "kit/scale_btn_effect.h"
#include "kit/signal_survey.h"
#include "scenes/land/drilling/s1.h"
#include "scenes/land/drilling/s1_drag.h"
#include "scenes/land/drilling/s1_nail_drag.h"

namespace derrick {

namespace {

constexpr float kLeftHalf = -4.8f, kRightHalf = 4.8f, kCameraY = 3.2f;
constexpr int kFirstBatch = 4, kAllWires = 6;
// The survey display sweeps once over each of the six nails, from the first one on.
constexpr int kSweeps = 6;
constexpr float kFirstNailX = -8.17f, kDisplayY = 1.5f;
// The zoom ends once the view is wider than the whole site.
constexpr float kWholeSite = 6.3f;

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
  addComponent<SignalSurvey>(object()).run({.sweeps = kSweeps,
                                            .firstX = kFirstNailX,
                                            .step = kNailStep,
                                            .y = kDisplayY,
                                            .sweepSound = {},
                                            .sweeping = landFreq,
                                            .final = vanFreqCheck,
                                            .done = [this] { startSequence(CamZoomOut()); }});
}

// The camera glides to the site's centre while it zooms out; then "next" springs up.
Sequence s1::CamZoomOut() {
  return zoomOutTo({0, 0}, kWholeSite, [] {
    log("scene end");
    popNext(1);
  });
}

void s1::next() { loadScene(3); }

}  // namespace derrick
