#include "platform/input.h"

#include <algorithm>

namespace derrick {

void Input::mouseMoved(Vec2 p) { queue_.push_back({Event::MouseMove, p}); }
void Input::mouseButton(bool down, Vec2 p) {
  Event e{Event::MouseButton, p};
  e.down = down;
  queue_.push_back(e);
}
void Input::touch(int finger, TouchPhase phase, Vec2 p) {
  Event e{Event::TouchEvent, p};
  e.finger = finger;
  e.phase = phase;
  queue_.push_back(e);
}
void Input::backKey(bool down) {
  Event e{Event::BackKey, {}};
  e.down = down;
  queue_.push_back(e);
}

void Input::beginFrame() {
  mouseDown_ = mouseUp_ = false;
  // Touches that ended last frame are gone; the others stand still unless they move.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::Ended ||
                                         t.phase == TouchPhase::Canceled;
                                }),
                 touches_.end());
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary;

  // Take events until one would undo what this frame already saw (a release after a press
  // of the same frame): that one waits for the next frame.
  bool backPressed = false;
  backDown_ = false;
  size_t taken = 0;
  for (; taken < queue_.size(); ++taken) {
    const Event e = queue_[taken];
    if (e.kind == Event::MouseButton) {
      if ((!e.down && mouseDown_) || (e.down && mouseUp_)) break;
      mouse_ = e.position;
      mouseHeld_ = e.down;
      (e.down ? mouseDown_ : mouseUp_) = true;
    } else if (e.kind == Event::MouseMove) {
      mouse_ = e.position;
    } else if (e.kind == Event::BackKey) {
      // A press and its release between two frames (a quick tap of the key, a slow page)
      // is still one frame of the key held.
      if (!e.down && backPressed) break;
      // Let go and pressed again between two frames: a new press all the same.
      if (e.down && !backHeld_) backDown_ = true;
      backPressed = backPressed || e.down;
      backHeld_ = e.down;
    } else {
      auto it = std::find_if(touches_.begin(), touches_.end(),
                             [&](const Touch& t) { return t.fingerId == e.finger; });
      if (e.phase == TouchPhase::Began) {
        if (it != touches_.end()) break;
        touches_.push_back({e.finger, e.position, TouchPhase::Began});
      } else if (it == touches_.end()) {
        // a move or end of a touch we never saw begin
      } else if (it->phase == TouchPhase::Began && e.phase != TouchPhase::Moved) {
        break;
      } else {
        it->position = e.position;
        if (it->phase != TouchPhase::Began || e.phase != TouchPhase::Moved) it->phase = e.phase;
      }
    }
  }
  // Erased from a list that keeps its room: a finger moving every frame allocates nothing.
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(taken));

  // The primary pointer follows the first finger that went down, else the mouse.
  primaryDown_ = primaryUp_ = false;
  touchMode_ = !touches_.empty();
  if (primaryFinger_) {
    const Touch* t = touchById(*primaryFinger_);
    if (t) primaryLast_ = t->position;
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
      primaryUp_ = true;
      primaryFinger_.reset();
      touchMode_ = true;
    }
  } else {
    for (const Touch& t : touches_)
      if (t.phase == TouchPhase::Began) {
        primaryFinger_ = t.fingerId;
        primaryLast_ = t.position;
        primaryDown_ = true;
        break;
      }
  }
}

void Input::clear() {
  queue_.clear();
  touches_.clear();
  mouseHeld_ = mouseDown_ = mouseUp_ = false;
  backHeld_ = backDown_ = false;
  primaryFinger_.reset();
}

const Touch* Input::touchById(int finger) const {
  for (const Touch& t : touches_)
    if (t.fingerId == finger) return &t;
  return nullptr;
}

bool Input::primaryWentDown() const { return touchMode_ ? primaryDown_ : mouseDown_; }
bool Input::primaryWentUp() const { return touchMode_ ? primaryUp_ : mouseUp_; }
bool Input::primaryHeld() const { return touchMode_ ? primaryFinger_.has_value() : mouseHeld_; }
Vec2 Input::primaryPosition() const { return touchMode_ ? primaryLast_ : mouse_; }

}  // namespace derrick
