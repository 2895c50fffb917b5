// SDL's pointer and key events into the engine's Input, the path the play-script runner
// uses too. Each press is handled once: SDL's mouse events made from touches are dropped,
// since the touch itself arrives as a finger. A press that starts in the letterbox bars is
// not a tap on the scene, and nothing of that press reaches the game.
#pragma once

#include <SDL.h>

#include <map>

#include "platform/input.h"
#include "platform/sdl/letterbox.h"

namespace derrick {

class EventInput {
 public:
  explicit EventInput(Input& input) : input_(input) {}

  // The geometry of the window now: its size in points (mouse events), in pixels (the
  // renderer), the scene frame in pixels and the frame's own size (engine.screenSize).
  void setGeometry(Vec2 windowPoints, Vec2 outputPixels, const FrameRect& frame, Vec2 frameSize);
  // True when the event was pointer or back-key input.
  bool handle(const SDL_Event& e);
  // The app left the foreground: fingers are cancelled, the mouse and the back key let go.
  void cancelAll();
  // Fingers on the scene now.
  size_t fingersDown() const { return fingers_.size(); }

 private:
  Vec2 fromMouse(int x, int y) const;
  Vec2 fromFinger(float x, float y) const;
  std::optional<Vec2> onFrame(Vec2 output) const;
  Vec2 clamped(Vec2 output) const;
  int freeFingerId() const;

  Input& input_;
  Vec2 window_{1200, 800}, output_{1200, 800}, frameSize_{1200, 800};
  FrameRect frame_{0, 0, 1200, 800};
  bool mouseDown_ = false;
  bool backDown_ = false;
  std::map<SDL_FingerID, int> fingers_;  // SDL finger -> the game's finger id
  std::map<SDL_FingerID, Vec2> last_;
};

}  // namespace derrick
