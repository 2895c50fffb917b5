/*
 * Owns a component's timed sequences: starts them, resumes those that are due and frees them. A
 * running sequence may itself start or stop others, so resuming_ counts the resumes in progress
 * and sweep() frees nothing until it is back to 0; a stop asked for meanwhile waits in
 * stopRequested_.
 */
#include "platform/behaviour.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "platform/clock.h"
#include "platform/faults.h"
#include "platform/game_object.h"
#include "platform/scheduler.h"

namespace derrick {

Behaviour::~Behaviour() = default;

void Behaviour::startSequence(Sequence sequence) {
  if (removing() || !object().activeInHierarchy()) return;
  auto owned = std::make_unique<Sequence>(std::move(sequence));
  // The vector may grow during the resume, but the sequence itself stays where it is on the heap.
  Sequence* s = owned.get();
  sequences_.push_back(std::move(owned));
  scheduler().watch(*this);
  ++resuming_;
  s->resume();
  --resuming_;
  sweep();
}

void Behaviour::stopAllSequences() {
  stopRequested_ = true;
  sweep();
}

bool Behaviour::runDueSequences(double now, uint64_t frame) {
  // Sequences added during this pass have already run to their first wait in startSequence(), so
  // the count is taken beforehand to leave them out.
  size_t n = sequences_.size();
  RunningOperation here(*this, "timed sequence");
  ++resuming_;
  for (size_t i = 0; i < n && i < sequences_.size() && !stopRequested_; ++i) {
    Sequence* s = sequences_[i].get();
    if (s->due(now, frame)) s->resume();
  }
  --resuming_;
  sweep();
  return !sequences_.empty();
}

// Frees finished sequences, and all of them after a stop, once none is running.
void Behaviour::sweep() {
  if (resuming_ > 0) return;
  if (stopRequested_) {
    stopRequested_ = false;
    sequences_.clear();
    return;
  }
  sequences_.erase(
      std::remove_if(sequences_.begin(), sequences_.end(), [](const auto& s) { return s->done(); }),
      sequences_.end());
}

void Behaviour::callLater(std::string_view method, double delay, SourceLocation at) {
  const std::string_view known = methods().nameOf(method);
  if (known.empty()) {
    reportFault(at, "asked for a delayed call of \"" + std::string(method) + "\", which " +
                        componentTypeName(typeid(*this)) + " does not have");
    return;
  }
  scheduler().callLater(ref(), known, delay);
}

}  // namespace derrick
