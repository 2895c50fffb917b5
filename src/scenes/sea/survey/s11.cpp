#include "scenes/sea/survey/s11.h"

#include "kit/idle_hint.h"
#include "kit/signal_survey.h"
#include "platform/component_registry.h"
#include "platform/layout_fields.h"
#include "shell/scene_table.h"

namespace derrick {

DERRICK_COMPONENT(s11);

namespace {
// The sweeping display starts over the first sensor and steps to the next after a sweep.
constexpr float kFirstSensorX = -8.48f, kSensorStep = 2.23f, kDisplayY = 1.5f;
constexpr int kSweeps = 3;
// The zoom grows until it passes the whole survey.
constexpr float kWholeView = 6.2f;
// Where the switch's panel goes once it has been used: below the frame, even zoomed out.
constexpr float kPanelAwayY = -9.5f;
// The marker buoy over the oil rides the swell this high at the top of its bob.
constexpr float kFlagBobY = 2.95f;
}  // namespace

const MethodTable& s11::methods() const {
  static const auto table = MethodTable::of<s11>(
      {{"shwBtn", &s11::shwBtn}, {"onBtn", &s11::onBtn}, {"next", &s11::next}});
  return table;
}

void s11::configure(FieldReader& f) {
  f.readRef("signal1", signal1);
  f.readRef("signal2", signal2);
}

void s11::start() {
  beginSceneStart();
  IdleHint::awaitNothing();  // the ship sails to its spot first
  disableButton("on");
  moveTo("ship", thenHere("shwBtn").x(-4.9).y(2.6).local().speed(2).ease(Ease::linear));
  // The clouds drift for the whole visit.
  moveTo("cloud1",
         TweenArgs().x(-58.4).y(1.8).speed(1).delay(0.1).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud2",
         TweenArgs().x(-55.2).y(1.8).speed(1).delay(3).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud3", TweenArgs().x(-62).y(1.8).speed(1).delay(4).ease(Ease::linear).loop(Loop::loop));
}

void s11::update() { beginFrame(); }

void s11::shwBtn() {
  stopSound("shipsound");
  enableButton("on");
  showHint("pointer");
  IdleHint::awaitPress("on");
}

void s11::onBtn() {
  playParticles("hit2");
  playSound("hit2");
  disableButton("on");
  hideHint("pointer");
  IdleHint::awaitNothing();  // the survey runs by itself now
  // One sweep over each sensor, with the sonar's ping; then the final signal and the zoom.
  addComponent<SignalSurvey>(object()).run({.sweeps = kSweeps,
                                            .firstX = kFirstSensorX,
                                            .step = kSensorStep,
                                            .y = kDisplayY,
                                            .sweepSound = "sonar",
                                            .sweeping = signal1,
                                            .final = signal2,
                                            .done = [this] { startSequence(CamZoomOut()); }});
  // The used switch goes away with its panel, so the zoomed-out end shows the survey alone.
  moveTo("switchPanel",
         TweenArgs().y(kPanelAwayY).local().time(1).delay(0.6).ease(Ease::easeInOutBack));
}

// The camera glides back to the origin while it zooms out over the whole survey.
Sequence s11::CamZoomOut() {
  return zoomOutTo({0, 0}, kWholeView, [] {
    log("scene end");
    popNext(0.8f);
    markTheOil();
  });
}

// Not in the rules: the oil the waves found glows, and a marker buoy with its flag springs
// up on the sea right above it.
void s11::markTheOil() {
  showHint("oilGlow");
  scaleTo("oilGlow",
          TweenArgs().x(0.94).y(0.9).time(0.8).ease(Ease::easeInOutSine).loop(Loop::pingPong));
  scaleTo("oilFlag", TweenArgs().x(1).y(1).time(0.9).ease(Ease::easeOutElastic));
  moveTo("oilFlag", TweenArgs()
                        .y(kFlagBobY)
                        .local()
                        .time(1.2)
                        .delay(0.9)
                        .ease(Ease::easeInOutSine)
                        .loop(Loop::pingPong));
}

void s11::next() { loadScene(kOffshoreDrillingScene); }

}  // namespace derrick
