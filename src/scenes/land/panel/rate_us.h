// The rate-us box of the last land scene: the question, "Rate" and "no". "no" closes it and
// shows the way on; "Rate" would leave the game for the store, so it first asks a grown-up
// (the shell's keypad sum) and only a right answer rates: the box closes and the way on is
// shown. Back from the sum returns to the question.
//
// The box is modal: its backdrop takes every tap behind it. Its question, the card with the
// two buttons, is its child "RateAsk", hidden while the sum is asked.
//
// Once a grown-up has rated, here or in the game's rate prompt, the game asks no more: the
// answer is stored, and the scene never offers the box again, in this run or a later one.
#pragma once

#include "kit/script.h"
#include "platform/object_id.h"

namespace derrick {

class GrownUpGate;

class RateUs : public Script {
 public:
  static constexpr const char* kRatedKey = "rated";

  // A grown-up rated the game, in this box or in the rate prompt.
  static bool alreadyRated();

  ObjectId rateUsBox;  // the box
  ObjectId nextBtn;    // the way on

  void configure(FieldReader& f) override;
  const MethodTable& methods() const override;

  void BtnYes();
  void BtnNo();

 private:
  void showCheck(bool on);
  void rated();
  void showWayOn();
  GameObject* childOfBox(const char* name) const;
  // The run's grown-up check: the same sums and locks wherever a grown-up is asked.
  static GrownUpGate& gate();
};

}  // namespace derrick
