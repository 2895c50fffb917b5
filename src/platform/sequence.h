// Timed sequences: C++20 coroutines that wait in game time.
//
// A sequence belongs to the script instance that started it and ends with it; it also ends
// when its object is hidden or destroyed, or when the script stops all its sequences. Each
// wait resumes on a later frame, the first one at which the waited time has passed.
//
//   Sequence Blink::blink() {
//     sprite().color.a = 0;
//     co_await wait(0.5);
//     sprite().color.a = 1;
//   }
//   ...  startSequence(blink());
#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "platform/coroutine.h"

namespace derrick {

class Sequence {
 public:
  struct promise_type {
    double resumeAt = 0;     // game time at which it may go on
    uint64_t notBefore = 0;  // and not in the frame that started the wait
    bool failed = false;
    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  bool done() const { return !handle_ || handle_.done(); }
  // Due in this frame (game time reached and a later frame than the wait's start).
  bool due(double now, uint64_t frame) const;
  void resume();

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_{};
};

struct Wait {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// co_await wait(s): go on at the first later frame at which s seconds of game time passed.
inline Wait wait(double seconds) { return Wait{seconds}; }
// co_await nextFrame(): go on in the next frame.
inline Wait nextFrame() { return Wait{0}; }

}  // namespace derrick
