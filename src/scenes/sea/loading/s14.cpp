#include "scenes/sea/loading/s14.h"

#include "kit/idle_hint.h"
#include "platform/component_registry.h"
#include "shell/game_manager.h"
#include "shell/scene_table.h"

namespace derrick {

DERRICK_COMPONENT(s14);

namespace {
constexpr double kPour = 3;  // seconds the oil runs
// Not in the rules: how far the tanker settles in the water as it fills.
constexpr float kLoadedSink = 0.12f;
// Not in the rules either: where the loaded tanker sails off to (off the frame's right edge).
constexpr float kGoneX = -35;
constexpr double kSailAway = 5;
}  // namespace

const MethodTable& s14::methods() const {
  static const auto table = MethodTable::of<s14>({{"valveBtn", &s14::valveBtn},
                                                  {"fillTank", &s14::fillTank},
                                                  {"shwnext", &s14::shwnext},
                                                  {"next", &s14::next}});
  return table;
}

void s14::start() {
  beginSceneStart();
  showHint("pointer");
  IdleHint::awaitPress("valve");  // the valve is live from the start
  // The clouds drift left for the whole visit.
  moveTo("cloud1",
         TweenArgs().x(-60).y(1.8).speed(1).delay(0.1).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud2",
         TweenArgs().x(-60).y(1.8).speed(1.1).delay(3).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud3",
         TweenArgs().x(-62).y(1.8).speed(1.2).delay(4).ease(Ease::linear).loop(Loop::loop));
}

void s14::update() { beginFrame(); }

void s14::valveBtn() {
  IdleHint::awaitNothing();
  playParticles("hit2");
  playSound("hit2");
  disableButton("valve");
  hideHint("pointer");
  rotateTo("valve", thenHere("fillTank").z(-1080).time(1.8).ease(Ease::linear));
}

void s14::fillTank() {
  playSound("water");
  playParticles("oil");
  callLater("shwnext", kPour);
  GameObject& tanker = find("tanker");
  moveTo(tanker, TweenArgs()
                     .y(tanker.localPosition().y - kLoadedSink)
                     .local()
                     .time(kPour)
                     .ease(Ease::easeInOutSine));
}

void s14::shwnext() {
  stopSound("water");
  stopParticles("oil");
  popNext(0.5f);
  sailAway();
}

// Not in the rules: the loaded tanker gives a blast of its horn and sails off, its wake
// foaming behind it.
void s14::sailAway() {
  playSound("horn");
  playSound("shipsound");
  playParticles("wake");
  moveTo("tanker", TweenArgs().x(kGoneX).local().time(kSailAway).ease(Ease::easeInSine));
}

void s14::next() {
  GameManager::Instance().wrenchCheck = true;
  loadScene(kConvoyScene);
}

}  // namespace derrick
