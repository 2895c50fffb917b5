// Pointer and key input of one frame. Front ends (SDL, the play-script runner) queue events
// between frames; beginFrame() turns them into this frame's state. A press and a release
// that arrive within one frame are seen in two frames, so no tap is lost.
#pragma once

#include <optional>
#include <vector>

#include "platform/math.h"

namespace derrick {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;  // pixels of the scene frame, origin top left
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // Events, queued by the front ends.
  void mouseMoved(Vec2 position);
  void mouseButton(bool down, Vec2 position);
  void touch(int fingerId, TouchPhase phase, Vec2 position);
  void backKey(bool down);

  void beginFrame();
  void clear();

  // This frame's state.
  Vec2 mousePosition() const { return mouse_; }
  bool mouseHeld() const { return mouseHeld_; }
  bool mouseWentDown() const { return mouseDown_; }
  bool mouseWentUp() const { return mouseUp_; }
  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* touchById(int fingerId) const;
  bool backHeld() const { return backHeld_; }
  // The back key went down in this frame (held down, it counts once).
  bool backWentDown() const { return backDown_; }
  bool multiTouchEnabled = true;

  // The primary pointer: the first touch, else the mouse (drag components follow it).
  bool primaryWentDown() const;
  bool primaryHeld() const;
  bool primaryWentUp() const;
  Vec2 primaryPosition() const;
  // The finger of the primary pointer: the touch's id, or -1 for the mouse.
  int primaryFinger() const { return touchMode_ ? primaryFinger_.value_or(-1) : -1; }

 private:
  struct Event {
    enum Kind { MouseMove, MouseButton, TouchEvent, BackKey } kind;
    Vec2 position;
    bool down = false;
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
  };
  std::vector<Event> queue_;  // waiting for the frame that takes them, oldest first
  Vec2 mouse_;
  bool mouseHeld_ = false, mouseDown_ = false, mouseUp_ = false;
  std::vector<Touch> touches_;
  bool backHeld_ = false, backDown_ = false;
  std::optional<int> primaryFinger_;
  bool primaryDown_ = false, primaryUp_ = false, touchMode_ = false;
  Vec2 primaryLast_;
};

}  // namespace derrick
