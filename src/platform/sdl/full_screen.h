// Whether the window fills the screen: the player's key (F11, Alt+Enter) and the game's own
// wish both decide, whichever changed last. The menu asks for "full screen off" at every
// visit; when that is no change, it does not undo the player's choice.
#pragma once

namespace derrick {

class FullScreenChoice {
 public:
  explicit FullScreenChoice(bool gameWish) : game_(gameWish), want_(gameWish) {}
  void playerToggle() { want_ = !want_; }
  // The game's wish of this frame; returns whether the window should fill the screen.
  bool follow(bool gameWish) {
    if (gameWish != game_) want_ = game_ = gameWish;
    return want_;
  }

 private:
  bool game_, want_;
};

}  // namespace derrick
