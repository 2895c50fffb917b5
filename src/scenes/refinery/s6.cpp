/*
 * Runs the convoy ride: tween callbacks carry the tanker from stopTanker through shwControllers to
 * factoryArea and shwnext, while two sequences make oncoming cars beside them. Without a crash the
 * ride takes about 26 s: 5 s of driving in, 1 s for the panel and 20 s of camera travel. Each
 * copied car becomes a child of "cars", which lets the whole traffic be frozen or removed through
 * one object. A crash leaves this chain early, when s6_col calls stopAll. Both endings stop the
 * sequences before they destroy "cars".
 */
#include "scenes/refinery/s6.h"

#include <string>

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
  // The road keeps the offshore look once the offshore chapter has been played.
  const char* road = GameManager::Instance().wrenchCheck ? "road2" : "s7/road";
  spriteOf(find("road")).setImage(road);
  spriteOf(find("road2")).setImage(road);
  // The lane buttons stay off until shwControllers has attached the tanker to the camera, because
  // the lane places are local to the camera.
  disableButton("DownBtn");
  disableButton("UpBtn");
  moveTo("tanker", thenHere("stopTanker").x(-33.9).y(-1.18).local().time(5).ease(Ease::linear));
  startTireSpin();
  scaleTo("next", TweenArgs().x(0.7).y(0.7).time(0.7).ease(Ease::easeOutElastic));
  playSound("cranesound");
  moveTo("cloud1", TweenArgs().x(-50).y(4).speed(1).delay(0.1).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud2", TweenArgs().x(-46.8).y(4).speed(1).delay(3).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud3", TweenArgs().x(-53.6).y(4).speed(1).delay(4).ease(Ease::linear).loop(Loop::loop));
  // Traffic starts together with the tanker's arrival, so the first car is already on its way
  // before the player has any control.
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

// Copies a template, names the copy after its lane and count, and sends it down the road. The
// first lower car is "car1" and the first upper one "car_1"; the underscore keeps the two
// numberings apart.
void s6::makeCar(const PrefabRef& templ, ObjectId& newest, Lane lane) {
  LayoutLoader& layouts = engine().layouts();
  Vec3 at = layouts.templatePosition(templ);
  GameObject* copy = layouts.instantiate(templ, {at.x, at.y, kCarDepth}, {0, 0, 0});
  // A failed copy leaves an empty id here, so the previous car's id is not kept as the newest.
  newest = copy ? copy->id() : ObjectId{};
  std::string name;
  TweenArgs target = TweenArgs().local().time(kCarTravel).ease(Ease::linear);
  if (lane == Lane::Lower) {
    name = "car" + std::to_string(++car1Count);
    target.x(-53.7).y(-2.55);
  } else {
    name = "car_" + std::to_string(++car2Count);
    target.x(-50.7).y(-1.71);
  }
  if (!copy) return;
  copy->setName(name);
  GameObject& car = find(name);
  moveTo(car, target);
  // The first two children are taken as the wheels, and a missing one is skipped. s6_col stops the
  // same two when it freezes the traffic.
  for (int i = 0; i < 2; ++i)
    if (GameObject* wheel = car.child(i))
      rotateTo(*wheel, TweenArgs().z(1080).time(1.5).ease(Ease::linear).loop(Loop::loop));
  // Being under "cars" is what lets s6_col::crash, stopAll and factoryArea reach this car.
  car.setParent(&find("cars"));
}

// One run makes a car1 copy at 0.5 s, starts a successor at 8.5 s, makes a car2 copy at 23.5 s and
// starts another successor at 41.5 s. With the successors counted, car1 copies appear at 0.5, 9
// and 17.5 s. The runs renew themselves until stopAllSequences ends them.
Sequence s6::Car1() {
  co_await wait(0.5);
  makeCar(car1, tempCar1, Lane::Lower);
  co_await wait(8);
  startSequence(Car1());
  co_await wait(15);
  makeCar(car2, tempCar2, Lane::Lower);
  co_await wait(18);
  startSequence(Car1());
}

// The upper lane opens later: the first car3 copy comes at 15 s, a successor starts at 18 s and a
// car4 copy is due at 26 s, about when the ride ends.
Sequence s6::Car2() {
  co_await wait(15);
  makeCar(car3, tempCar3, Lane::Upper);
  co_await wait(3);
  startSequence(Car2());
  co_await wait(8);
  log("d");
  makeCar(car4, tempCar4, Lane::Upper);
  co_await wait(10);
  startSequence(Car2());
}

void s6::stopTanker() {
  stopTires();
  moveTo("controller",
         thenHere("shwControllers").x(0).y(-3.15).local().time(1).ease(Ease::easeOutBack));
}

// The tanker is attached to the camera before the camera moves, so it keeps its place on screen
// and the lane buttons only have to change its local position.
void s6::shwControllers() {
  find("tanker").setParent(&find("Main Camera"), true);
  enableButton("DownBtn");
  enableButton("UpBtn");
  moveTo("Main Camera", thenHere("factoryArea").x(28.8).y(0).local().time(20).ease(Ease::linear));
  startTireSpin();
}

// Changes lane in one jump, without a tween. Both lanes have x -4.7, so only the height differs.
void s6::DownBtn() {
  find("tanker").setLocalPosition(kLowerLane);
  // The newest upper-lane car cannot touch a tanker in the lower lane.
  if (car2Count > 0) colliderOf(find("car_" + std::to_string(car2Count))).setEnabled(false);
}

void s6::UpBtn() {
  find("tanker").setLocalPosition(kUpperLane);
  if (car2Count > 0) colliderOf(find("car_" + std::to_string(car2Count))).setEnabled(true);
}

// The sequences go first: a waiting Car1 or Car2 would otherwise wake up and have makeCar look for
// a "cars" object that is gone.
void s6::stopAll() {
  stopAllSequences();
  destroy(find("cars"));
  disableButton("DownBtn");
  disableButton("UpBtn");
  scaleTo("replay", TweenArgs().x(1).y(1).time(0.7).ease(Ease::easeOutElastic));
}

// Called when the camera's 20 s tween ends. A crash stops that tween, so the arrival does not
// follow it.
void s6::factoryArea() {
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
  // The panel slides back down from y -3.15 to -5.02, and "next" waits until it is there.
  moveTo("controller", thenHere("shwnext").x(0).y(-5.02).local().time(1).ease(Ease::easeOutBack));
}

void s6::shwnext() {
  scaleTo("next", TweenArgs().x(0.8).y(0.8).time(0.7).ease(Ease::easeOutElastic));
  playParticles("endtask");
  playSound("endtask");
}

void s6::tapReplay() { loadScene(kConvoyScene); }

void s6::next() { loadScene(kStorageTankValvesScene); }

DERRICK_COMPONENT(s6);

}  // namespace derrick
