/*
 * Runs the closing drive as a chain in which the end of one movement calls the next method by
 * name: the cars stop, two buttons slide in, and the second button's arrival sends the cars on.
 * The loading bar is independent of that chain; start begins it and update steps it each frame.
 * Leaving by either button shows a banner before the scene changes.
 */
#include "scenes/refinery/finale/s15_final.h"

#include <string>

#include "kit/idle_hint.h"
#include "platform/component_registry.h"
#include "platform/services.h"
#include "shell/scene_table.h"

namespace derrick {

DERRICK_COMPONENT(s15_final);

const MethodTable& s15_final::methods() const {
  static const auto table = MethodTable::of<s15_final>({
      {"shwBtns", &s15_final::shwBtns},
      {"Btns", &s15_final::Btns},
      {"stopCars", &s15_final::stopCars},
      {"home", &s15_final::home},
      {"replay", &s15_final::replay},
      {"rate", &s15_final::rate},
  });
  return table;
}

void s15_final::start() {
  loading.onetime = false;
  beginSceneStart();
  moveTo("cars", thenHere("shwBtns").x(14.66).y(0).local().speed(2).ease(Ease::linear));
  spinTyres();
  moveTo("cloud1",
         TweenArgs().x(-58.4).y(2.5).speed(1).delay(0.1).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud2",
         TweenArgs().x(-55.2).y(2.5).speed(1.1).delay(3).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud3",
         TweenArgs().x(-62).y(2.5).speed(1.2).delay(4).ease(Ease::linear).loop(Loop::loop));
  loading.begin();
}

void s15_final::update() {
  beginFrame();
  loading.step(LoadingBar::Variant::SceneStart);
}

// The looped spin does not end by itself, so each stretch of driving needs a stopTyres when the
// cars arrive.
void s15_final::spinTyres() {
  for (int k = 1; k <= kTyres; ++k)
    rotateTo("tyre" + std::to_string(k),
             TweenArgs().z(-1080).local().speed(200).ease(Ease::linear).loop(Loop::loop));
}

void s15_final::stopTyres() {
  for (int k = 1; k <= kTyres; ++k) stopTweens("tyre" + std::to_string(k));
}

void s15_final::shwBtns() {
  stopTyres();
  moveTo("home",
         TweenArgs().x(8.66).y(1.27).local().time(0.7).delay(0.1).ease(Ease::easeInOutBack));
  // This move carries the callback because it finishes last: 0.4 + 0.7 = 1.1 s, against 0.1 + 0.7
  // = 0.8 s for home.
  moveTo("replay",
         thenHere("Btns").x(8.66).y(0.21).local().time(0.7).delay(0.4).ease(Ease::easeInOutBack));
  celebrate();
}

void s15_final::Btns() {
  IdleHint::awaitEither("replay", "home");  // both are there now; the game never takes them away
  moveTo("cars", thenHere("stopCars").x(24.62).y(0).local().speed(2).ease(Ease::linear));
  spinTyres();
}

void s15_final::stopCars() { stopTyres(); }

void s15_final::home() {
  ads().showBanner();
  loadScene(kMenuScene);
}

void s15_final::replay() {
  ads().showBanner();
  loadScene(kSelectionScene);
}

}  // namespace derrick
