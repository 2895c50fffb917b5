#include "scenes/sea/survey/s11.h"

#include "kit/idle_hint.h"
#include "platform/component_registry.h"
#include "platform/layout_fields.h"
#include "platform/world.h"
#include "shell/scene_table.h"

namespace derrick {

DERRICK_COMPONENT(s11);

namespace {
// The sweeping display starts over the first sensor and steps to the next after a sweep.
constexpr float kFirstSensorX = -8.48f, kSensorStep = -2.23f, kDisplayY = 1.5f;
constexpr int kSweeps = 3;
// The zoom grows from the camera's laid-out size until it passes the whole survey.
constexpr float kBaseSize = 3.2f, kWholeView = 6.2f;
// Where the switch's panel goes once it has been used: below the frame, even zoomed out.
constexpr float kPanelAwayY = -9.5f;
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
  checkFreq = 0;
  camZoomOut = 0;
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
  nailPosX = 0;
  startSequence(showFreq());
  // The used switch goes away with its panel, so the zoomed-out end shows the survey alone.
  moveTo("switchPanel",
         TweenArgs().y(kPanelAwayY).local().time(1).delay(0.6).ease(Ease::easeInOutBack));
}

// One sweep of the five bars over a sensor, with the sonar's ping; then the display steps
// on to the next sensor, or, after the third, the final signal takes over.
Sequence s11::showFreq() {
  co_await wait(0.1);
  showHint("1");
  playSound("sonar");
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
  ++checkFreq;
  if (checkFreq >= kSweeps) {
    log("check finish");
    startSequence(vanFreq());
    startSequence(signalFinal());
    if (GameObject* o = world().resolve(signal1)) o->setActive(false);
    if (GameObject* o = world().resolve(signal2)) o->setActive(true);
    startSequence(CamZoomOut());
    co_return;
  }
  nailPosX += kSensorStep;
  find("signal").setLocalPosition({kFirstSensorX - nailPosX, kDisplayY, 0});
  startSequence(showFreq());
}

// The screen's bars fill up one after another, then the top two flicker for ever.
Sequence s11::vanFreq() {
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

Sequence s11::fluctuation() {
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

// The sound waves run down from the ship to the oil, one after another, for ever.
Sequence s11::signalFinal() {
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

// The camera glides back to the origin while it zooms out; each pass adds one frame's time
// but spans two frames, so the zoom takes about six seconds.
Sequence s11::CamZoomOut() {
  co_await wait(0.01);
  moveTo("Main Camera", TweenArgs().x(0).y(0).time(6.2).ease(Ease::linear));
  while (camera().orthographicSize <= kWholeView) {
    co_await wait(0.01);
    camZoomOut += frameTime();
    setCameraSize(kBaseSize + camZoomOut);
    co_await wait(0.001);
  }
  log("scene end");
  scaleTo("next", TweenArgs().x(0.8).y(0.8).time(0.7).ease(Ease::easeOutElastic));
  playParticles("endtask");
  playSound("endtask");
  IdleHint::awaitPress("next");
}

void s11::next() { loadScene(kOffshoreDrillingScene); }

}  // namespace derrick
