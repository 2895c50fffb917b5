#include "scenes/refinery/convoy/s6.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "kit/button_look.h"
#include "kit/danger_sign.h"
#include "kit/idle_hint.h"
#include "kit/impact_burst.h"
#include "kit/jolt.h"
#include "kit/picture.h"
#include "kit/sprite_button.h"
#include "platform/engine.h"
#include "platform/layout.h"
#include "shell/game_manager.h"
#include "shell/scene_table.h"

namespace derrick {

namespace {
constexpr int kTires = 5;
// The tanker's two places on the camera, one per lane.
constexpr Vec3 kLowerLane{-4.7f, -2.18f, 1};
constexpr Vec3 kUpperLane{-4.7f, -1.18f, 1};
// Copies start at their template's place, this far towards the viewer.
constexpr float kCarDepth = -5;
constexpr double kCarTravel = 15;  // seconds from the far end to the end of the road
constexpr float kLowerEnd = -53.7f, kUpperEnd = -50.7f;  // where the copies drive to
// Half the tanker's length and half a car's, for the gap between them.
constexpr float kTankerHalf = 1.1f, kCarHalf = 0.75f;
// A lane's sign blinks from this long before its car can reach the tanker until the car
// has driven past the sign; the hand shows a car this far off, or nearer.
constexpr float kWarnAhead = 3.2f, kLookAhead = 8;
constexpr float kSignX = 6.7f;  // the signs' place on the camera, at the road's far end
// A car is alongside the tanker, or still to meet it, until this long after their fronts met.
constexpr float kPassing = 0.6f;
// The bump: the car bounces back off the tanker, the tanker's body jolts.
constexpr float kBounce = 0.55f, kBounceTime = 0.4f;
constexpr Vec3 kTankerJolt{-0.14f, 0.03f, 0};
constexpr float kJoltTime = 0.55f;
constexpr double kBumpPlaysOut = 1;  // seconds from the bonk to "replay"

std::string tireName(int k) { return "tire" + std::to_string(k); }
}  // namespace

const MethodTable& s6::methods() const {
  static const auto table = MethodTable::of<s6>({{"stopTanker", &s6::stopTanker},
                                                 {"shwControllers", &s6::shwControllers},
                                                 {"DownBtn", &s6::DownBtn},
                                                 {"UpBtn", &s6::UpBtn},
                                                 {"factoryArea", &s6::factoryArea},
                                                 {"shwnext", &s6::shwnext},
                                                 {"stopAll", &s6::stopAll},
                                                 {"showReplay", &s6::showReplay},
                                                 {"tapReplay", &s6::tapReplay},
                                                 {"next", &s6::next}});
  return table;
}

void s6::configure(FieldReader& f) {
  f.readPrefab("car1", car1);
  f.readPrefab("car2", car2);
  f.readPrefab("car3", car3);
  f.readPrefab("car4", car4);
}

void s6::start() {
  beginSceneStart();
  IdleHint::awaitNothing();  // the tanker drives in by itself
  // The road keeps the offshore look once the offshore chapter has been played.
  const char* road = GameManager::Instance().wrenchCheck ? "road2" : "s7/road";
  spriteOf(find("road")).setImage(road);
  spriteOf(find("road2")).setImage(road);
  disableButton("DownBtn");
  disableButton("UpBtn");
  moveTo("tanker", thenHere("stopTanker").x(-33.9).y(-1.18).local().time(5).ease(Ease::linear));
  startTireSpin();
  scaleTo("next", TweenArgs().x(0.7).y(0.7).time(0.7).ease(Ease::easeOutElastic));
  playSound("cranesound");
  moveTo("cloud1", TweenArgs().x(-50).y(4).speed(1).delay(0.1).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud2", TweenArgs().x(-46.8).y(4).speed(1).delay(3).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud3", TweenArgs().x(-53.6).y(4).speed(1).delay(4).ease(Ease::linear).loop(Loop::loop));
  startSequence(Car1());
  startSequence(Car2());
}

void s6::startTireSpin() {
  for (int k = 1; k <= kTires; ++k)
    rotateTo(tireName(k), TweenArgs().z(-1080).time(1.8).ease(Ease::linear).loop(Loop::loop));
}

void s6::stopTires() {
  for (int k = 1; k <= kTires; ++k) stopTweens(tireName(k));
}

void s6::makeCar(const PrefabRef& templ, ObjectId& newest, Lane lane) {
  LayoutLoader& layouts = engine().layouts();
  Vec3 at = layouts.templatePosition(templ);
  GameObject* copy = layouts.instantiate(templ, {at.x, at.y, kCarDepth}, {0, 0, 0});
  newest = copy ? copy->id() : ObjectId{};
  std::string name;
  TweenArgs target = TweenArgs().local().time(kCarTravel).ease(Ease::linear);
  if (lane == Lane::Lower) {
    name = "car" + std::to_string(++car1Count);
    target.x(kLowerEnd).y(-2.55);
  } else {
    name = "car_" + std::to_string(++car2Count);
    target.x(kUpperEnd).y(-1.71);
  }
  if (!copy) return;
  Coming* entry = nullptr;  // the announcement of this car, oldest first
  for (Coming& c : road_)
    if (c.used && !c.car && c.lane == lane && (!entry || c.madeAt < entry->madeAt)) entry = &c;
  if (!entry)
    for (Coming& c : road_)
      if (!c.used) {
        entry = &c;
        break;
      }
  if (entry) *entry = {true, copy->id(), lane, gameTime(), at.x, speedFrom(at.x, lane)};
  copy->setName(name);
  GameObject& car = find(name);
  moveTo(car, target);
  for (int i = 0; i < 2; ++i)
    if (GameObject* wheel = car.child(i))
      rotateTo(*wheel, TweenArgs().z(1080).time(1.5).ease(Ease::linear).loop(Loop::loop));
  car.setParent(&find("cars"));
}

Sequence s6::Car1() {
  announceCar(car1, Lane::Lower, 0.5);
  co_await wait(0.5);
  makeCar(car1, tempCar1, Lane::Lower);
  co_await wait(8);
  startSequence(Car1());
  announceCar(car2, Lane::Lower, 15);
  co_await wait(15);
  makeCar(car2, tempCar2, Lane::Lower);
  co_await wait(18);
  startSequence(Car1());
}

Sequence s6::Car2() {
  announceCar(car3, Lane::Upper, 15);
  co_await wait(15);
  makeCar(car3, tempCar3, Lane::Upper);
  co_await wait(3);
  startSequence(Car2());
  announceCar(car4, Lane::Upper, 8);
  co_await wait(8);
  log("d");
  makeCar(car4, tempCar4, Lane::Upper);
  co_await wait(10);
  startSequence(Car2());
}

// --- What the child sees coming ----------------------------------------------------------

float s6::speedFrom(float x, Lane lane) {
  return static_cast<float>((x - (lane == Lane::Lower ? kLowerEnd : kUpperEnd)) / kCarTravel);
}

void s6::announceCar(const PrefabRef& templ, Lane lane, double seconds) {
  const float from = engine().layouts().templatePosition(templ).x;
  for (Coming& c : road_)
    if (!c.used) {
      c = {true, {}, lane, gameTime() + seconds, from, speedFrom(from, lane)};
      return;
    }
}

// A car still to come is reckoned further out by the way it would have driven already.
float s6::whereNow(const Coming& c) const {
  if (c.car)
    if (GameObject* car = world().resolve(c.car)) return car->position().x;
  return c.from + c.speed * static_cast<float>(c.madeAt - gameTime());
}

float s6::secondsToTanker(const Coming& c, const GameObject& tanker, float tankerSpeed) const {
  const float gap = (whereNow(c) - kCarHalf) - (tanker.position().x + kTankerHalf);
  return gap / std::max(c.speed + tankerSpeed, 0.1f);
}

void s6::update() {
  beginFrame();
  if (phase_ == Phase::Arrived || phase_ == Phase::Crashed) {
    warnLanes(false, false, nullptr);
    return;
  }
  lookAhead();
}

// Each frame: which lanes have a car coming soon, and which button takes the tanker out
// of the way of the first car that would meet it.
void s6::lookAhead() {
  GameObject* tanker = tryFind("tanker");
  Camera* cam = mainCamera();
  if (!tanker || !cam) return;
  const float dt = deltaTime();
  const float x = tanker->position().x;
  const float tankerSpeed = tankerSeen_ && dt > 0 ? std::max(0.f, (x - lastTankerX_) / dt) : 0;
  lastTankerX_ = x;
  tankerSeen_ = true;
  const float signX = cam->object().position().x + kSignX;
  const bool tankerUpper = tanker->localPosition().y > (kLowerLane.y + kUpperLane.y) / 2;
  bool warnUpper = false, warnLower = false;
  // The first car still to meet the tanker in its own lane and in the other one.
  float here = 1e9f, there = 1e9f;
  for (Coming& c : road_) {
    if (!c.used) continue;
    if (c.car && !world().resolve(c.car)) {  // gone at the road's end
      c = {};
      continue;
    }
    const float t = secondsToTanker(c, *tanker, tankerSpeed);
    const bool upper = c.lane == Lane::Upper;
    if (t > 0 && t <= kWarnAhead && whereNow(c) - kCarHalf > signX)
      (upper ? warnUpper : warnLower) = true;
    if (t > -kPassing) {
      float& first = upper == tankerUpper ? here : there;
      first = std::min(first, t);
    }
  }
  // Out of the way: into the other lane, once nothing there comes first (or is alongside).
  const bool escape = phase_ == Phase::Travelling && there > here;
  const char* wanted = escape && here <= kLookAhead ? (tankerUpper ? "DownBtn" : "UpBtn") : nullptr;
  const bool warned = wanted && here <= kWarnAhead;
  warnLanes(warnUpper, warnLower, warned ? wanted : nullptr);
  if (phase_ != Phase::Travelling) return;
  showLaneButtons(tankerUpper);
  if (wanted == awaited_ && warned == awaitedNow_) return;
  awaited_ = wanted;
  awaitedNow_ = warned;
  // Not in the rules: once the car is near, the hand shows the way out at once, whatever
  // the quiet time, so that a child who follows the hand is never caught.
  if (warned)
    IdleHint::awaitPressNow(wanted);
  else if (wanted)
    IdleHint::awaitPress(wanted);
  else
    IdleHint::awaitNothingYet();  // the tanker's lane is free: still the player's turn
}

// Not in the rules, which leave both live: only the button that moves the tanker into the
// other lane can be used; the one of its own lane is dimmed.
void s6::showLaneButtons(bool tankerUpper) {
  for (auto [name, usable] : {std::pair{"UpBtn", !tankerUpper}, std::pair{"DownBtn", tankerUpper}})
    if (GameObject* b = tryFind(name))
      if (SpriteButton* button = b->get<SpriteButton>(); button && button->enabled() != usable)
        usable ? enableButton(name) : disableButton(name);
}

void s6::warnLanes(bool upper, bool lower, const char* button) {
  for (auto [name, on] : {std::pair{"warnUpper", upper}, std::pair{"warnLower", lower}})
    if (GameObject* sign = tryFind(name))
      if (DangerSign* d = sign->get<DangerSign>()) d->warn(on);
  for (const char* name : {"UpBtn", "DownBtn"})
    if (GameObject* b = tryFind(name))
      if (ButtonLook* look = b->get<ButtonLook>())
        look->urge(button && std::string_view(button) == name);
}

// --- The bump ----------------------------------------------------------------------------

void s6::showBump(GameObject& tanker, GameObject& car) {
  IdleHint::awaitNothing();  // the bump plays out before the hand may show "replay"
  GameObject& wreck = pictureOf(car, "bumpedCar");
  const Vec3 at = wreck.position();
  // It bounces back off the tanker's front, or, met from the side, clear of the tanker.
  const float front = tanker.position().x + kTankerHalf, back = tanker.position().x - kTankerHalf;
  const float to = at.x >= tanker.position().x ? std::max(at.x + kBounce, front + kCarHalf + 0.1f)
                                               : std::min(at.x - kBounce, back - kCarHalf - 0.1f);
  moveTo(wreck, TweenArgs().x(to).y(at.y).time(kBounceTime).ease(Ease::easeOutQuad));
  Jolt::shake(wreck, {0, 0.04f, 0}, kJoltTime, -7);
  branch([&] { Jolt::shake(find("tankerBody"), kTankerJolt, kJoltTime, 4); });
  // Where they met: the tanker's front (or its side), at the height of the two.
  const float y = (tanker.position().y + car.position().y) / 2 + 0.35f;
  const float x = std::clamp(at.x - kCarHalf, back, front + 0.1f);
  branch([&] { ImpactBurst::at("bonk", {x, y, 0}); });
}

// The cars that stopped stay where they stood: their pictures take their place.
void s6::parkTraffic() {
  GameObject& cars = find("cars");
  for (int i = 0; i < cars.childCount(); ++i)
    if (GameObject& car = *cars.child(i); !car.destroying()) pictureOf(car, "stoppedCar");
}

void s6::stopTanker() {
  stopTires();
  moveTo("controller",
         thenHere("shwControllers").x(0).y(-3.15).local().time(1).ease(Ease::easeOutBack));
}

void s6::shwControllers() {
  phase_ = Phase::Travelling;
  IdleHint::awaitNothingYet();  // the player steers from now on
  find("tanker").setParent(&find("Main Camera"), true);
  enableButton("DownBtn");
  enableButton("UpBtn");
  showLaneButtons(true);  // the tanker comes in on the upper lane
  moveTo("Main Camera", thenHere("factoryArea").x(28.8).y(0).local().time(20).ease(Ease::linear));
  startTireSpin();
}

void s6::DownBtn() {
  find("tanker").setLocalPosition(kLowerLane);
  // The newest upper-lane car cannot touch a tanker in the lower lane.
  if (car2Count > 0) colliderOf(find("car_" + std::to_string(car2Count))).setEnabled(false);
}

void s6::UpBtn() {
  find("tanker").setLocalPosition(kUpperLane);
  if (car2Count > 0) colliderOf(find("car_" + std::to_string(car2Count))).setEnabled(true);
}

void s6::stopAll() {
  phase_ = Phase::Crashed;
  stopAllSequences();
  branch([&] { parkTraffic(); });
  destroy(find("cars"));
  disableButton("DownBtn");
  disableButton("UpBtn");
  // Not in the rules: "replay" comes once the bump has played out, not with the bonk.
  callLater("showReplay", kBumpPlaysOut);
}

void s6::showReplay() { offerReplay(); }

void s6::factoryArea() {
  phase_ = Phase::Arrived;
  IdleHint::awaitNothing();  // the road clears and "next" comes
  stopAllSequences();
  // The newest copies may have left the road already; only those still there go.
  for (ObjectId id : {tempCar1, tempCar2})
    if (GameObject* car = world().resolve(id)) destroy(*car);
  destroy(find("cars"));
  stopTweens("tanker");
  stopTires();
  disableButton("DownBtn");
  disableButton("UpBtn");
  stopSound("cranesound");
  stopSound("traffic");
  moveTo("controller", thenHere("shwnext").x(0).y(-5.02).local().time(1).ease(Ease::easeOutBack));
}

void s6::shwnext() { popNext(0.8f); }

void s6::tapReplay() { loadScene(kConvoyScene); }

void s6::next() { loadScene(kStorageTankValvesScene); }

DERRICK_COMPONENT(s6);

}  // namespace derrick
