// The sprite button: every tappable control of the game.
//
// A press that lands on the button (the engine's pointer route finds nothing in front of
// it) is answered in that same frame: its down sound plays and its face darkens, and it
// grows to targetScale; then TouchDown goes to the target. A press that ends over the
// button sends TouchUp; both carry ObjectNumber when it is not 0. After a completed press
// the button shows its pressed frame for pressedWaitTime. Disabling the button stops new
// presses; a press in progress still completes, unless its collider went off too: then the
// finger is no longer over the button and no TouchUp comes.
//
// A new press is taken once the last press routine has ended, so two taps closer than the
// pressed look count once; a finger that landed in that time and is still held on the
// button when it is ready again is taken then (a hold right after a tap is not lost).
//
// A hold control ("hold": true; it has both messages) drives something while it is held:
// the finger sliding off it lets go (TouchUp goes at once) and sliding back on presses it
// again (TouchDown), so nothing it drives runs on with no finger on it.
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
  bool hold = false;  // a hold control: leaving it lets go of what it drives

  // How dark a pressed face is drawn, and how long a press shows it at the least (a tap
  // lasts two frames).
  static constexpr float kPressedShade = 0.75f;
  static constexpr float kShortestLook = 0.12f;

  void start() override;
  void onEnable() override;
  void onPressBegan(int finger) override;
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
  bool hitsOwnCollider(Vec2 screen) const;
  bool fingerAt(int finger, Vec2& at) const;
  bool colliderOn() const;
  void darken(bool on);
  void send(const std::string& method) const;
  void playClip(const std::string& clip);
  void showFrame(int id);
  static void notify(const Listeners& l);
  Camera* camera_() const;

  bool over_ = false;
  bool driving_ = false;        // a hold control's TouchDown went and its TouchUp not yet
  Vec3 restScale_{1, 1, 1};     // the scale S of the press in progress
  std::optional<int> waiting_;  // a finger that landed while the last press was not done
  double darkSince_ = 0;        // real time the face went dark
};

}  // namespace derrick
