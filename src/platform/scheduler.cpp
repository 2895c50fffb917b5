#include "platform/scheduler.h"

#include <algorithm>

#include "platform/behaviour.h"
#include "platform/clock.h"
#include "platform/messages.h"

namespace derrick {

void Scheduler::callLater(ComponentRef target, std::string_view method, double delay) {
  const Clock& c = clock();
  calls_.push_back({target, method, c.time + delay, c.frame + 1});
}

void Scheduler::watch(Behaviour& owner) {
  ComponentRef r = owner.ref();
  if (std::find(owners_.begin(), owners_.end(), r) == owners_.end()) owners_.push_back(r);
}

void Scheduler::runSequences() {
  const Clock& c = clock();
  // Lists kept from frame to frame (taken out while in use, should a sequence come back here).
  std::vector<ComponentRef> owners = std::move(ownersNow_);
  std::vector<ComponentRef> still = std::move(ownersStill_);
  owners.assign(owners_.begin(), owners_.end());
  still.clear();
  for (const ComponentRef& r : owners) {
    auto* b = r.as<Behaviour>();
    if (b && b->runDueSequences(c.time, c.frame)) still.push_back(r);
  }
  // Scripts that started their first sequence during this pass were added to owners_.
  for (const ComponentRef& r : owners_)
    if (std::find(owners.begin(), owners.end(), r) == owners.end()) still.push_back(r);
  owners_.swap(still);
  ownersNow_ = std::move(owners);
  ownersStill_ = std::move(still);
}

void Scheduler::runDelayedCalls() {
  const Clock& c = clock();
  // Calls requested by the calls run now wait for a later frame.
  auto isDue = [&](const Call& call) {
    return c.frame >= call.notBefore && c.time + 1e-7 >= call.due;
  };
  if (std::none_of(calls_.begin(), calls_.end(), isDue)) return;  // most frames
  std::vector<Call> due;
  auto it = std::stable_partition(calls_.begin(), calls_.end(),
                                  [&](const Call& call) { return !isDue(call); });
  due.assign(std::make_move_iterator(it), std::make_move_iterator(calls_.end()));
  calls_.erase(it, calls_.end());
  std::stable_sort(due.begin(), due.end(),
                   [](const Call& a, const Call& b) { return a.due < b.due; });
  for (const Call& call : due)
    if (Component* target = call.target.get()) invokeOperation(*target, call.method);
}

void Scheduler::clear() {
  calls_.clear();
  owners_.clear();
}

}  // namespace derrick
