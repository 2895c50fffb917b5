// Tween steps: move, rotate or scale one object towards a target over a time or at a speed.
//
// A step waits its delay, then starts: it reads the object's values, and if the object
// already runs a step of the same kind, the identical request is discarded or the running
// one is cancelled (no completion call). Rotation targets are brought once to the nearer
// side of the turn. Each pass ends exactly on its end value; then the step ends, jumps back
// (loop), turns round (pingPong) or rests (toAndFro), and the completion call is sent to
// every component of its receiver.
//
// The tween system keeps each object's steps in a table of its own, found by the object's
// handle: stop, pause and resume look up that one entry, and the entry goes with the
// object's last step. Steps hold handles: a destroyed object's steps end quietly.
//
// A request is checked when it is made: a bad value, or a completion whose receiver has no
// such operation, is a fault of the line that asked.
//
//   tweens().move(drill, TweenArgs().x(-8.71).y(1.56).time(1).ease(Ease::easeOutBounce));
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ease.h"
#include "platform/math.h"
#include "platform/object_id.h"
#include "platform/source_location.h"
#include "platform/tween_request.h"

namespace derrick {

class GameObject;

enum class TweenKind : uint8_t { Move = 0, Rotate = 1, Scale = 2 };

class Tweens {
 public:
  // `at` is the line that asks, for a fault in the request.
  void move(GameObject& target, TweenRequest request,
            SourceLocation at = SourceLocation::current()) {
    this->request(target, TweenKind::Move, std::move(request), at);
  }
  void rotate(GameObject& target, TweenRequest request,
              SourceLocation at = SourceLocation::current()) {
    this->request(target, TweenKind::Rotate, std::move(request), at);
  }
  void scale(GameObject& target, TweenRequest request,
             SourceLocation at = SourceLocation::current()) {
    this->request(target, TweenKind::Scale, std::move(request), at);
  }
  void request(GameObject& target, TweenKind kind, TweenRequest request,
               SourceLocation at = SourceLocation::current());

  // All steps of one object, at this moment; steps requested later run normally.
  void stop(const GameObject& target);
  void pause(const GameObject& target);
  void resume(const GameObject& target);

  // One frame: completion calls run inside and take effect at once.
  void update(float dt);
  void clear();
  // Ends the steps whose object is gone (a scene load), so none lingers a frame.
  void dropGone();

  // The largest size on each axis the object's scale steps (running or waiting) take it to,
  // a springing curve's overshoot included; its scale now where it has none.
  Vec3 scaleReach(const GameObject& target) const;

  size_t count() const { return live_; }
  size_t countOn(const GameObject& target) const;

 private:
  static constexpr uint32_t kNone = UINT32_MAX;

  struct Step {
    uint64_t serial = 0;  // 0: a free slot
    ObjectId target;
    TweenKind kind = TweenKind::Move;
    TweenRequest asked;
    // The other steps of its object, in slot order.
    uint32_t prev = kNone, next = kNone;
    // State.
    bool waiting = true;
    bool started = false;
    bool paused = false;
    bool resting = false;
    bool backwards = false;
    float delayLeft = 0;
    float elapsed = 0;
    float duration = 0;
    Vec3 from{}, to{};
  };
  // The steps of one object: the first of them (in slot order) and the one of each kind
  // that runs. Kept by the object's slot, for the generation it names.
  struct Owner {
    ObjectId object;
    uint32_t first = kNone;
    uint32_t running[3] = {kNone, kNone, kNone};
  };

  bool begin(size_t index, GameObject& object);
  void endOfPass(size_t index, GameObject& object);
  void apply(const Step& step, GameObject& object, float v) const;
  void release(size_t index);
  static Vec3 readValue(const Step& step, const GameObject& object);
  // What is wrong with a request, or nothing.
  static std::string faultOf(const TweenRequest& request);
  const Owner* ownerOf(ObjectId id) const;
  Owner& ownerFor(ObjectId id);
  void link(uint32_t index);
  void unlink(uint32_t index);

  std::vector<Step> steps_;
  std::vector<uint32_t> free_;
  std::vector<Owner> owners_;  // by object slot
  std::vector<char> due_;      // update()'s own, kept to spare allocations
  std::string method_;
  size_t live_ = 0;
  uint64_t serial_ = 0;
};

Tweens& tweens();

}  // namespace derrick
