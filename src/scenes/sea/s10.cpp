#include "scenes/sea/s10.h"

#include "kit/left_arrow_effect.h"
#include "platform/layout.h"
#include "shell/scene_table.h"

namespace derrick {

namespace {
// The ship's two places on the camera, one per lane.
constexpr Vec3 kLowerLane{-0.33f, -1.47f, 6};
constexpr Vec3 kUpperLane{-0.33f, -0.1f, 6};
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
  moveTo("Main Camera", thenHere("stopShip").x(-47).y(0).local().speed(1).ease(Ease::linear));
  // The clouds drift for the whole visit, also after a crash.
  moveTo("cloud1",
         TweenArgs().x(-58.4).y(1.8).speed(1).delay(0.1).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud2",
         TweenArgs().x(-55.2).y(1.8).speed(1).delay(3).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud3", TweenArgs().x(-62).y(1.8).speed(1).delay(4).ease(Ease::linear).loop(Loop::loop));
}

void s10::DownBtn() { find("ship").setLocalPosition(kLowerLane); }

void s10::UpBtn() { find("ship").setLocalPosition(kUpperLane); }

void s10::stopShip() {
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

void s10::btnEffect() { need<LeftArrowEffect>(find("next"), "LeftArrowEffect").setEnabled(true); }

void s10::stopAll() {
  scaleTo("replay", TweenArgs().x(1).y(1).time(0.7).ease(Ease::easeOutElastic));
}

void s10::tapReplay() { loadScene(kShipPassageScene); }

void s10::next() { loadScene(kSeaSignalSurveyScene); }

DERRICK_COMPONENT(s10);

}  // namespace derrick
