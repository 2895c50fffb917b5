// Tween steps: move, rotate or scale one object towards a target over a time or at a speed.
//
// A step waits its delay, then starts: it reads the object's values, and if the object
// already runs a step of the same kind, the identical request is discarded or the running
// one is cancelled (no completion call). Rotation targets are brought once to the nearer
// side of the turn. Each pass ends exactly on its end value; then the step ends, jumps back
// (loop), turns round (pingPong) or rests (toAndFro), and the completion call is sent to
// every component of its target. Steps hold handles: a destroyed object's steps end quietly.
//
//   tweens().move(drill, TweenArgs().x(-8.71).y(1.56).time(1).ease(Ease::easeOutBounce));
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ease.h"
#include "platform/faults.h"
#include "platform/math.h"
#include "platform/object_id.h"
#include "platform/tween_args.h"

namespace derrick {

class GameObject;

enum class TweenKind : uint8_t { Move = 0, Rotate = 1, Scale = 2 };

class Tweens {
 public:
  void move(GameObject& target, TweenArgs args) {
    request(target, TweenKind::Move, std::move(args));
  }
  void rotate(GameObject& target, TweenArgs args) {
    request(target, TweenKind::Rotate, std::move(args));
  }
  void scale(GameObject& target, TweenArgs args) {
    request(target, TweenKind::Scale, std::move(args));
  }
  void request(GameObject& target, TweenKind kind, TweenArgs args);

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
  struct Step {
    uint64_t serial = 0;  // 0: free slot
    ObjectId target;
    TweenKind kind = TweenKind::Move;
    TweenArgs args;
    // Decoded request.
    bool local = false;
    std::optional<float> speed;
    float time = 1;
    float delay = 0;
    Ease ease = Ease::easeOutExpo;
    Loop loop = Loop::none;
    std::string onComplete;
    ObjectId completeTarget;
    std::optional<int> param;
    OperationSite site;         // who asked, for a fault in its completion call
    bool receiverKnew = false;  // the receiver had the completion's operation when asked
    bool given[3] = {false, false, false};
    Vec3 goal{};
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

  bool begin(size_t index, GameObject& object);
  void apply(const Step& step, GameObject& object, float v) const;
  void release(size_t index);
  static Vec3 readValue(const Step& step, const GameObject& object);

  std::vector<Step> steps_;
  std::vector<size_t> free_;
  std::vector<char> due_;  // update()'s own, kept to spare allocations
  std::string method_;
  size_t live_ = 0;
  uint64_t serial_ = 0;
};

Tweens& tweens();

}  // namespace derrick
