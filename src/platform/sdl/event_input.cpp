/*
 * Takes each position from SDL's units to output pixels, then through the letterbox to the frame's
 * own coordinates, so setGeometry must run before events that follow a change of window size. A
 * press has to land on the frame and is then remembered; finger moves and all releases are passed
 * on only for a remembered press, held to the frame's edge. cancelAll ends whatever is still
 * remembered.
 */
#include "platform/sdl/event_input.h"

#include <algorithm>

namespace derrick {

void EventInput::setGeometry(Vec2 windowPoints, Vec2 outputPixels, const FrameRect& frame,
                             Vec2 frameSize) {
  window_ = windowPoints;
  output_ = outputPixels;
  frame_ = frame;
  frameSize_ = frameSize;
}

// With a window 1200 points wide and 2400 pixels of output, x = 300 becomes 600. A window size of
// zero leaves the position unscaled.
Vec2 EventInput::fromMouse(int x, int y) const {
  // Mouse events are in points; on a HiDPI screen the renderer has more pixels.
  float sx = window_.x > 0 ? output_.x / window_.x : 1,
        sy = window_.y > 0 ? output_.y / window_.y : 1;
  return {x * sx, y * sy};
}

// SDL gives finger positions as fractions of the window: 0.5 across 2400 pixels is 1200.
Vec2 EventInput::fromFinger(float x, float y) const { return {x * output_.x, y * output_.y}; }

std::optional<Vec2> EventInput::onFrame(Vec2 p) const {
  return outputToFrame(p, frame_, frameSize_);
}

// For a frame from x = 100 to 1100, a drag at 1150 counts as 1100, so a press that wanders into
// the bars goes on at the edge.
Vec2 EventInput::clamped(Vec2 p) const {
  p.x = std::clamp(p.x, frame_.x, frame_.x + frame_.w);
  p.y = std::clamp(p.y, frame_.y, frame_.y + frame_.h);
  return onFrame(p).value_or(Vec2{});
}

// The smallest id not in use: with 0 and 2 held, the next finger gets 1.
int EventInput::freeFingerId() const {
  for (int id = 0;; ++id) {
    bool taken = false;
    for (const auto& [sdl, mine] : fingers_) taken = taken || mine == id;
    if (!taken) return id;
  }
}

namespace {
// Asks only about devices SDL knows (it has none before video starts, as in tests).
bool trackpad(SDL_TouchID id) {
  for (int i = 0, n = SDL_GetNumTouchDevices(); i < n; ++i)
    if (SDL_GetTouchDevice(i) == id)
      return SDL_GetTouchDeviceType(id) == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
  return false;
}
}  // namespace

bool EventInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      input_.mouseMoved(clamped(fromMouse(e.motion.x, e.motion.y)));
      return true;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      if (auto p = onFrame(fromMouse(e.button.x, e.button.y))) {
        mouseDown_ = true;
        input_.mouseButton(true, *p);
      }
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      if (mouseDown_) {
        mouseDown_ = false;
        input_.mouseButton(false, clamped(fromMouse(e.button.x, e.button.y)));
      }
      return true;
    case SDL_FINGERDOWN: {
      // A laptop's trackpad reports fingers too; they steer the mouse, they are not taps.
      if (trackpad(e.tfinger.touchId)) return true;
      auto p = onFrame(fromFinger(e.tfinger.x, e.tfinger.y));
      // A finger turned away here gets no entry, so its later moves and lift are ignored too.
      if (!p || fingers_.count(e.tfinger.fingerId)) return true;
      int id = freeFingerId();
      fingers_[e.tfinger.fingerId] = id;
      last_[e.tfinger.fingerId] = *p;
      input_.touch(id, TouchPhase::Began, *p);
      return true;
    }
    case SDL_FINGERMOTION: {
      auto it = fingers_.find(e.tfinger.fingerId);
      if (it == fingers_.end()) return true;
      Vec2 p = clamped(fromFinger(e.tfinger.x, e.tfinger.y));
      last_[e.tfinger.fingerId] = p;
      input_.touch(it->second, TouchPhase::Moved, p);
      return true;
    }
    case SDL_FINGERUP: {
      auto it = fingers_.find(e.tfinger.fingerId);
      if (it == fingers_.end()) return true;
      input_.touch(it->second, TouchPhase::Ended, clamped(fromFinger(e.tfinger.x, e.tfinger.y)));
      fingers_.erase(it);
      last_.erase(e.tfinger.fingerId);
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      SDL_Keycode k = e.key.keysym.sym;
      if (k != SDLK_ESCAPE && k != SDLK_AC_BACK) return false;
      bool down = e.type == SDL_KEYDOWN;
      if (down && e.key.repeat) return true;
      // Escape and the Android back key share one state, so only a change of it is passed on.
      if (down != backDown_) {
        backDown_ = down;
        input_.backKey(down);
      }
      return true;
    }
    default:
      return false;
  }
}

void EventInput::cancelAll() {
  // No event carries a position here, so each finger is cancelled where it was last seen.
  for (const auto& [sdl, id] : fingers_) input_.touch(id, TouchPhase::Canceled, last_[sdl]);
  fingers_.clear();
  last_.clear();
  if (mouseDown_) {
    mouseDown_ = false;
    input_.mouseButton(false, input_.mousePosition());
  }
  if (backDown_) {
    backDown_ = false;
    input_.backKey(false);
  }
}

}  // namespace derrick
