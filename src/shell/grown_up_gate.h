// The rules of the grown-up check that stands before anything that would leave the game: a
// sum of two two-digit numbers whose answer always has three digits, typed on a keypad. A
// child who cannot add such numbers passes only by luck (one try in a thousand), and luck is
// slowed down: a wrong answer brings a fresh sum (so a remembered answer is no use), and every
// second wrong answer in a row locks the keypad for a while, twice as long each time.
//
//   GrownUpGate gate;
//   gate.ask();
//   gate.type(1, gameTime());  // ... Typed, then Passed or Wrong on the third digit
#pragma once

#include <cstdint>
#include <string>

#include "platform/random.h"

namespace derrick {

class GrownUpGate {
 public:
  static constexpr int kDigits = 3;
  static constexpr int kLowest = 51, kHighest = 89;  // each term; sums run 102 to 178
  static constexpr int kWrongBeforeLock = 2;
  static constexpr double kFirstLock = 10, kLongestLock = 60;  // seconds of game time

  enum class Result { Typed, Passed, Wrong, Locked };

  void seed(uint32_t s) { random_.seed(s); }
  // A fresh sum whose answer differs from the last one, with the entry cleared.
  void ask();
  // One key; the last digit of an answer decides it.
  Result type(int digit, double now);
  void erase();
  // Seconds the keypad stays locked (0: it is open).
  double lockedFor(double now) const;

  int first() const { return a_; }
  int second() const { return b_; }
  int answer() const { return a_ + b_; }
  const std::string& entry() const { return entry_; }
  std::string question() const;

 private:
  Random random_;
  int a_ = 0, b_ = 0;
  std::string entry_;
  int wrongInRow_ = 0;
  int locks_ = 0;
  double lockedUntil_ = 0;
};

}  // namespace derrick
