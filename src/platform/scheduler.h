// Delayed calls and the timed sequences of every script, run once per frame.
//
// A delayed call names an operation of one component and holds a handle to it: it is dropped
// when that component or its object is gone (a scene load included). Calls are never
// cancelled by the game otherwise. The name is the component's method table's own (checked
// when the call was asked for), so it lives as long as the call.
#pragma once

#include <string_view>
#include <vector>

#include "platform/object_id.h"

namespace derrick {

class Behaviour;

class Scheduler {
 public:
  void callLater(ComponentRef target, std::string_view method, double delay);
  // A script with running sequences; it is visited every frame while it has any.
  void watch(Behaviour& owner);

  void runSequences();
  void runDelayedCalls();
  void clear();
  size_t pendingCalls() const { return calls_.size(); }

 private:
  struct Call {
    ComponentRef target;
    std::string_view method;
    double due;
    uint64_t notBefore;
  };
  std::vector<Call> calls_;
  std::vector<ComponentRef> owners_;
  std::vector<ComponentRef> ownersNow_, ownersStill_;  // runSequences()' own, kept
};

Scheduler& scheduler();

}  // namespace derrick
