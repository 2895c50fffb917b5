// The grown-up's way out of a scene: a small home button in a corner of the scene's 3:2
// frame, in front of everything the scene shows, that leads to the site selection
// (prefabs/home-button.json). A child who taps it by chance only makes it ask: a ring
// beats around it for kAskTime seconds, and nothing else happens. A second tap in that
// time, or holding the button down for kHoldTime (the ring closes in as it is held), goes
// to the selection. The back key (Escape, a phone's back button or gesture) asks and
// confirms the same way: pressed once it asks, pressed again while the ring beats it goes.
// While a service's dialog is up (the rate prompt, an interstitial) the key is the
// dialog's, not the scene's.
//
// The button keeps its place and its size on screen whatever the scene's camera does: it
// rides on the main camera. The scene is left as any scene is, everything of it ending
// with it, so the next visit starts it afresh; the music, kept across scenes, plays on.
//
//   {"prefab": "home-button"}
//   {"prefab": "home-button", "components": [{"type": "HomeButton", "corner": "top-right"}]}
#pragma once

#include "kit/script.h"

namespace derrick {

class HomeButton : public Script {
 public:
  static constexpr float kAskTime = 3;        // seconds the question stands
  static constexpr float kHoldTime = 1;       // seconds of holding that go at once
  static constexpr float kMargin = 0.5f;      // from the frame's edges to the button's centre
  static constexpr float kDesignSize = 3.2f;  // the camera size the button is drawn for

  enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };
  Corner corner = Corner::TopLeft;

  void configure(FieldReader& f) override;
  void check(LayoutChecker& checker) const override;
  void start() override;
  void update() override;
  float growth(const GameObject& drawn) const override;

  bool asking() const;

 private:
  GameObject* child(const char* name) const;
  void follow();
  void ask();
  void leave();
  void pressed();
  void showRing();

  double askedUntil_ = -1;  // game time the question stands until
  bool holding_ = false;
  float held_ = 0;
  bool leaving_ = false;
};

}  // namespace derrick
