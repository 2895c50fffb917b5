// The exit dialog of the main menu: the back key slides it in over the menu (and over the
// privacy panel, which it lies in front of) while its dim ("ExitDim", an object of its own)
// fades in behind it; yes quits, no parks it off screen, rate parks it and asks to rate.
#pragma once

#include "shell/scene_script.h"

namespace derrick {

class ExitDialog : public Script {
 public:
  static constexpr double kSlideTime = 0.3;
  static constexpr float kParkedX = 10;
  static constexpr const char* kBackdrop = "ExitDim";

  // The back key may open the dialog.
  static bool exitcheck;

  const MethodTable& methods() const override;
  void start() override { exitcheck = true; }
  void update() override;

  void BtnYes();
  void BtnNo();
  void BtnRate();

 private:
  void slideTo(float x);
  void fadeBackdrop();
};

}  // namespace derrick
