// Scene 8, the storage tanks: the tanker arrives at the plant and the camera pans to three
// valves, opened in order. The first fills the storage tank (its crude oil rises step by
// step); the camera pans on to the second, which sets the plant working (steam, the
// wobbling smoke cap, the working light, a second oil flow); four seconds later the third
// is offered, and opening it ends the task. The scene asks the rate prompt to show itself
// as it starts and counts one rate event as it is left.
//
// What the scene waits for, for the idle hint: the valve on offer; at the end, "next".
#pragma once

#include "shell/scene_script.h"

namespace derrick {

class s7 : public SceneScript {
 public:
  // The tank's oil, in art pixels of "crude_oil" (the sprite is drawn at 0.01 scale).
  static constexpr float kOilWidth = 413;
  static constexpr float kOilFull = 544;  // the level rises until it is no longer below this
  static constexpr float kOilStep = 5;

  void start() override;
  void update() override { beginFrame(); }
  const MethodTable& methods() const override;

  void stopTanker();
  void shwBtns();
  void valveBtn(int n);
  void fillTank(int n);
  void shwValve2();
  void lastValve();
  void next();

  Sequence tankFilling();
  // A blinking light; nothing in the scene starts it (the working light has its own
  // animation), so it is kept for a layout that wants it.
  Sequence lightOn();

 private:
  void openPlant();
  void finish();
};

}  // namespace derrick
