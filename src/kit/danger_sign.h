// A warning that something is coming (prefabs/danger-sign.json): a red sign that fades in,
// blinks and swells gently while the scene says the danger is near, and fades away when it
// is past. The scene places it (on the lane, over the rock) and tells it every frame.
//
//   need<DangerSign>(find("warnUpper"), "DangerSign").warn(carComing);
#pragma once

#include "kit/script.h"

namespace derrick {

class DangerSign : public Script {
 public:
  void warn(bool on) { on_ = on; }
  bool warning() const { return on_; }
  // How much of it shows now, 0 to 1 (before the blink).
  float shown() const { return shown_; }

  void start() override;
  void update() override;

 private:
  void pose();
  bool on_ = false;
  float shown_ = 0;
  float blink_ = 0;
};

}  // namespace derrick
