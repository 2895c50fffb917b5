/*
 * Sets the sum, collects typed digits and judges the answer once kDigits are in. Repeated wrong
 * answers lock typing for a time.
 */
#include "shell/grown_up_gate.h"

#include <algorithm>
#include <cmath>

namespace derrick {

void GrownUpGate::ask() {
  const int last = answer();
  // Draws until the answer differs from the last one.
  do {
    a_ = random_.range(kLowest, kHighest + 1);
    b_ = random_.range(kLowest, kHighest + 1);
  } while (answer() == last);
  entry_.clear();
}

GrownUpGate::Result GrownUpGate::type(int digit, double now) {
  if (lockedFor(now) > 0) return Result::Locked;
  entry_ += static_cast<char>('0' + digit % 10);
  if (static_cast<int>(entry_.size()) < kDigits) return Result::Typed;
  // Compared as text, so only an answer of exactly kDigits digits can match.
  if (entry_ == std::to_string(answer())) {
    wrongInRow_ = 0;
    locks_ = 0;
    entry_.clear();
    return Result::Passed;
  }
  if (++wrongInRow_ >= kWrongBeforeLock) {
    wrongInRow_ = 0;
    // Each further lock doubles, 1, 2, then 4 times kFirstLock, up to kLongestLock, until a right
    // answer resets locks_.
    lockedUntil_ = now + std::min(kLongestLock, kFirstLock * std::pow(2.0, locks_++));
  }
  ask();
  return Result::Wrong;
}

void GrownUpGate::erase() {
  if (!entry_.empty()) entry_.pop_back();
}

double GrownUpGate::lockedFor(double now) const { return std::max(0.0, lockedUntil_ - now); }

std::string GrownUpGate::question() const {
  return std::to_string(a_) + " + " + std::to_string(b_) + " = ?";
}

}  // namespace derrick
