#include "scenes/sea/drilling/s12.h"

#include <string>

#include "kit/idle_hint.h"
#include "platform/component_registry.h"
#include "scenes/sea/drilling/s12_drag.h"
#include "shell/game_manager.h"
#include "shell/scene_table.h"

namespace derrick {

DERRICK_COMPONENT(s12);

namespace {
GameManager& gm() { return GameManager::Instance(); }
std::string pipeNamed(int k) { return "pipe" + std::to_string(k); }

constexpr int kPipes = 2;
// Every part goes down the well on the rod's line, below the ship's drill floor.
constexpr float kWellX = -5.08f;
constexpr float kCasingDepth = -4.48f;
constexpr float kFirstPipeDepth = -6.49f, kSecondPipeDepth = -2.53f;
// The rod's line seen from the ship: its bottom in the sea bed and its rest in the derrick.
constexpr float kRodX = -0.18f, kRodBottom = -4.45f, kRodTop = 4.38f;
// The camera follows the rod down, and comes back to look at the ship.
constexpr float kCameraDeepY = -2.18f, kCameraShipX = -4.77f, kCameraShipY = 3.15f;
// The panel stands at the bottom of the frame while the drill works, then slides out left.
constexpr float kPanelX = -0.17f, kPanelY = -3.29f, kPanelGoneX = -3.22f;
constexpr float kWholeView = 6.2f;  // the zoom ends once it shows all of this

TweenArgs pulse() {
  // The part breathes until it is carried to the ship.
  return TweenArgs().x(0.45).y(0.45).time(0.7).ease(Ease::easeOutElastic).loop(Loop::pingPong);
}
}  // namespace

const MethodTable& s12::methods() const {
  static const auto table = MethodTable::of<s12>({
      {"shwPipe", &s12::shwPipe},
      {"dragPipe", &s12::dragPipe},
      {"insertPipe", &s12::insertPipe},
      {"shwController", &s12::shwController},
      {"shwBtn", &s12::shwBtn},
      {"BtnDown", &s12::BtnDown},
      {"BtnUp", &s12::BtnUp},
      {"stopDigging", &s12::stopDigging},
      {"camPos", &s12::camPos},
      {"stopCrusher", &s12::stopCrusher},
      {"dragPipes", &s12::dragPipes},
      {"pipeMoves", &s12::pipeMoves},
      {"dragPipesAgain", &s12::dragPipesAgain},
      {"next", &s12::next},
  });
  return table;
}

void s12::start() {
  beginSceneStart();
  loading.onetime = false;
  holeCheck = false;         // a press left over from an earlier visit grows nothing
  IdleHint::awaitNothing();  // the ship comes in under the loading bar
  disableButton("Btn");
  gm().pipeCount = 0;
  moveTo("ship", thenHere("shwPipe").x(-4.9).y(2.6).local().speed(2).ease(Ease::linear));
  moveTo("cloud1",
         TweenArgs().x(-58.4).y(1.8).speed(1).delay(0.1).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud2",
         TweenArgs().x(-55.2).y(1.8).speed(1).delay(3).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud3", TweenArgs().x(-62).y(1.8).speed(1).delay(4).ease(Ease::linear).loop(Loop::loop));
  loading.begin();
}

void s12::update() {
  beginFrame();
  loading.step(LoadingBar::Variant::SceneStart);
}

// --- The casing pipe -----------------------------------------------------------------------

void s12::shwPipe() {
  stopSound("shipsound");
  scaleTo("ironpipe", thenHere("dragPipe").x(0.5).y(0.5).time(0.7).ease(Ease::easeOutElastic));
}

void s12::dragPipe() {
  GameObject& pipe = find("ironpipe");
  addComponent<s12_drag>(pipe);
  scaleTo(pipe, pulse());
  IdleHint::awaitDrag("ironpipe", "shipCol");
}

void s12::insertPipe() {
  IdleHint::awaitNothing();  // the casing sinks to the sea bed
  moveTo("ironpipe", thenHere("shwController")
                         .x(kWellX)
                         .y(kCasingDepth)
                         .local()
                         .time(2)
                         .delay(0.5)
                         .ease(Ease::linear));
  scaleTo("ironpipe", TweenArgs().x(0.8).y(1).time(2).delay(0.5).ease(Ease::linear));
}

void s12::shwController() {
  find("ironpipe").setLocalPosition({kWellX, kCasingDepth, 0});
  moveTo("controller",
         thenHere("shwBtn").x(kPanelX).y(kPanelY).local().time(1).ease(Ease::easeOutBounce));
}

void s12::shwBtn() {
  enableButton("Btn");
  IdleHint::awaitPress("Btn");
}

// --- The drill ----------------------------------------------------------------------------

void s12::BtnDown() {
  IdleHint::awaitNothingYet();  // the child is holding the button
  holeCheck = true;
  resumeTweens("extension rod");
  moveTo("extension rod",
         thenHere("stopDigging").x(kRodX).y(kRodBottom).local().speed(1).ease(Ease::linear));
  resumeTweens("Main Camera");
  moveTo("Main Camera", TweenArgs().y(kCameraDeepY).local().speed(1).ease(Ease::linear));
  // The draw-works hum while the rod goes down.
  playSoundUnlessPlaying("winch");
}

void s12::BtnUp() {
  stopSound("drilling1");
  stopSound("winch");
  pauseTweens("extension rod");
  pauseTweens("Main Camera");
  pauseTweens("hole");
  holeCheck = false;
  IdleHint::awaitPress("Btn");  // half way down: hold it again
}

// The button goes dead with its collider, so a finger still on it sends no late release
// that would pause the rod's way back up.
void s12::stopDigging() {
  IdleHint::awaitNothing();
  stopSound("winch");
  stopSound("drilling1");
  randomVoice();
  playSound("hit2");
  playParticlesAt("hit2", find("crusher"));
  moveTo("controller",
         thenHere("camPos").x(kPanelGoneX).y(kPanelY).local().time(1).ease(Ease::easeInOutElastic));
  switchOff("Btn");
  holeCheck = false;
}

void s12::camPos() {
  resumeTweens("extension rod");
  moveTo("extension rod",
         thenHere("stopCrusher").x(kRodX).y(kRodTop).local().speed(1.2).ease(Ease::linear));
  resumeTweens("Main Camera");
  moveTo("Main Camera",
         TweenArgs().x(kCameraShipX).y(kCameraShipY).local().speed(1).ease(Ease::linear));
  find("controller").setParent(&find("s12"), true);
  playSound("winch");
}

void s12::stopCrusher() {
  need<Animator>(find("crusher"), "animator").setEnabled(false);
  stopSound("winch");
  scaleTo("pipe1", TweenArgs().x(0.5).y(0.5).time(0.7).delay(0.1).ease(Ease::easeOutElastic));
  scaleTo("pipe2",
          thenHere("dragPipes").x(0.5).y(0.5).time(0.7).delay(0.3).ease(Ease::easeOutElastic));
}

// --- The two pipes ------------------------------------------------------------------------

void s12::dragPipes() {
  const int k = ++gm().pipeCount;
  if (k > kPipes) {
    log("finished");
    IdleHint::awaitNothing();  // the camera takes over
    startSequence(CamZoomOut());
    return;
  }
  GameObject& pipe = find(pipeNamed(k));
  addComponent<s12_drag>(pipe);
  scaleTo(pipe, pulse());
  IdleHint::awaitDrag(pipeNamed(k), "shipCol");
}

float s12::wellDepthOf(int pipe) { return pipe < 2 ? kFirstPipeDepth : kSecondPipeDepth; }

void s12::pipeMoves() {
  IdleHint::awaitNothing();  // the pipe sinks into the well
  const int k = gm().pipeCount;
  const std::string name = pipeNamed(k);
  moveTo(name,
         thenHere("dragPipesAgain").x(kWellX).y(wellDepthOf(k)).local().time(4).ease(Ease::linear));
  scaleTo(name, TweenArgs().x(1).y(1).time(4).ease(Ease::linear));
}

void s12::dragPipesAgain() {
  const int k = gm().pipeCount;
  find(pipeNamed(k)).setLocalPosition({kWellX, wellDepthOf(k), 0});
  dragPipes();
}

// The camera glides back to the origin while it zooms out over the ship and the well.
Sequence s12::CamZoomOut() {
  return zoomOutTo({0, 0}, kWholeView, [] {
    log("scene end");
    popNext(0.8f);
  });
}

void s12::next() { loadScene(kRigAssemblyScene); }

}  // namespace derrick
