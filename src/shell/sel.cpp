/*
 * Moves the scene on by operation names: a finished tween or a delayed call names its successor,
 * which methods() maps to a member. The sign's drop leads to shwSelection, the later button's pop
 * to Btns. tapSel stores the number and releases the loading bar that update steps, and barFull
 * reads the number to choose the load.
 */
#include "shell/sel.h"

#include "kit/idle_hint.h"
#include "platform/component_registry.h"
#include "platform/object_missing.h"
#include "platform/services.h"
#include "shell/scene_table.h"

namespace derrick {

DERRICK_COMPONENT(Sel);

int Sel::checkLevel = 0;

const MethodTable& Sel::methods() const {
  // A name given to thenHere or callLater needs its entry here.
  static const auto table = MethodTable::of<Sel>({
      {"shwSelection", &Sel::shwSelection},
      {"Btns", &Sel::Btns},
      {"playLand", &Sel::playLand},
      {"playSea", &Sel::playSea},
      {"tapSel", &Sel::tapSel},
      {"loadLandLevel", &Sel::loadLandLevel},
      {"loadSeaLevel", &Sel::loadSeaLevel},
      {"showad", &Sel::showad},
      {"home", &Sel::home},
  });
  return table;
}

void Sel::start() {
  beginSceneStart();
  loading.setWidth(0);
  // Checked here too, so a layout without the panel fails at start, not at the first tap.
  if (GameObject* panel = resolve(loading.Obj))
    panel->setActive(false);
  else
    throw ObjectMissing("the selection has no loading panel");
  moveTo("select", thenHere("shwSelection").x(0).y(1.45).local().time(1).ease(Ease::easeOutBounce));
  ads().showBanner();
}

void Sel::update() {
  beginFrame();
  loading.step(LoadingBar::Variant::Selection, [this] { barFull(); });
}

void Sel::shwSelection() {
  moveTo("select", TweenArgs().x(0.1).speed(0.2).ease(Ease::easeInOutSine).loop(Loop::pingPong));
  scaleTo("land", TweenArgs().x(1).y(1).time(0.7).delay(0.1).ease(Ease::easeOutElastic));
  // Land settles at 0.1 + 0.7 = 0.8 s, water at 0.4 + 0.7 = 1.1 s, so only water's tween calls
  // Btns: by then both pops are over and the pulses cannot overlap them.
  scaleTo("water", thenHere("Btns").x(1).y(1).time(0.7).delay(0.4).ease(Ease::easeOutElastic));
}

void Sel::Btns() {
  scaleTo("land",
          TweenArgs().x(1.02).y(0.95).time(0.5).ease(Ease::easeInOutSine).loop(Loop::pingPong));
  scaleTo("water",
          TweenArgs().x(1.02).y(0.95).time(0.5).ease(Ease::easeInOutSine).loop(Loop::pingPong));
  IdleHint::awaitEither("land", "water");
}

void Sel::playLand() { playParticles("hit1"); }
void Sel::playSea() { playParticles("hit2"); }

void Sel::tapSel(int num) {
  IdleHint::awaitNothing();  // the site is chosen
  // With both buttons off, a second tap cannot change checkLevel while the bar runs.
  disableButton("land");
  disableButton("water");
  if (GameObject* panel = resolve(loading.Obj))
    panel->setActive(true);
  else
    throw ObjectMissing("the selection has no loading panel");
  loading.isOk = true;
  checkLevel = num;
}

// A button laid out with another number gets the interstitial and no scene: the layout
// must number "land" 1 and "water" 2.
void Sel::barFull() {
  ads().showInterstitial();
  if (checkLevel == kLand)
    callLater("loadLandLevel", kLoadDelay);
  else if (checkLevel == kSea)
    callLater("loadSeaLevel", kLoadDelay);
}

void Sel::loadLandLevel() { loadScene(kLandDrillingScene); }
void Sel::loadSeaLevel() { loadScene(kShipPassageScene); }
void Sel::home() { loadScene(kMenuScene); }

}  // namespace derrick
