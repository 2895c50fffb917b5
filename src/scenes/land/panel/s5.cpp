#include "scenes/land/panel/s5.h"

#include <string>

#include "kit/button_effect.h"
#include "kit/idle_hint.h"
#include "kit/sprite_button.h"
#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/layout_fields.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "scenes/land/collision_script.h"
#include "scenes/land/panel/rate_us.h"
#include "shell/game_manager.h"
#include "shell/scene_table.h"

namespace derrick {

DERRICK_COMPONENT(s5);

namespace {

constexpr int kSwitches = 10, kTyres = 2, kTires = 5;
constexpr Color kUsable{1, 1, 1, 1};

// The drilling vehicle stops over the well; the camera's height above the ground.
constexpr float kDiggerAtWellX = 5.92f, kDiggerOutX = 14, kDiggerY = 2.32f;
constexpr float kCameraY = 3.18f;
constexpr double kDiggerDriveTime = 3, kTyreTurnTime = 2;
constexpr double kHoldTime = 5;  // of holding, for each hole

// The pull-back shows the whole site; the move in ends on the loading place.
constexpr float kNearSize = Actions::kSceneViewSize, kWideSize = 6.3f;
constexpr double kZoomMoveTime = Actions::kZoomGlide;
constexpr float kLoadingPlaceX = -4.8f;

constexpr float kTankerAtPipeX = -5.37f, kTankerOutX = -13, kTankerY = 2.12f;
constexpr double kTankerDriveTime = 3, kTireTurnTime = 1.8, kFillTime = 5;

constexpr const char* kRateUsCheckKey = "rateUsCheck";

GameManager& gm() { return GameManager::Instance(); }

}  // namespace

const MethodTable& s5::methods() const {
  static const auto table = MethodTable::of<s5>({
      {"drillStops", &s5::drillStops},
      {"DownBtn", &s5::DownBtn},
      {"DownUp", &s5::DownUp},
      {"DownBtnCheck", &s5::DownBtnCheck},
      {"LeftBtn", &s5::LeftBtn},
      {"LeftUp", &s5::LeftUp},
      {"LeftBtnCheck", &s5::LeftBtnCheck},
      {"rePos", &s5::rePos},
      {"moveOut", &s5::moveOut},
      {"diggerOut", &s5::diggerOut},
      {"machineStops", &s5::machineStops},
      {"shwPopUp", &s5::shwPopUp},
      {"Btns", &s5::Btns},
      {"tapBtn", &s5::tapBtn},
      {"shwPump", &s5::shwPump},
      {"shwBtn", &s5::shwBtn},
      {"onBtn", &s5::onBtn},
      {"shwTanker", &s5::shwTanker},
      {"showValve", &s5::showValve},
      {"tapValve", &s5::tapValve},
      {"pourOil", &s5::pourOil},
      {"stopFilling", &s5::stopFilling},
      {"camZoomsOut", &s5::camZoomsOut},
      {"showRateUs", &s5::showRateUs},
      {"next", &s5::next},
  });
  return table;
}

void s5::configure(FieldReader& f) {
  f.readRef("rateUsBox", rateUsBox);
  f.readRef("nextButton", nextButton);
}

void s5::start() {
  beginSceneStart();
  digging = false;
  switchOff("DownBtn");
  switchOff("LeftBtn");
  disableButton("valve");
  disableButton("on");
  IdleHint::awaitNothing();  // the vehicle drives in
  moveTo("digger", thenHere("drillStops")
                       .x(kDiggerAtWellX)
                       .y(kDiggerY)
                       .time(kDiggerDriveTime)
                       .ease(Ease::linear));
  spinTyres(1080);  // driving in to the left
  for (int n = 1; n <= kSwitches; ++n) disableButton(numbered("btn", n));
  moveTo("cloud1",
         TweenArgs().x(-16.5).y(5).speed(1).delay(0.1).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud2",
         TweenArgs().x(-16.5).y(5).speed(1.1).delay(3).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud3",
         TweenArgs().x(-16.5).y(5).speed(1.2).delay(4).ease(Ease::linear).loop(Loop::loop));
  playSound("cranesound");
}

void s5::update() { beginFrame(); }

// --- Helpers ----------------------------------------------------------------------------

void s5::stopDrilling() {
  stopParticles("drills2");
  stopSound("drilling1");
}

// Let go (or at the bottom), the head stands still: the trigger handler turns it only
// while a dig button is held.
void s5::stopHead() {
  digging = false;
  need<Animator>(find("crusher"), "animation player").setEnabled(false);
}

void s5::spinTyres(float z) {
  for (int k = 1; k <= kTyres; ++k)
    rotateTo(numbered("tyre", k),
             TweenArgs().z(z).time(kTyreTurnTime).ease(Ease::linear).loop(Loop::loop));
}

void s5::spinTires(float z) {
  for (int k = 1; k <= kTires; ++k)
    rotateTo(numbered("tire", k),
             TweenArgs().z(z).time(kTireTurnTime).ease(Ease::linear).loop(Loop::loop));
}

void s5::randomHitBurstAt(const char* place) {
  playParticlesAt(numbered("hit", randomRange(1, 4)), find(place));
}

Camera& s5::siteCamera() { return need<Camera>(find("Main Camera"), "camera"); }

// --- The machine and the drilling vehicle -----------------------------------------------

void s5::drillStops() {
  stopSound("cranesound");
  for (int k = 1; k <= kTyres; ++k) stopTweens(numbered("tyre", k));
  switchOn("DownBtn");  // dimmed while the vehicle drove in, full now it can be held
  IdleHint::awaitPress("DownBtn");
}

// A press again resumes the rod's paused move: the same move asked for again is dropped,
// so the hole takes five seconds of holding in all.
void s5::DownBtn() {
  holeCheck = true;
  digging = true;
  resumeTweens("extension rod");
  resumeTweens("hole1");
  moveTo("extension rod",
         thenHere("DownBtnCheck").y(-1.42).local().time(kHoldTime).ease(Ease::linear));
}

void s5::DownUp() {
  pauseTweens("extension rod");
  pauseTweens("hole1");
  pauseTweens("Main Camera");
  stopDrilling();
  holeCheck = false;
  stopHead();
}

void s5::DownBtnCheck() {
  // The button goes with its collider, so its release never comes to clear the flag: a
  // hole step left pending would otherwise move the camera down again later.
  holeCheck = false;
  switchOff("DownBtn");
  stopHead();
  stopTweens("Main Camera");
  switchOn("LeftBtn");
  BoxCollider& second = colliderOf(find("col2"));
  second.setEnabled(true);
  second.isTrigger = true;
  showHint("rod2");
  stopDrilling();
  stopSound("cranesound");
  randomHitBurstAt("crusher");
  randomVoice();
  GameObject& first = find("col1");
  first.remove<BoxCollider>();
  first.remove<Rigidbody>();
  first.remove<CollisionScript>();
  log("end1");
  IdleHint::awaitPress("LeftBtn");
}

void s5::LeftBtn() {
  rotateTo("crusher", TweenArgs().z(-50.75).local().time(1).ease(Ease::linear));
  holeCheck = true;
  digging = true;
  resumeTweens("crusher");
  resumeTweens("hole2");
  moveTo("crusher",
         thenHere("LeftBtnCheck").x(-1.87).y(-5.71).local().time(kHoldTime).ease(Ease::linear));
}

void s5::LeftUp() {
  pauseTweens("crusher");
  pauseTweens("hole2");
  pauseTweens("Main Camera");
  stopDrilling();
  holeCheck = false;
  stopHead();
}

void s5::LeftBtnCheck() {
  holeCheck = false;  // as in DownBtnCheck: the camera is about to go back up
  switchOff("LeftBtn");
  stopHead();
  stopTweens("Main Camera");
  moveTo("crusher", thenHere("rePos").x(0).y(-4.37).local().time(4).ease(Ease::linear));
  stopDrilling();
  stopSound("cranesound");
  randomHitBurstAt("crusher");
  randomVoice();
  IdleHint::awaitNothing();
}

void s5::rePos() {
  hideHint("rod2");
  rotateTo("crusher", thenHere("moveOut").z(0).local().time(1).ease(Ease::linear));
}

void s5::moveOut() {
  moveTo("extension rod", TweenArgs().y(4.69).local().delay(0.5).time(3).ease(Ease::linear));
  moveTo("Main Camera", thenHere("diggerOut").y(kCameraY).local().time(3).ease(Ease::linear));
}

void s5::diggerOut() {
  need<Animator>(find("crusher"), "animation player").setEnabled(false);
  stopDrilling();
  moveTo("digger", thenHere("machineStops")
                       .x(kDiggerOutX)
                       .y(kDiggerY)
                       .time(kDiggerDriveTime)
                       .ease(Ease::linear));
  spinTyres(-1080);  // backing out to the right
  playSound("cranesound");
}

// --- The control panel and the pump -----------------------------------------------------

void s5::machineStops() {
  stopSound("cranesound");
  randomHitBurstAt("wellTop");
  randomVoice();
  for (int k = 1; k <= kTyres; ++k) stopTweens(numbered("tyre", k));
  moveTo("controller",
         thenHere("shwPopUp").x(6.4).y(-12).local().time(1).ease(Ease::easeInOutBack));
}

void s5::shwPopUp() {
  moveTo("pop up", thenHere("Btns").x(4.78).y(3.02).local().time(1).ease(Ease::easeOutBounce));
}

void s5::Btns() {
  enableButton("btn1");
  find("btn1").add<ButtonEffect>();
  scaleTo("btn1",
          TweenArgs().x(1.02).y(1.02).time(0.5).ease(Ease::easeOutSine).loop(Loop::pingPong));
  IdleHint::awaitPress("btn1");
}

void s5::tapBtn(int n) {
  ++btnNumber;
  const std::string tapped = numbered("btn", n);
  GameObject& done = find(tapped);
  done.remove<ButtonEffect>();
  done.setLocalScale({1, 1, 1});
  stopTweens(done);
  // The rocking stops wherever it is: the switch is set upright again.
  done.setLocalEulerAngles({0, 0, 0});
  if (btnNumber <= kSwitches) {
    const std::string offered = numbered("btn", btnNumber);
    disableButton(tapped);
    enableButton(offered);
    find(offered).add<ButtonEffect>();
    setColor(offered, kUsable);
    IdleHint::awaitPress(offered);
    return;
  }
  showHint("machine2");
  disableButton(tapped);
  log("finishd");
  IdleHint::awaitNothing();
  moveTo("pop up", thenHere("shwPump").x(16).y(3.02).local().time(1).ease(Ease::easeInOutElastic));
}

void s5::shwPump() {
  randomHitBurstAt("wellTop");
  randomVoice();
  scaleTo("machine1", thenHere("shwBtn").x(1).y(1).time(0.7).ease(Ease::easeOutElastic));
}

void s5::shwBtn() {
  enableButton("on");
  showHint("pointer1");
  IdleHint::awaitPress("on");
}

void s5::onBtn() {
  disableButton("on");
  hideHint("pointer1");
  IdleHint::awaitNothing();  // the camera takes over
  playParticles("steam1");
  playSound("steam1");
  randomHitBurstAt("on");
  randomVoice();
  startSequence(CamZoomOut());
}

// --- The zooms, the tanker and the way on -----------------------------------------------

// The pull-back over the whole site: the first moves in on the loading place after it,
// the second ends the scene.
Sequence s5::CamZoomOut() {
  return zoomOutTo({0, 0}, kWideSize, [this] {
    ++camChecking;
    playParticles("finalsteam");
    if (camChecking <= 1) {
      log("zoomed out");
      startSequence(CamZoomIn());
      return;
    }
    popNext(1);
    log("scene out");
  });
}

Sequence s5::CamZoomIn() {
  co_await wait(0.1);
  moveTo("Main Camera",
         TweenArgs().x(kLoadingPlaceX).y(kCameraY).time(kZoomMoveTime).ease(Ease::linear));
  while (siteCamera().orthographicSize > kNearSize) {
    co_await wait(0.01);
    camZoomIn += frameTime();
    siteCamera().orthographicSize = kWideSize - camZoomIn;
    co_await wait(0.001);
  }
  log("zoomed in");
  shwTanker();
  stopAllSequences();
  find("Main Camera").setLocalPosition({-4.81f, kCameraY, -10});
}

void s5::shwTanker() {
  moveTo("tanker", thenHere("showValve")
                       .x(kTankerAtPipeX)
                       .y(kTankerY)
                       .local()
                       .time(kTankerDriveTime)
                       .ease(Ease::linear));
  spinTires(-1080);  // driving in to the right
  playSound("tankerEngine");
}

void s5::showValve() {
  for (int k = 1; k <= kTires; ++k) stopTweens(numbered("tire", k));
  stopSound("tankerEngine");
  enableButton("valve");
  showHint("pointer2");
  IdleHint::awaitPress("valve");
}

void s5::tapValve() {
  disableButton("valve");
  hideHint("pointer2");
  IdleHint::awaitNothing();
  rotateTo("valve", thenHere("pourOil").z(1080).time(1).ease(Ease::linear));
}

void s5::pourOil() {
  playSound("water");
  playParticles("oil");
  callLater("stopFilling", kFillTime);
}

void s5::stopFilling() {
  randomHitBurstAt("tanker");
  randomVoice();
  stopParticles("oil");
  stopSound("water");
  moveTo("tanker", thenHere("camZoomsOut")
                       .x(kTankerOutX)
                       .y(kTankerY)
                       .local()
                       .time(kTankerDriveTime)
                       .ease(Ease::linear));
  spinTires(1080);  // backing out to the left
  playSound("tankerEngine");
}

void s5::camZoomsOut() {
  stopSound("tankerEngine");
  startSequence(CamZoomOut());
}

// The way on is "continue", which lies over "next": the box is offered on every odd call
// in a run, when there is a connection.
void s5::showRateUs() {
  GameManager& game = gm();
  ++game.currentaddnumber;
  Settings& settings = engine().settings();
  settings.setInt(kRateUsCheckKey, game.currentaddnumber);
  GameObject* box = resolve(rateUsBox);
  GameObject* way = resolve(nextButton);
  if (!box || !way) missing(object(), "rate-us box or way on");
  if (!app().networkReachable()) {
    log("Error. Check internet connection!");
    box->setActive(false);
    way->setActive(true);
    need<SpriteButton>(*way, "sprite button").setEnabled(true);
    IdleHint::awaitPress(way->name());
    return;
  }
  const int calls = settings.getInt(kRateUsCheckKey);
  // Rated once, the box is never offered again: the way on shows at once.
  if (calls % 2 == 1 && !RateUs::alreadyRated()) {
    log(std::to_string(game.currentaddnumber));
    need<SpriteButton>(*way, "sprite button").setEnabled(false);
    box->setActive(true);
    IdleHint::awaitNothingYet();  // the box is a grown-up's to answer
  } else {
    box->setActive(false);
    // Shown as well, as the offline way does: "continue" starts hidden.
    way->setActive(true);
    need<SpriteButton>(*way, "sprite button").setEnabled(true);
    IdleHint::awaitPress(way->name());
  }
  log("Network is ok!");
}

void s5::next() { loadScene(kConvoyScene); }

}  // namespace derrick
