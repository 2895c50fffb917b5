// The look of a control that can or cannot be used now, for the shared buttons and valves
// (prefabs/hold-button.json, prefabs/valve.json): while it can be pressed (its sprite button
// and its collider both enabled) it shows its "on" frame and a soft glow breathes around
// it; otherwise it shows its "off" frame, greyed, its glyph faded and no glow. Such a button
// takes no press, so a tap on it gives no sound either.
//
// An optional glyph is drawn by the child "glyph": an arrow "up", "down", "left" or
// "right", or the round "press" mark of a button to hold. The child "glow", if there
// is one, is the glow. Both follow the button's own alpha, so a script that hides the
// button by its colour hides all of it, and its sorting order (the glyph just in front,
// the glow just behind). A scene can urge the button the player should press now (the one
// that takes a vehicle out of danger): its glow then beats fast, bright and wide.
//
// With `dimmed` below 1 a control that cannot be used is drawn at that alpha as well, and at
// full strength again once it can (the button's own alpha is set only when it changes
// between the two, so a script may still hide it by its colour). The look changes in the
// frame the control is switched: the kit's enableButton, disableButton, enableCollider and
// disableCollider show it at once.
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
  float dimmed = 1;   // the button's alpha while it cannot be used

  void configure(FieldReader& f) override;
  void check(LayoutChecker& checker) const override;
  // An urged button's glow beats larger.
  float growth(const GameObject& drawn) const override;
  void start() override;
  void update() override;
  void urge(bool on) { urged_ = on; }
  bool urged() const { return urged_; }
  // Shows at once whether the control can be used now.
  void refresh();

 private:
  GameObject* childNamed(const char* name) const;
  bool usable() const;
  int shown_ = -1;  // the frame shown: 1 on, 0 off
  float breath_ = 0;
  bool urged_ = false;
};

}  // namespace derrick
