// The sprite button: every tappable control of the game.
//
// A press that starts on the button (its own collider hit, nothing in front of it) sends
// TouchDown to the target at once; a press that ends over the button sends TouchUp; both
// carry ObjectNumber when it is not 0. While held the button grows to targetScale; after a
// completed press it shows its pressed frame for pressedWaitTime. Disabling the button stops
// new presses; a press in progress still completes, unless its collider went off too: then
// the finger is no longer over the button and no TouchUp comes. A new press starts only
// once the last press routine has ended.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kit/script.h"

namespace derrick {

class SpriteButton : public Script {
 public:
  using Listeners = std::vector<std::function<void()>>;

  ObjectId viewCamera;
  int ObjectNumber = 0;
  std::string buttonDownSprite, buttonUpSprite, buttonPressedSprite;
  int buttonDownSpriteId = -1, buttonUpSpriteId = -1, buttonPressedSpriteId = -1;
  std::string buttonDownSound, buttonUpSound, buttonPressedSound;
  ObjectId targetObject;
  std::string TouchDown, TouchUp;
  Listeners ButtonPressedEvent, ButtonAutoFireEvent, ButtonDownEvent, ButtonUpEvent;
  bool buttonDown = false;
  float targetScale = 1.1f;
  float scaleTime = 0.05f;
  float pressedWaitTime = 0.3f;

  void start() override;
  void onEnable() override { buttonDown = false; }
  void preUpdate() override;
  void configure(FieldReader& f) override;
  void check(LayoutChecker& checker) const override;
  // Held, the button and everything on it grow to targetScale.
  float growth(const GameObject&) const override { return std::max(1.0f, targetScale); }

 protected:
  // Hidden while held: the press ends with the object, and the held look goes with it.
  void objectHidden() override;

 private:
  Sequence press(int finger);
  bool scaleStep(const Vec3& base, float from, float to, float elapsed);
  bool hitsOwnCollider(Vec2 screen, std::optional<float>* distance = nullptr) const;
  bool startsOnButton(Vec2 screen) const;
  void send(const std::string& method) const;
  void playClip(const std::string& clip);
  void showFrame(int id);
  static void notify(const Listeners& l);
  Camera* camera_() const;

  bool over_ = false;
  Vec3 restScale_{1, 1, 1};  // the scale S of the press in progress
};

}  // namespace derrick
