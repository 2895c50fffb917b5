#include "scenes/sea/s10.h"

#include "kit/idle_hint.h"
#include "kit/left_arrow_effect.h"
#include "platform/layout.h"
#include "platform/world.h"
#include "shell/scene_table.h"

namespace derrick {

namespace {
// The ship's two places on the camera, one per lane.
constexpr Vec3 kLowerLane{-0.33f, -1.47f, 6};
constexpr Vec3 kUpperLane{-0.33f, -0.1f, 6};
// A rock above this height (world) lies in the upper lane.
constexpr float kLaneDivide = -0.85f;
// A rock is behind the ship once it is this far to its right (half the ship and the rock).
constexpr float kPassed = 1.4f;
}  // namespace

const MethodTable& s10::methods() const {
  static const auto table = MethodTable::of<s10>({{"DownBtn", &s10::DownBtn},
                                                  {"UpBtn", &s10::UpBtn},
                                                  {"stopShip", &s10::stopShip},
                                                  {"shwnext", &s10::shwnext},
                                                  {"btnEffect", &s10::btnEffect},
                                                  {"stopAll", &s10::stopAll},
                                                  {"tapReplay", &s10::tapReplay},
                                                  {"next", &s10::next}});
  return table;
}

void s10::start() {
  beginSceneStart();
  for (GameObject* o : world().allObjects())
    if (o->tag() == "stones") rocks_.push_back(o->id());
  IdleHint::awaitNothingYet();  // the player steers from the first moment
  moveTo("Main Camera", thenHere("stopShip").x(-47).y(0).local().speed(1).ease(Ease::linear));
  // The clouds drift for the whole visit, also after a crash.
  moveTo("cloud1",
         TweenArgs().x(-58.4).y(1.8).speed(1).delay(0.1).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud2",
         TweenArgs().x(-55.2).y(1.8).speed(1).delay(3).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud3", TweenArgs().x(-62).y(1.8).speed(1).delay(4).ease(Ease::linear).loop(Loop::loop));
}

void s10::update() {
  beginFrame();
  if (phase_ != Phase::Sailing) return;
  const char* wanted = laneButtonNeeded();
  if (wanted == awaited_) return;
  awaited_ = wanted;
  if (wanted)
    IdleHint::awaitPress(wanted);
  else
    IdleHint::awaitNothingYet();  // the lane ahead is free: still the player's turn
}

const char* s10::laneButtonNeeded() const {
  GameObject* ship = tryFind("ship");
  if (!ship) return nullptr;
  const Vec3 at = ship->position();
  // The nearest rock the ship has not passed yet (the way runs towards smaller x).
  const GameObject* next = nullptr;
  for (ObjectId id : rocks_)
    if (GameObject* rock = resolve(id); rock && rock->activeInHierarchy())
      if (rock->position().x < at.x + kPassed && (!next || rock->position().x > next->position().x))
        next = rock;
  if (!next) return nullptr;
  const bool shipUpper = ship->localPosition().y > (kLowerLane.y + kUpperLane.y) / 2;
  const bool rockUpper = next->position().y > kLaneDivide;
  if (shipUpper != rockUpper) return nullptr;
  return shipUpper ? "DownBtn" : "UpBtn";
}

void s10::DownBtn() { find("ship").setLocalPosition(kLowerLane); }

void s10::UpBtn() { find("ship").setLocalPosition(kUpperLane); }

void s10::stopShip() {
  phase_ = Phase::Arrived;
  IdleHint::awaitNothing();  // the panel leaves and "next" comes
  disableButton("DownBtn");
  disableButton("UpBtn");
  moveTo("controller",
         thenHere("shwnext").x(-0.4).y(-5.92).local().time(1).ease(Ease::easeInOutElastic));
}

void s10::shwnext() {
  stopSound("shipsound");
  scaleTo("next", thenHere("btnEffect").x(0.8).y(0.8).time(0.7).ease(Ease::easeOutElastic));
  playParticles("endtask");
  playSound("endtask");
}

void s10::btnEffect() {
  need<LeftArrowEffect>(find("next"), "LeftArrowEffect").setEnabled(true);
  IdleHint::awaitPress("next");
}

void s10::stopAll() {
  phase_ = Phase::Crashed;
  scaleTo("replay", TweenArgs().x(1).y(1).time(0.7).ease(Ease::easeOutElastic));
  IdleHint::awaitPress("replay");
}

void s10::tapReplay() { loadScene(kShipPassageScene); }

void s10::next() { loadScene(kSeaSignalSurveyScene); }

DERRICK_COMPONENT(s10);

}  // namespace derrick
