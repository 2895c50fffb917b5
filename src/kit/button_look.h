// The look of a control that can or cannot be used now, for the shared buttons and valves
// (prefabs/hold-button.json, prefabs/valve.json): while its sprite button is enabled it
// shows its "on" frame and a soft glow breathes around it; disabled, it shows its "off"
// frame, greyed, its glyph faded and no glow. A disabled button takes no press, so a tap
// on it gives no sound either.
//
// An optional glyph is drawn by the child "glyph": an arrow "up", "down", "left" or
// "right", or the round "press" mark of a button to hold. The child "glow", if there
// is one, is the glow. Both follow the button's own alpha, so a script that hides the
// button by its colour hides all of it, and its sorting order (the glyph just in front,
// the glow just behind).
//
//   {"prefab": "hold-button", "name": "DownBtn",
//    "components": [{"type": "ButtonLook", "glyph": "down"},
//                   {"type": "SpriteButton", "targetObject": "s10", "TouchDown": "DownBtn"}]}
#pragma once

#include <string>

#include "kit/script.h"

namespace derrick {

class SpriteButton;

class ButtonLook : public Script {
 public:
  std::string glyph;  // "", "up", "down", "left", "right", "press"

  void configure(FieldReader& f) override;
  void check(LayoutChecker& checker) const override;
  void start() override;
  void update() override;

 private:
  GameObject* childNamed(const char* name) const;
  int shown_ = -1;  // the frame shown: 1 on, 0 off
  float breath_ = 0;
};

}  // namespace derrick
