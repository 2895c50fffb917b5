// The idle hint: a friendly hand that shows a child who has stopped playing what to do
// next. The scene script says what it waits for, at the moments that change it:
//
//   IdleHint::awaitPress("valve");         // tap or hold this button
//   IdleHint::awaitPressNow("UpBtn");      // the same, shown at once: it avoids a danger
//   IdleHint::awaitDrag("drill", "col1");  // carry this thing to that place
//   IdleHint::awaitEither("land", "water"); // a choice: press one or the other
//   IdleHint::awaitNothingYet();           // the player's turn, but nothing to show now
//   IdleHint::awaitNothing();              // the scene itself is moving
//
// The patience runs while the scene waits for the player and nobody touches the screen:
// the first touch anywhere takes the hand away and starts it over, and so does the scene
// moving by itself (awaitNothing); going from one step straight to another keeps it
// running, and repeating a step changes nothing. Once kPatience seconds have passed, the
// hand appears on the thing and travels to its target, or presses the button, calmly and
// again and again; for a choice it presses one button, then the other, round by round.
//
// It is an object of its own (prefabs/idle-hint.json, named "idleHint"): no collider, drawn
// above the scene (sorting order 96) and below dialogs and panels (100 and up). It shows
// only what a finger could do now: a thing on screen, not under something in front of it
// (a dialog's backdrop, the loading panel), a button that is enabled and a thing that
// carries its drag component. While the scene's own hint hand is up, it brings no second
// hand: only its ring spreads, on the thing to press or to pick up.
//
// Two things bring the hand at once, whatever the quiet time: a press that takes the player
// out of a danger that is near (awaitPressNow: shown as soon as the scene warns of it, and
// again right after every touch while the danger lasts), and a touch on something that
// cannot act now (showNow: once the finger is up, the hand shows what can).
//
// A scene that says what it waits for must carry the hint; one that does not is a fault.
#pragma once

#include <string_view>

#include "kit/script.h"

namespace derrick {

class IdleHint : public Script {
 public:
  static constexpr float kPatience = 4.0f;  // seconds without progress before the hand
  static constexpr const char* kObjectName = "idleHint";
  static constexpr float kTravel = 1.2f;  // seconds the hand takes to carry a thing

  enum class Kind { Nothing, Later, Press, Drag, Either };
  struct Step {
    Kind kind = Kind::Nothing;
    ObjectId thing;
    ObjectId target;   // where the thing goes; for a choice, the other button
    bool now = false;  // shown at once, without the patience
    friend bool operator==(const Step&, const Step&) = default;
  };

  // What the scene waits for now (objects looked up by name when it says so).
  static void awaitPress(std::string_view button);
  static void awaitPressNow(std::string_view button);
  static void awaitDrag(std::string_view thing, std::string_view target);
  static void awaitEither(std::string_view button, std::string_view other);
  static void awaitNothingYet();
  static void awaitNothing();
  // The player touched something that cannot act now: show what can, without the patience.
  static void showNow();

  void waitFor(Step step);
  const Step& step() const { return step_; }
  bool showing() const { return showing_; }
  // For a finger that follows the hand (play scripts): what it shows now, the button it
  // presses or the thing it carries (none while it is not on show), and whether it is
  // down on the button in this moment of its round.
  GameObject* pointsAt() const;
  bool pressingNow() const;

  void start() override;
  void update() override;

 private:
  static IdleHint* inScene(std::string_view waitingFor);
  static Step stepOf(Kind kind, std::string_view thing, std::string_view target);
  bool canDoNow(const GameObject& thing, const GameObject* target) const;
  // The button of a choice to press in this round: each round the other one, unless only
  // one of them can be pressed now.
  GameObject* choiceNow() const;
  void hide();
  bool sceneHandShown() const;
  void showPress(const Vec3& at, float t, bool ringOnly);
  void showDrag(const Vec3& from, const Vec3& to, float t);
  void pose(const Vec3& at, float alpha, float squeeze, float ring);
  // Turns the hand so that all of it stays on screen over a point this low (world y).
  void lean(float lowestY);

  Step step_;
  float idle_ = 0;   // seconds without progress
  float cycle_ = 0;  // seconds into the hand's motion
  bool showing_ = false;
  bool hurry_ = false;  // showNow: the next quiet frame shows the hand
  Vec3 hover_{};        // from the fingertip to where the hand waits before it presses
  float ringSize_ = 1;  // the ring's laid-out scale: the largest it is drawn at
};

}  // namespace derrick
