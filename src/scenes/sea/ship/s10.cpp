#include "scenes/sea/ship/s10.h"

#include <string_view>

#include "kit/button_look.h"
#include "kit/danger_sign.h"
#include "kit/idle_hint.h"
#include "kit/impact_burst.h"
#include "kit/jolt.h"
#include "kit/left_arrow_effect.h"
#include "kit/picture.h"
#include "kit/sprite_button.h"
#include "platform/component_registry.h"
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
// Half the ship's length and half a rock's, for the gap between them; the camera (and the
// ship on it) sails at one unit a second.
constexpr float kShipHalf = 0.9f, kRockHalf = 0.5f, kSailSpeed = 1;
// The sign goes up over a rock in the ship's lane this long before they would meet.
constexpr float kWarnAhead = 3.5f;
constexpr float kSignAbove = 0.75f;
// The bump: the ship's body swings back and the rock's picture rocks a little.
constexpr Vec3 kShipJolt{0.16f, 0.04f, 0};
constexpr float kJoltTime = 0.55f;
constexpr double kBumpPlaysOut = 1;  // seconds from the bonk to "replay"
}  // namespace

const MethodTable& s10::methods() const {
  static const auto table = MethodTable::of<s10>({{"DownBtn", &s10::DownBtn},
                                                  {"UpBtn", &s10::UpBtn},
                                                  {"stopShip", &s10::stopShip},
                                                  {"shwnext", &s10::shwnext},
                                                  {"btnEffect", &s10::btnEffect},
                                                  {"stopAll", &s10::stopAll},
                                                  {"showReplay", &s10::showReplay},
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
         TweenArgs().x(-60).y(1.8).speed(1).delay(0.1).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud2", TweenArgs().x(-60).y(1.8).speed(1).delay(3).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud3", TweenArgs().x(-62).y(1.8).speed(1).delay(4).ease(Ease::linear).loop(Loop::loop));
}

void s10::update() {
  beginFrame();
  if (phase_ != Phase::Sailing) {
    warn(nullptr, nullptr);
    return;
  }
  const char* wanted = laneButtonNeeded();
  GameObject* rock = wanted ? rockAhead() : nullptr;
  GameObject* ship = tryFind("ship");
  const bool near = rock && ship &&
                    (ship->position().x - kShipHalf) - (rock->position().x + kRockHalf) <=
                        kWarnAhead * kSailSpeed;
  warn(near ? rock : nullptr, near ? wanted : nullptr);
  if (ship) showLaneButtons(ship->localPosition().y > (kLowerLane.y + kUpperLane.y) / 2);
  if (wanted == awaited_ && near == awaitedNow_) return;
  awaited_ = wanted;
  awaitedNow_ = near;
  // Not in the rules: once the sign is up, the hand shows the way out at once, whatever the
  // quiet time, so that a child who follows the hand is never caught.
  if (near)
    IdleHint::awaitPressNow(wanted);
  else if (wanted)
    IdleHint::awaitPress(wanted);
  else
    IdleHint::awaitNothingYet();  // the lane ahead is free: still the player's turn
}

// Not in the rules, which leave both live: only the button that moves the ship into the
// other lane can be used; the one of its own lane is dimmed.
void s10::showLaneButtons(bool shipUpper) {
  for (auto [name, usable] : {std::pair{"UpBtn", !shipUpper}, std::pair{"DownBtn", shipUpper}})
    if (GameObject* b = tryFind(name))
      if (SpriteButton* button = b->get<SpriteButton>(); button && button->enabled() != usable)
        usable ? enableButton(name) : disableButton(name);
}

GameObject* s10::rockAhead() const {
  GameObject* ship = tryFind("ship");
  if (!ship) return nullptr;
  const Vec3 at = ship->position();
  // The nearest rock the ship has not passed yet (the way runs towards smaller x).
  GameObject* next = nullptr;
  for (ObjectId id : rocks_)
    if (GameObject* rock = resolve(id); rock && rock->activeInHierarchy())
      if (rock->position().x < at.x + kPassed && (!next || rock->position().x > next->position().x))
        next = rock;
  return next;
}

const char* s10::laneButtonNeeded() const {
  GameObject* ship = tryFind("ship");
  const GameObject* next = rockAhead();
  if (!ship || !next) return nullptr;
  const bool shipUpper = ship->localPosition().y > (kLowerLane.y + kUpperLane.y) / 2;
  const bool rockUpper = next->position().y > kLaneDivide;
  if (shipUpper != rockUpper) return nullptr;
  return shipUpper ? "DownBtn" : "UpBtn";
}

// The sign over the rock ahead and the urgent glow of the button that avoids it; none
// while the way is clear.
void s10::warn(GameObject* rock, const char* button) {
  if (GameObject* sign = tryFind("warnRock"))
    if (DangerSign* d = sign->get<DangerSign>()) {
      if (rock) {
        const Vec3 at = rock->position();
        sign->setPosition({at.x, at.y + kSignAbove, sign->position().z});
      }
      d->warn(rock != nullptr);
    }
  for (const char* name : {"UpBtn", "DownBtn"})
    if (GameObject* b = tryFind(name))
      if (ButtonLook* look = b->get<ButtonLook>())
        look->urge(button && std::string_view(button) == name);
}

void s10::showBump(GameObject& ship, GameObject& rock) {
  IdleHint::awaitNothing();  // the bump plays out before the hand may show "replay"
  GameObject& picture = pictureOf(rock, "rockStill");
  Jolt::shake(picture, {-0.05f, 0, 0}, kJoltTime, 3);
  branch([&] { Jolt::shake(find("shipBody"), kShipJolt, kJoltTime, 6); });
  // Where they met: the ship's bow, at the height between the two.
  const Vec3 bow = ship.position() - Vec3{kShipHalf, 0, 0};
  branch([&] { ImpactBurst::at("bonk", {bow.x, (bow.y + rock.position().y) / 2 + 0.3f, 0}); });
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
  popNext(0.8f, thenHere("btnEffect"));
}

void s10::btnEffect() { need<LeftArrowEffect>(find("next"), "LeftArrowEffect").setEnabled(true); }

void s10::stopAll() {
  phase_ = Phase::Crashed;
  // Not in the rules: "replay" comes once the bump has played out, not with the bonk.
  callLater("showReplay", kBumpPlaysOut);
}

void s10::showReplay() { offerReplay(); }

void s10::tapReplay() { loadScene(kShipPassageScene); }

void s10::next() { loadScene(kSeaSignalSurveyScene); }

DERRICK_COMPONENT(s10);

}  // namespace derrick
